/*
 * Pins down the engine's component model: the order of lifecycle hooks, destruction, searches
 * through the hierarchy, cached component lists and cached matrices. Helper components append a
 * line to a shared journal whenever a hook runs, and tests compare that journal with the exact
 * sequence expected. The fixture supplies a fresh application and scene and empties the journal;
 * tests drive time by stepping frames. Later tests change the hierarchy step by step and compare
 * cached answers with the expected order or with values worked out afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentSlots.h"
#include "engine/core/SameBits.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

// Shared by the helper components in this test program, which is why SetUp clears it.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label = "r";
    // The label comes in through the constructor because Awake can run inside AddComponent, before
    // a caller could assign it.
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}

protected:
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    void OnApplicationQuit() override { journal.push_back(label + ".Quit"); }
};

// Looked for through a second base, so that the found pointer sits at an offset from the
// component, a different one in each concrete type.
class Marked {
public:
    // The virtual destructor makes this base polymorphic, so a component can be cast across to it
    // at run time.
    virtual ~Marked() = default;
    std::string mark;
};
struct Padding {
    double padding[3] = {};
};
class MarkedFirst : public Component, public Marked {};
// Padding ahead of Marked moves that base to another offset than in MarkedFirst, so one offset
// reused for both kinds would give a wrong pointer.
class MarkedSecond : public Component, public Padding, public Marked {};

using Lines = std::vector<std::string>;

class CoreLifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    testsupport::TestApplication app;
    // Declared after app, since it is bound to the scene that app owns.
    Scene& scene = app.GetScene();
    void Frame() { app.Step(1.0 / 60); }
};

}  // namespace

TEST_F(CoreLifecycle, HookOrderAndDeferredDestroy) {
    GameObject& go = scene.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    // On an active object both hooks run within AddComponent; Start waits for the next frame.
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    journal.clear();
    Ref<Recorder> ref(&r);
    Destroy(&go);
    EXPECT_TRUE(ref);  // alive until the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    // Destroy only marks the object, so it still gets that frame's Update before it is disabled
    // and destroyed.
    EXPECT_EQ(journal, (Lines{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(CoreLifecycle, ActivationThroughTheHierarchy) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.GetTransform());
    parent.SetActive(false);
    child.AddComponent<Recorder>("c");  // inactive: no Awake yet
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Lines{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Lines{"c.OnDisable"}));
    // The child's own flag stays set; it is inactive only through its parent.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    journal.clear();
    Frame();  // an inactive component neither starts nor updates
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    Frame();
    // Awake is not repeated on reactivation, and the Start held back so far runs now, just before
    // the first Update.
    EXPECT_EQ(journal, (Lines{"c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(CoreLifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    // Deferred creation holds back Awake until ActivateTree, which leaves time to disable the
    // component first.
    auto& go = scene.CreateGameObjectDeferred("A");
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    scene.ActivateTree(go);
    Frame();
    EXPECT_EQ(journal, (Lines{"r.Awake"}));
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(CoreLifecycle, TreeActivationAwakesParentsFirstWithChildrenAlreadyActive) {
    struct Probe : Recorder {
        using Recorder::Recorder;
        void Awake() override {
            Recorder::Awake();
            journal.push_back(GetComponentInChildren<Probe>() ? "sees" : "blind");
        }
    };
    auto& root = scene.CreateGameObjectDeferred("Root");
    root.AddComponent<Probe>("root");
    scene.CreateGameObjectDeferred("Kid", &root.GetTransform()).AddComponent<Recorder>("kid");
    EXPECT_TRUE(journal.empty());
    scene.ActivateTree(root);
    // The root completes both Awake and OnEnable before the child's Awake begins.
    EXPECT_EQ(journal, (Lines{"root.Awake", "sees", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
}

TEST_F(CoreLifecycle, RefIsFalseForDestroyedObjectsAndComponents) {
    auto& go = scene.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    // Held through the base type, so the reference must notice the end of the object whichever
    // type it is seen as.
    Ref<Component> asBase(&r);
    Ref<GameObject> object(&go);
    DestroyImmediate(&r);
    EXPECT_FALSE(asBase);
    // Destroying a component leaves its object alive.
    EXPECT_TRUE(object);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    DestroyImmediate(&go);
    EXPECT_FALSE(object);
    EXPECT_TRUE(asBase == nullptr);
}

TEST_F(CoreLifecycle, DestroyDuringUpdateAndChildrenGoWithParent) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) Destroy(victim);
            // Cleared so that the destroy is asked for once.
            victim = nullptr;
        }
    };
    auto& parent = scene.CreateGameObject("P");
    auto& child = scene.CreateGameObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    scene.CreateGameObject("K").AddComponent<Killer>().victim = &parent;
    Ref<GameObject> childRef(&child);
    Frame();
    EXPECT_FALSE(childRef);
    // Only the killer's own object is left, because the child went along with its parent.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(journal.back(), "c.OnDestroy");
}

TEST_F(CoreLifecycle, DelayedDestroyFollowsScaledTime) {
    auto& go = scene.CreateGameObject("A");
    Ref<GameObject> ref(&go);
    // At half speed a delay of 1 second lasts 2 real seconds. After 1.9 the scaled time is 0.95
    // and the object lives; after 2.1 it is 1.05 and the object is gone.
    Time::SetTimeScale(0.5f);
    Destroy(&go, 1.0f);
    app.StepSeconds(1.9);
    EXPECT_TRUE(ref);
    app.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(CoreLifecycle, FindsByTypeNameAndTag) {
    auto& a = scene.CreateGameObject("A");
    a.SetTag("Player");
    auto& b = scene.CreateGameObject("B", &a.GetTransform());
    auto& r = b.AddComponent<Recorder>();
    b.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &r);
    EXPECT_EQ(scene.Find("A"), &a);
    EXPECT_EQ(scene.Find("B"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(scene.FindWithTag("Player"), &a);
    // Unlike the scene's search by name, the one through a Transform does find an inactive child.
    EXPECT_EQ(a.GetTransform().Find("B"), &b.GetTransform());
    EXPECT_EQ(r.GetComponentInParent<Recorder>(true), &r);
    // Keeps what follows the last "::".
    EXPECT_EQ(ShortTypeName("Tarrowin::Managers::LevelManager"), "LevelManager");
}

TEST_F(CoreLifecycle, QuitSendsApplicationQuitThenUnloads) {
    scene.CreateGameObject("A").AddComponent<Recorder>();
    Frame();
    journal.clear();
    EXPECT_TRUE(Application::IsPlaying());
    Application::Quit();
    Frame();
    EXPECT_FALSE(Application::IsPlaying());
    // The frame in which quitting is asked for still updates; the quit hook comes before the
    // components are disabled and destroyed.
    EXPECT_EQ(journal, (Lines{"r.Update", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(CoreLifecycle, WorldPoseFollowsParent) {
    auto& parent = scene.CreateGameObject("P");
    auto& child = scene.CreateGameObject("C", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetPosition({0, 2, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The local x of 1 is doubled by the parent's scale, and y comes from the parent's position.
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().Position().y, 2.0f, 1e-5f);
    child.GetTransform().SetParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5f);
    // With no parent left to supply it, the scale of 2 moves into the child's local scale, which
    // keeps the world pose.
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 2.0f, 1e-5f);
}

TEST_F(CoreLifecycle, FindObjectsOfTypeFollowsEveryChangeOfTheHierarchy) {
    auto labels = [&](bool includeInactive = false) {
        Lines out;
        for (Recorder* r : scene.FindObjectsOfType<Recorder>(includeInactive)) out.push_back(r->label);
        // Checks the single search against the list: if its answer is not the list's first entry,
        // an extra line makes the comparison fail.
        if (Recorder* first = scene.FindObjectOfType<Recorder>(includeInactive); first && first->label != out.front())
            out.push_back("first is " + first->label);
        return out;
    };
    auto& a = scene.CreateGameObject("A");
    auto& b = scene.CreateGameObject("B");
    a.AddComponent<Recorder>("a");
    EXPECT_EQ(labels(), (Lines{"a"}));
    auto& b1 = b.AddComponent<Recorder>("b1");
    auto& c = scene.CreateGameObject("C", &a.GetTransform());
    c.AddComponent<Recorder>("c");
    // The order follows the hierarchy, not creation: "c" was added last but sits under A, so it
    // comes before B's component.
    EXPECT_EQ(labels(), (Lines{"a", "c", "b1"}));
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(labels(), (Lines{"b1", "a", "c"}));
    // The child moves from A to B, so it now follows B's own component.
    c.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(labels(), (Lines{"b1", "c", "a"}));
    b.SetActive(false);
    // Switching off B hides "c" as well, although its own object was not switched off.
    EXPECT_EQ(labels(), (Lines{"a"}));
    EXPECT_EQ(labels(true), (Lines{"b1", "c", "a"}));
    b.SetActive(true);
    DestroyImmediate(&b1);
    EXPECT_EQ(labels(), (Lines{"c", "a"}));
    Destroy(&b);
    Frame();
    // Destroying B took its child along, so "c" is gone even when inactive objects are included.
    EXPECT_EQ(labels(true), (Lines{"a"}));
}

TEST_F(CoreLifecycle, FindObjectsOfTypeCastsEachKindOfComponentToWhereItsBaseSits) {
    auto marks = [&] {
        Lines out;
        for (Marked* m : scene.FindObjectsOfType<Marked>()) out.push_back(m->mark);
        return out;
    };
    auto& a = scene.CreateGameObject("A");
    auto& b = scene.CreateGameObject("B");
    a.AddComponent<Recorder>("r");
    a.AddComponent<MarkedFirst>().mark = "a1";
    b.AddComponent<MarkedSecond>().mark = "b2";
    EXPECT_EQ(marks(), (Lines{"a1", "b2"}));
    // Walked again after each change, with the casts already known for these kinds.
    b.AddComponent<MarkedFirst>().mark = "b1";
    a.AddComponent<MarkedSecond>().mark = "a2";
    // Objects come in hierarchy order, and within an object the components come in the order they
    // were added.
    EXPECT_EQ(marks(), (Lines{"a1", "a2", "b2", "b1"}));
    a.GetTransform().SetParent(&b.GetTransform());
    // An object's own components come before those of its children.
    EXPECT_EQ(marks(), (Lines{"b2", "b1", "a1", "a2"}));
}

TEST_F(CoreLifecycle, ComponentSlotsFollowAddsRemovalsAndCompaction) {
    ComponentSlots recorders;
    auto labels = [&] {
        Lines out;
        // Of returns indices into the scene's component list, not pointers. The bounds check and
        // the cast guard against an index that no longer leads to a Recorder.
        for (std::size_t i : recorders.Of(scene, [](Component& c) { return dynamic_cast<Recorder*>(&c) != nullptr; }))
            if (i < scene.AllComponents().size())
                if (auto* r = dynamic_cast<Recorder*>(scene.AllComponents()[i])) out.push_back(r->label);
        return out;
    };
    auto& a = scene.CreateGameObject("A");
    a.AddComponent<Recorder>("a");
    EXPECT_EQ(labels(), (Lines{"a"}));
    auto& b = scene.CreateGameObject("B");
    b.AddComponent<Recorder>("b");
    a.AddComponent<Recorder>("a2");
    // The hierarchy would give a, a2, b; these slots follow the order of creation instead.
    EXPECT_EQ(labels(), (Lines{"a", "b", "a2"}));  // creation order
    DestroyImmediate(&b);
    EXPECT_EQ(labels(), (Lines{"a", "a2"}));
    Frame();  // the component list is compacted at the end of the frame
    EXPECT_EQ(labels(), (Lines{"a", "a2"}));
    Scene other;
    // The same cache asked about another scene must not answer with the first scene's slots, even
    // with a test that accepts everything.
    EXPECT_TRUE(recorders.Of(other, [](Component&) { return true; }).empty());
}

TEST_F(CoreLifecycle, ComponentSlotsHoldWhileObjectsOnlyMoveInTheHierarchy) {
    ComponentSlots all;
    int asked = 0;
    // The comma expression counts each question and accepts the component, so asked shows whether
    // the list was rebuilt or reused.
    auto count = [&] { return all.Of(scene, [&](Component&) { return ++asked, true; }).size(); };
    auto& a = scene.CreateGameObject("A");
    auto& b = scene.CreateGameObject("B");
    a.AddComponent<Recorder>("a");
    const std::size_t before = count();
    const int askedBefore = asked;
    const auto structure = scene.StructureVersion();
    a.GetTransform().SetParent(&b.GetTransform());
    b.GetTransform().SetAsLastSibling();
    // The structure version does change with these moves, so it alone cannot decide when the slots
    // are stale.
    EXPECT_NE(scene.StructureVersion(), structure);
    EXPECT_EQ(count(), before);
    // No component was asked again, so the kept list was used.
    EXPECT_EQ(asked, askedBefore);
    b.AddComponent<Recorder>("b");
    EXPECT_EQ(count(), before + 1);
    // A new component does force fresh questions.
    EXPECT_GT(asked, askedBefore);
}

namespace {
class EveryFrameHook : public Component {
protected:
    void FixedUpdate() override { journal.push_back(name + ".FixedUpdate"); }
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }

public:
    std::string name = "e";
};
// Declares no hook of its own, so Update has to be recognised through inheritance.
class RecorderChild : public Recorder {};
class PrivateUpdate : public Component {
    // A private override must still be recognised and called as a hook.
    void Update() override { journal.push_back("p.Update"); }
};
class Quiet : public Component {};
}  // namespace

TEST_F(CoreLifecycle, FrameHooksAreKnownPerTypeWhereItWasMade) {
    auto& go = scene.CreateGameObject("A");
    // Each row names a component and which of the three frame hooks its type overrides. A
    // Transform and a component without hooks expect none, which means the engine need not call
    // them each frame.
    const struct {
        const char* type;
        Component& component;
        bool update, fixed, late;
    } cases[] = {
        {"Transform", go.GetTransform(), false, false, false},
        {"Quiet", go.AddComponent<Quiet>(), false, false, false},
        {"Recorder", go.AddComponent<Recorder>(), true, false, false},
        {"RecorderChild (inherited)", go.AddComponent<RecorderChild>(), true, false, false},
        {"PrivateUpdate", go.AddComponent<PrivateUpdate>(), true, false, false},
        {"EveryFrameHook", go.AddComponent<EveryFrameHook>(), false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HookAccess::Has(c.component, kUpdateHook), c.update) << c.type;
        EXPECT_EQ(HookAccess::Has(c.component, kFixedUpdateHook), c.fixed) << c.type;
        EXPECT_EQ(HookAccess::Has(c.component, kLateUpdateHook), c.late) << c.type;
    }
}

TEST_F(CoreLifecycle, FrameHooksRunInCreationOrderThroughAddsRemovalsAndCompaction) {
    struct Adder : Component {
        GameObject* target = nullptr;
        void Update() override {
            journal.push_back("add.Update");
            // Adding a component in the middle of the update pass lengthens the list being walked.
            if (target) target->AddComponent<Recorder>("late");  // runs from the next frame
            target = nullptr;
        }
    };
    auto& a = scene.CreateGameObject("A");
    a.AddComponent<Recorder>("a");
    a.AddComponent<Quiet>();
    a.AddComponent<EveryFrameHook>().name = "e";
    auto& b = scene.CreateGameObject("B");
    b.AddComponent<Recorder>("b");
    b.AddComponent<Adder>().target = &a;
    a.AddComponent<Recorder>("a2");
    app.Step(0.02);  // one fixed step
    // Drops the lines for waking and starting, so that the comparison begins with the fixed step.
    journal.erase(journal.begin(), std::find(journal.begin(), journal.end(), "e.FixedUpdate"));
    // Updates run in creation order across objects, so "b" comes before "a2" though "a2" sits on
    // the earlier object. The late component wakes at once inside add.Update but does not update
    // in this frame.
    EXPECT_EQ(journal, (Lines{"e.FixedUpdate", "a.Update", "b.Update", "add.Update", "late.Awake", "late.OnEnable", "a2.Update",
                              "e.LateUpdate"}));
    // Removes two entries from the middle of the list, the recorder and the adder, so later ones
    // have to close up without changing order.
    DestroyImmediate(&b);
    app.Step(0.02);  // the list is compacted at its end
    // Also discards the Start line of the late component, which ran in the step above.
    journal.clear();
    app.Step(0.02);
    EXPECT_EQ(journal, (Lines{"e.FixedUpdate", "a.Update", "a2.Update", "late.Update", "e.LateUpdate"}));
}

namespace {

// The world matrix worked out afresh from the local values up the chain.
glm::mat4 WorldFromScratch(const Transform& t) {
    // Scale applies first, then rotation, then translation. Floating-point results depend on the
    // order of operations, so a bit-for-bit comparison needs these products formed in the same
    // order as the kept ones.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    // The parent's matrix stands on the left, so a local point passes through its own transform
    // first.
    return t.Parent() ? WorldFromScratch(*t.Parent()) * local : local;
}

using engine::SameBits;

}  // namespace

TEST_F(CoreLifecycle, KeptMatricesFollowEveryMoveBitForBit) {
    auto& top = scene.CreateGameObject("Top").GetTransform();
    auto& middle = scene.CreateGameObject("Middle", &top).GetTransform();
    auto& bottom = scene.CreateGameObject("Bottom", &middle).GetTransform();
    auto& aside = scene.CreateGameObject("Aside").GetTransform();
    aside.SetPosition({-2, 1, 0.5f});
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.2f, 1, -0.4f)));
    // One move a line reads as a table.
    // clang-format off
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a local position below", [&] { bottom.SetLocalPosition({0.3f, -1.25f, 2}); }},
        {"the top moves", [&] { top.SetPosition({1.5f, 2, -3}); }},
        {"the middle turns", [&] { middle.SetLocalRotation(turn); }},
        {"the middle scales", [&] { middle.SetLocalScale({1.5f, 0.5f, 2}); }},
        {"the top turns in the world", [&] { top.SetRotation(glm::inverse(turn)); }},
        {"the bottom is put somewhere in the world", [&] { bottom.SetPositionAndRotation({4, -1, 0.25f}, turn); }},
        {"the middle moves along itself", [&] { middle.Translate({0, 0.5f, 1}); }},
        {"the bottom turns about itself", [&] { bottom.Rotate({10, 20, 30}); }},
        {"the bottom looks at a point", [&] { bottom.LookAt({3, 3, 3}); }},
        {"the middle goes under another parent", [&] { middle.SetParent(&aside); }},
        {"the old top moves, no longer above", [&] { top.SetPosition({9, 9, 9}); }},
        {"the new parent moves", [&] { aside.SetLocalPosition({0, -4, 1}); }},
    };
    // clang-format on
    for (const auto& c : changes) {
        c.change();
        // Reading every matrix after each change fills the caches again, so the next change has to
        // invalidate them or a stale value shows up here. Transforms that did not move are checked
        // too.
        for (const Transform* t : {&top, &middle, &bottom, &aside}) {
            EXPECT_TRUE(SameBits(t->LocalToWorldMatrix(), WorldFromScratch(*t))) << c.what << ": " << t->GetGameObject().Name();
            // The kept inverse must equal the inverse of the freshly computed matrix, so it has to
            // be refreshed along with it.
            EXPECT_TRUE(SameBits(t->WorldToLocalMatrix(), glm::inverse(WorldFromScratch(*t))))
                << c.what << ": " << t->GetGameObject().Name();
        }
    }
}

TEST_F(CoreLifecycle, PositionAndRotationTogetherGiveWhatEachGivesInTurn) {
    auto& parent = scene.CreateGameObject("P").GetTransform();
    parent.SetPositionAndRotation({1, -2, 3}, glm::angleAxis(1.1f, glm::normalize(glm::vec3(1, 2, 3))));
    // A turned and unevenly scaled parent makes the conversion from world to local values a real
    // calculation, where a shortcut would show.
    parent.SetLocalScale({2, 1, 0.5f});
    auto& together = scene.CreateGameObject("T", &parent).GetTransform();
    auto& inTurn = scene.CreateGameObject("I", &parent).GetTransform();
    const glm::vec3 position(0.125f, 7, -3.5f);
    const glm::quat rotation(0.3f, -0.5f, 0.7f, 0.1f);  // not of unit length: normalised on the way
    const unsigned before = together.Version();
    together.SetPositionAndRotation(position, rotation);
    inTurn.SetPosition(position);
    inTurn.SetRotation(rotation);
    // Compared bit for bit, so the combined call has to do the same arithmetic as the two separate
    // ones, not merely come close.
    EXPECT_TRUE(SameBits(together.LocalPosition(), inTurn.LocalPosition()));
    EXPECT_TRUE(SameBits(together.LocalRotation(), inTurn.LocalRotation()));
    // The version must move on, so that users of it can tell the pose has changed.
    EXPECT_NE(together.Version(), before);
}

/*
 * Writes JSON templates, scenes and configs to the fixture's asset root, loads them through
 * Resources, and compares the objects that come out with the text. A template is loaded once and
 * shared, and Instantiate turns it, or a live object, into a new tree in the scene whose inner
 * references point within that tree. Recorder and Probe components write to a common Journal,
 * which shows the order of Awake, OnEnable and Start. The error log is read as well, both to
 * explain failures and to count the messages that bad input gives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;
using namespace assets_test;

namespace {

// Follows a slash-separated path of names from the object's own transform, and gives null where it
// leads nowhere.
GameObject* Child(const GameObject& object, std::string_view path) {
    Transform* t = object.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

// Two records of different types side by side, then a plain value.
class RecordPair : public Component {
public:
    LevelEntry entry;
    LevelOrder order;
    float gap = 0.0f;
};

class TemplateTest : public AssetTest {
protected:
    // Makes an Enemy of 7 objects: Enemy, Body, Chest, and two Weapons with a Tip each. The second
    // Weapon is given an id but no name, so it keeps the name from its own file.
    void WriteEnemy() {
        Write("templates/Weapon.json", R"({
            "name": "Weapon",
            "components": [{"type": "Mover", "speed": 7, "target": "Tip"}],
            "children": [{"name": "Tip", "position": [0, 0, 2]}]
        })");
        // Enemy's references come in three forms: a path from the component's object
        // ("Body/Chest"), an id within the document ("#right"), and an asset path
        // ("templates/Weapon").
        Write("templates/Enemy.json", R"({
            "name": "Enemy", "tag": "Enemy", "layer": "UI",
            "components": [{
                "type": "assets_test::Mover", "speed": 2.5, "target": "Body/Chest", "buddy": "#right",
                "chest": "#chest", "team": ["Body/Chest", "#chestRecorder"], "bomb": "templates/Weapon"
            }],
            "children": [
                {"name": "Body", "position": [0, 1, 0], "children": [
                    {"name": "Chest", "id": "chest", "position": [0, 0.5, 0],
                     "components": [{"type": "Recorder", "id": "chestRecorder", "label": "chest"}]}
                ]},
                {"template": "templates/Weapon", "name": "LeftHand", "position": [-1, 0, 0], "active": false},
                {"template": "templates/Weapon", "id": "right", "position": [1, 0, 0]}
            ]
        })");
    }
};

}  // namespace

TEST_F(TemplateTest, InstantiatesNestedTemplatesWithReferencesAndOverrides) {
    WriteEnemy();
    auto enemy = Resources::Load<Template>("templates/Enemy");
    ASSERT_TRUE(enemy) << (log.Texts().empty() ? "" : log.Texts()[0]);
    GameObject& holder = scene().CreateGameObject("Holder");
    // Moved off the origin so that the world positions checked below include the parent's.
    holder.GetTransform().SetPosition({10, 0, 0});

    GameObject* a = Instantiate(enemy, &holder.GetTransform());
    GameObject* b = Instantiate(enemy, &holder.GetTransform());
    ASSERT_TRUE(a && b);
    // Every reference must resolve: one that didn't would be expected to leave an error here.
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(a->Name(), "Enemy(Clone)");
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_EQ(a->Layer(), Layers::NameToLayer("UI"));

    for (GameObject* copy : {a, b}) {
        GameObject* chest = Child(*copy, "Body/Chest");
        GameObject* left = Child(*copy, "LeftHand");
        GameObject* right = Child(*copy, "Weapon");
        ASSERT_TRUE(chest && left && right);
        auto* mover = copy->GetComponent<Mover>();
        EXPECT_FLOAT_EQ(mover->speed, 2.5f);
        // References land in this copy, never in the template or the other copy.
        EXPECT_EQ(mover->target.Get(), &chest->GetTransform());
        EXPECT_EQ(mover->chest.Get(), chest);
        // "#right" is the id of an object while the field wants a Mover, so the reference lands on
        // the Mover of that object.
        EXPECT_EQ(mover->buddy.Get(), right->GetComponent<Mover>());
        ASSERT_EQ(mover->team.size(), 2u);
        // The first entry names an object by path and the second a component by id; both end at
        // the same Recorder.
        EXPECT_EQ(mover->team[0].Get(), chest->GetComponent<Recorder>());
        EXPECT_EQ(mover->team[1].Get(), chest->GetComponent<Recorder>());
        // An asset reference gives the shared template itself, not an instance of it.
        EXPECT_EQ(mover->bomb.Get(), Resources::Load<Template>("templates/Weapon").get());
        EXPECT_EQ(chest->GetComponent<Recorder>()->label, "chest");
        // Holder's x of 10, then Body's y of 1 plus Chest's 0.5: (10, 1.5, 0).
        EXPECT_EQ(chest->GetTransform().Position(), glm::vec3(10, 1.5f, 0));

        // The nested copies keep their own fields and references, with the overrides on top.
        EXPECT_FALSE(left->ActiveSelf());
        EXPECT_TRUE(right->ActiveInHierarchy());
        EXPECT_EQ(left->GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
        EXPECT_FLOAT_EQ(left->GetComponent<Mover>()->speed, 7.0f);
        // "Tip" is looked up from each Weapon's own object, so the two hands find different Tips
        // although they come from one file.
        EXPECT_EQ(left->GetComponent<Mover>()->target.Get(), left->GetTransform().Find("Tip"));
        EXPECT_EQ(right->GetComponent<Mover>()->target.Get(), right->GetTransform().Find("Tip"));
    }
    // The template's own objects stay out of the scene: a holder and two copies of 7 objects.
    EXPECT_EQ(scene().ObjectCount(), 15u);
    // The name with and without ".json" must lead to the same cache entry.
    EXPECT_EQ(enemy.get(), Resources::Load<Template>("templates/Enemy.json").get()) << "cached by path";
}

TEST_F(TemplateTest, AwakeSeesTheWholeTreeWithFieldsAndReferencesSet) {
    // Probe notes in its Awake what it can see of the child, so its `seen` text tells how far the
    // tree was built at that moment.
    Write("templates/Probed.json", R"({
        "components": [{"type": "Probe", "child": "Inner"}, {"type": "Recorder", "label": "root"}],
        "children": [{"name": "Inner", "components": [{"type": "Recorder", "label": "inner"}]}]
    })");
    GameObject* copy = Instantiate(Resources::Load<Template>("templates/Probed"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Probed(Clone)") << "a root without a name takes the file's";
    // Inner's label, the reference to it and its active state are all there, although the journal
    // shows that Inner woke later.
    EXPECT_EQ(copy->GetComponent<Probe>()->seen, "children=1 found=inner ref=inner active");
    // Parents come before children and components go in their listed order, each getting OnEnable
    // right after its own Awake, not after everybody's.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "root.Awake", "root.OnEnable", "inner.Awake",
                                                   "inner.OnEnable"}));
    // Start isn't part of Instantiate: it waits for the first frame.
    app->Step(1.0 / 60);
    EXPECT_EQ(Journal().back(), "inner.Start");
}

TEST_F(TemplateTest, InactiveTemplateWaitsForActivation) {
    Write("templates/Off.json", R"({"active": false, "components": [{"type": "Recorder", "label": "off"}]})");
    GameObject* copy = Instantiate(Resources::Load<Template>("templates/Off"));
    ASSERT_TRUE(copy);
    // Neither Awake nor OnEnable runs while the root is inactive; SetActive then brings both,
    // before it returns.
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(TemplateTest, ATransformOfADerivedTypeBecomesTheObjectsTransform) {
    // Mover is listed before Rect and refers to "." (its own object), so the reference has to end
    // at the Rect even though that comes later in the list.
    Write("templates/Panel.json", R"({
        "position": [0, 5, 0],
        "components": [{"type": "Mover", "target": "."}, {"type": "Rect", "size": [320, 80]}]
    })");
    GameObject* panel = Instantiate(Resources::Load<Template>("templates/Panel"));
    ASSERT_TRUE(panel) << (log.Texts().empty() ? "" : log.Texts()[0]);
    auto* rect = dynamic_cast<Rect*>(&panel->GetTransform());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->size, glm::vec2(320, 80));
    // The position is written on the object, not on the Rect, and must still arrive in the
    // transform that takes over.
    EXPECT_EQ(rect->LocalPosition(), glm::vec3(0, 5, 0));
    // Mover and Rect make two; a plain Transform left beside them would make three.
    EXPECT_EQ(panel->Components().size(), 2u);
    EXPECT_EQ(panel->GetComponent<Mover>()->target.Get(), rect);
    // The same has to hold when copying a live object, where no document says which transform type
    // to make.
    GameObject* copy = Instantiate(*panel);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(dynamic_cast<Rect*>(&copy->GetTransform()));
    EXPECT_EQ(static_cast<Rect&>(copy->GetTransform()).size, glm::vec2(320, 80));
    EXPECT_EQ(copy->GetComponent<Mover>()->target.Get(), &copy->GetTransform());
}

TEST_F(TemplateTest, ClonesALiveObjectWithItsRuntimeFieldsAndInnerReferences) {
    GameObject& outside = scene().CreateGameObject("Outside");
    GameObject& original = scene().CreateGameObject("Pooled");
    original.SetTag("Enemy");
    GameObject& child = scene().CreateGameObject("Child", &original.GetTransform());
    child.GetTransform().SetLocalPosition({0, 2, 0});
    auto& recorder = child.AddComponent<Recorder>();
    recorder.label = "kid";
    recorder.SetEnabled(false);
    auto& mover = original.AddComponent<Mover>();
    mover.speed = 9.0f;  // changed at run time: the copy takes the current value
    mover.target = &child.GetTransform();
    // The three references cover the cases a copy must tell apart: a component on a child, an
    // object outside the tree, and the very component that holds the reference.
    mover.chest = &outside;
    mover.buddy = &mover;
    // Adding the Recorder to a live object may already have written to the journal; cleared so
    // that what follows comes from the copy.
    Journal().clear();

    GameObject* copy = Instantiate(original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Pooled(Clone)");
    EXPECT_EQ(copy->Tag(), "Enemy");
    GameObject* copiedChild = Child(*copy, "Child");
    ASSERT_TRUE(copiedChild);
    EXPECT_EQ(copiedChild->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    auto* copiedMover = copy->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(copiedMover->speed, 9.0f);
    EXPECT_EQ(copiedMover->target.Get(), &copiedChild->GetTransform()) << "inside the copy: the copy's";
    EXPECT_EQ(copiedMover->buddy.Get(), copiedMover);
    // Both copies then share the outside object; remapping applies to what lies below the copied
    // root.
    EXPECT_EQ(copiedMover->chest.Get(), &outside) << "outside the copy: kept";
    auto* copiedRecorder = copiedChild->GetComponent<Recorder>();
    EXPECT_EQ(copiedRecorder->label, "kid");
    EXPECT_FALSE(copiedRecorder->Enabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"kid.Awake"})) << "a disabled component only wakes";

    // A component type that was never registered cannot be copied: an error, and no copy at all.
    child.AddComponent<Unregistered>();
    const auto before = scene().ObjectCount();
    EXPECT_EQ(Instantiate(original), nullptr);
    // The same count as before means no half-made copy stays behind.
    EXPECT_EQ(scene().ObjectCount(), before);
    // One failed copy gives one message, and the message names the type.
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("Unregistered"), std::string::npos) << log.Texts()[0];
}

TEST_F(TemplateTest, SceneFileRootsReferToEachOtherAndAreAllActiveBeforeAwake) {
    // Managers refers to "Hud/Label", a path that starts at another root and one listed after it,
    // so references can't be resolved root by root as the file is read.
    Write("scenes/Level.json", R"([
        {"name": "Managers", "components": [{"type": "Probe", "child": "Hud/Label"}]},
        {"name": "Hud", "children": [{"name": "Label", "components": [{"type": "Recorder", "label": "label"}]}]},
        {"template": "templates/Weapon", "position": [3, 0, 0]}
    ])");
    Write("templates/Weapon.json", R"({"name": "Weapon", "components": [{"type": "Mover", "target": "."}]})");
    ASSERT_TRUE(Resources::LoadScene(scene(), "scenes/Level")) << (log.Texts().empty() ? "" : log.Texts()[0]);
    // Each entry of the array becomes a root of its own, the one made from a template included.
    ASSERT_EQ(scene().RootTransforms().size(), 3u);
    GameObject* label = scene().Find("Label");
    ASSERT_TRUE(label);
    auto* probe = scene().FindObjectOfType<Probe>();
    EXPECT_EQ(probe->child.Get(), label->GetComponent<Recorder>());
    // The first root woke before the second's components, but found its objects already active.
    EXPECT_EQ(Journal().front(), "probe.Awake");
    // Managers has no children of its own, hence "children=0 found=none"; the label is reached
    // through the reference alone.
    EXPECT_EQ(probe->seen, "children=0 found=none ref=label active");
    // Found under its plain name: an object placed by a scene file gets no "(Clone)".
    GameObject* weapon = scene().Find("Weapon");
    ASSERT_TRUE(weapon);
    // Inside a template "." still means the template's own object, not the scene around it.
    EXPECT_EQ(weapon->GetComponent<Mover>()->target.Get(), &weapon->GetTransform());
    EXPECT_EQ(weapon->GetTransform().Position(), glm::vec3(3, 0, 0));
}

TEST_F(TemplateTest, ConfigAssetIsARegisteredRecord) {
    // The first entry gives just a name, so its other fields show the defaults of LevelEntry.
    Write("configs/LevelOrder.json", R"({
        "levelSequence": [
            {"prefabName": "Level1"},
            {"prefabName": "Level2", "hasSkinReward": true, "rewardSkinIndex": 4, "countdown": 12.5}
        ]
    })");
    auto config = Resources::Load<LevelOrder>("configs/LevelOrder");
    ASSERT_TRUE(config) << (log.Texts().empty() ? "" : log.Texts()[0]);
    ASSERT_EQ(config->levelSequence.size(), 2u);
    EXPECT_EQ(config->levelSequence[0].prefabName, "Level1");
    EXPECT_FLOAT_EQ(config->levelSequence[0].countdown, 30.0f) << "left out: the default";
    EXPECT_TRUE(config->levelSequence[1].hasSkinReward);
    EXPECT_EQ(config->levelSequence[1].rewardSkinIndex, 4);
    EXPECT_FLOAT_EQ(config->levelSequence[1].countdown, 12.5f);
    // Not in the document at all, so this is the default of LevelOrder.
    EXPECT_EQ(config->levelPrefabPath, "tarrowin levels/");
    // One shared instance, as game code changes the runtime order on it.
    EXPECT_EQ(config.get(), Resources::Load<LevelOrder>("configs/LevelOrder").get());

    // A template field naming the config gets that same instance.
    Write("templates/Manager.json", R"({"components": [{"type": "Mover", "levels": "configs/LevelOrder"}]})");
    // The reference gives just a path; the type to load comes from the field, as nothing in the
    // text says that it is a LevelOrder.
    GameObject* manager = Instantiate(Resources::Load<Template>("templates/Manager"));
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetComponent<Mover>()->levels.Get(), config.get());
}

TEST_F(TemplateTest, LoadAsyncFinishesOnAFrameAfterTheRequest) {
    Write("templates/Weapon.json", R"({"components": [{"type": "Mover", "speed": 4}]})");
    auto request = Resources::LoadAsync<Template>("templates/Weapon");
    // Holds however quick the worker is: the request is completed by a frame, and none has been
    // stepped yet.
    EXPECT_FALSE(request.IsDone());
    EXPECT_FLOAT_EQ(request.Progress(), 0.0f);
    // The worker's pace is not ours to know: step until it is done, with a generous bound.
    for (int frame = 0; frame < 5000 && !request.IsDone(); ++frame) {
        app->Step(1.0 / 60);
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsDone());
    EXPECT_FLOAT_EQ(request.Progress(), 1.0f);
    ASSERT_TRUE(request.Asset());
    // A later Load must find what the async request made instead of reading the file a second
    // time.
    EXPECT_EQ(request.Asset().get(), Resources::Load<Template>("templates/Weapon").get());
    // Root() is the template's own object, so its fields can be read without instantiating it.
    EXPECT_FLOAT_EQ(request.Asset()->Root().GetComponent<Mover>()->speed, 4.0f);

    // Cached: done at once. Broken: done, no asset, one error.
    EXPECT_TRUE(Resources::LoadAsync<Template>("templates/Weapon").IsDone());
    // An opening brace with nothing after it: the file exists, so the error has to come from
    // parsing.
    Write("templates/Broken.json", "{");
    auto broken = Resources::LoadAsync<Template>("templates/Broken");
    for (int frame = 0; frame < 5000 && !broken.IsDone(); ++frame) {
        app->Step(1.0 / 60);
        if (!broken.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(broken.IsDone());
    // A failed request still counts as done, so callers must test Asset() as well as IsDone().
    EXPECT_FALSE(broken.Asset());
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("templates/Broken.json: invalid JSON"), std::string::npos) << log.Texts()[0];
}

TEST_F(TemplateTest, ACopyTakesRecordsOfDifferentTypesSideBySide) {
    // Registered here because Instantiate refuses a component whose type is unknown to the
    // registry.
    TypeRegistry::Instance()
        .Register<RecordPair>("assets_test::RecordPair")
        .Field("entry", &RecordPair::entry)
        .Field("order", &RecordPair::order)
        .Field("gap", &RecordPair::gap);
    GameObject& original = scene().CreateGameObject("Pair");
    auto& pair = original.AddComponent<RecordPair>();
    pair.entry.prefabName = "Level3";
    pair.entry.countdown = 12.5f;
    // A record within a list within a record: the copy has to go down through each level.
    pair.order.levelSequence = {pair.entry};
    pair.order.levelPrefabPath = "levels/";
    pair.gap = 0.25f;

    GameObject* copy = Instantiate(original);
    ASSERT_TRUE(copy) << (log.Texts().empty() ? "" : log.Texts()[0]);
    const auto* copied = copy->GetComponent<RecordPair>();
    // The values set above, not the defaults, must come out on both sides of the boundary between
    // the two records.
    EXPECT_EQ(copied->entry.prefabName, "Level3");
    EXPECT_FLOAT_EQ(copied->entry.countdown, 12.5f);
    ASSERT_EQ(copied->order.levelSequence.size(), 1u);
    EXPECT_EQ(copied->order.levelSequence[0].prefabName, "Level3");
    EXPECT_EQ(copied->order.levelPrefabPath, "levels/");
    EXPECT_FLOAT_EQ(copied->gap, 0.25f);
}

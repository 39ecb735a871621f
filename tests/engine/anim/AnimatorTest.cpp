/*
 * Checks the animator's state machine from controller JSON, through stepped frames, to the events,
 * tints and state info that callers see. The fixture puts an animator and a listener on one
 * object; its tests set parameters or call Play and CrossFadeInFixedTime, step the application and
 * read the state back. Time is counted in frames of 1/64 s, so the expected numbers follow from
 * the clip lengths and event times in the shared controller text. The last two tests do without
 * the fixture: one parses malformed controllers, the other loads a controller by path through a
 * template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/ScopeExit.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Receives the clips' events, as an enemy's attack listener does.
class HitListener : public Component {
public:
    std::vector<float> hits;  // the animator's state time at each call
    std::vector<int> steps;
    // Reads the animator's time while the event is being delivered, so the recorded value shows
    // that the state's clock has already advanced for the frame when its events go out.
    void Raise1() { hits.push_back(GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime); }
    void Step(int n) { steps.push_back(n); }
};

// Walk's event sits at 0.5, exactly the clip's length, so it exercises an event on the seam of a
// loop. Attack is entered from any other state by the trigger, blends in over a quarter of a
// second, cannot restart itself, and leaves at exit time 1.0, the end of its clip. The numbers
// expected below are worked out from these lengths, times and tints, so a change here means
// recalculating them.
constexpr const char* kController = R"({
  "parameters": [ {"name": "isAttacking", "type": "Trigger"}, {"name": "isMoving", "type": "Bool"},
                  {"name": "speed", "type": "Float", "default": 0.5} ],
  "clips": [ {"name": "Idle", "length": 2.0, "loop": true, "tint": [1, 1, 1, 1]},
             {"name": "Walk", "length": 0.5, "loop": true, "events": [ {"time": 0.5, "function": "Step", "int": 7} ]},
             {"name": "Attack", "length": 1.0, "loop": false, "tint": [1, 0, 0, 1],
              "events": [ {"time": 0.3, "function": "Raise1"} ]} ],
  "layers": [ {"name": "Base Layer", "defaultState": "Idle",
               "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                           {"name": "Attack", "clip": "Attack"} ],
               "transitions": [
                 {"from": "Any State", "to": "Attack", "duration": 0.25, "canTransitionToSelf": false,
                  "conditions": [ {"parameter": "isAttacking", "mode": "If"} ]},
                 {"from": "Idle", "to": "Walk", "conditions": [ {"parameter": "isMoving", "mode": "If"} ]},
                 {"from": "Walk", "to": "Idle", "conditions": [ {"parameter": "isMoving", "mode": "IfNot"} ]},
                 {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1.0} ]} ]
})";

// Frames of 1/64 s keep every time exact.
constexpr double kFrame = 1.0 / 64.0;

class AnimatorTest : public testsupport::SceneFixture {
protected:
    // An event names its function as a string, so the listener's methods have to be registered
    // under those same names. The registry is one shared instance while gtest builds a new fixture
    // for each test, so this registration is repeated and must stay harmless when repeated.
    AnimatorTest() : SceneFixture(kFrame) {
        TypeRegistry::Instance()
            .Register<HitListener>("test::HitListener")
            .Method("Raise1", &HitListener::Raise1)
            .Method("Step", &HitListener::Step);
        // Animator and listener share one object: the listener finds its animator with
        // GetComponent when an event arrives.
        GameObject& go = app.GetScene().CreateGameObject("Enemy");
        animator = &go.AddComponent<Animator>();
        listener = &go.AddComponent<HitListener>();
        animator->SetController(AnimatorController::Parse(kController, "test controller"));
    }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }

    Animator* animator = nullptr;
    HitListener* listener = nullptr;
    // Members are built before the constructor body runs, so a warning from parsing the shared
    // controller would be captured too. The tests that expect an exact number of messages
    // therefore also show that the controller parses without complaint.
    testsupport::LogCapture log{LogKind::Warning, LogKind::Error};
    int logToken = 0;
};
}  // namespace

// Attack's clock starts with the blend, not after it: the 16 frames of cross-fade already count
// towards its event and its exit time.
TEST_F(AnimatorTest, TriggerCrossFadesIntoTheStateWhoseEventFiresOnceAtItsTime) {
    app.StepFrames(3);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("isAttacking");
    app.Step(kFrame);  // the transition starts; the current state is the one being left
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Idle");
    // On the frame that starts the transition the blend weight is still zero, so the tint is
    // purely Idle's white.
    EXPECT_EQ(animator->CurrentTint(), glm::vec4(1, 1, 1, 1));
    app.StepFrames(8, kFrame);  // an eighth of a second into the quarter-second blend
    EXPECT_TRUE(animator->IsInTransition(0));
    // Eight frames are 0.125 s of a 0.25 s blend, weight 0.5. Green goes from 1 in Idle to 0 in
    // Attack, so halfway it is 0.5.
    EXPECT_NEAR(animator->CurrentTint().g, 0.5f, 1e-6f);
    app.StepFrames(8, kFrame);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack"));
    EXPECT_EQ(animator->CurrentTint(), glm::vec4(1, 0, 0, 1));

    // Attack has run 16 frames (16/64 of its second); its event at 0.3 is crossed in its 20th.
    EXPECT_TRUE(listener->hits.empty());
    // After 19 frames Attack is at 19/64 = 0.296875, just short of 0.3; the 20th frame brings it
    // to 0.3125 and crosses the event.
    app.StepFrames(3, kFrame);
    EXPECT_TRUE(listener->hits.empty());
    app.Step(kFrame);
    ASSERT_EQ(listener->hits.size(), 1u);
    // The time seen is the frame's own, 0.3125, not the event's nominal 0.3. The clip lasts one
    // second, so normalized time and seconds agree.
    EXPECT_FLOAT_EQ(listener->hits[0], 20.0f / 64.0f);
    // The one-shot clip ends and leaves for Idle at its exit time; the event never fires again.
    app.StepFrames(64, kFrame);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(listener->hits.size(), 1u);
    EXPECT_TRUE(log.Texts().empty());
}

// The tint reaches the renderer of a child object through its property block, multiplied with the
// material's colour. The grey material gives 0.5 under Idle's white, and under Attack's red 0.5 *
// 1 for red and 0.5 * 0 for green and blue.
TEST_F(AnimatorTest, TheStateTintsTheMeshesBelowTheAnimator) {
    GameObject& body = app.GetScene().CreateGameObject("Body", &animator->GetTransform());
    auto& mesh = body.AddComponent<MeshRenderer>();
    auto grey = Material::Create("Unlit/Color");
    grey->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    mesh.SetSharedMaterial(grey);
    auto colour = [&] {
        MaterialPropertyBlock block;
        mesh.GetPropertyBlock(block);
        const glm::vec4* c = block.FindColor("_Color");
        // A block without the colour yields -1 in each channel, which matches no expected value,
        // so a tint that was never written fails the comparison.
        return c ? *c : glm::vec4(-1.0f);
    };
    app.Step(kFrame);
    EXPECT_EQ(colour(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    animator->CrossFadeInFixedTime("Attack", 0.0f);
    app.Step(kFrame);
    EXPECT_EQ(colour(), glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
}

// The Idle to Walk transition gives no duration, and a single frame is enough for Walk to be the
// current state.
TEST_F(AnimatorTest, LoopingEventsFireEveryLoopWithTheirArgument) {
    animator->SetBool("isMoving", true);
    app.Step(kFrame);
    EXPECT_EQ(State(), "Walk");
    app.StepFrames(64, kFrame);  // one second: two loops of the half-second walk
    // The event time equals the clip length, so it is due at frames 32 and 64, once as each loop
    // ends. A seam handled twice would give extra entries, and one skipped would give too few.
    EXPECT_EQ(listener->steps, (std::vector<int>{7, 7}));
    animator->SetBool("isMoving", false);
    app.Step(kFrame);
    EXPECT_EQ(State(), "Idle");
}

// The second argument is returned when no clip has the name, and also when the animator has no
// controller at all. Attack's length of 1.0 differs from the 0.5 fallback, so that check proves
// the real clip was found.
TEST_F(AnimatorTest, ClipLengthsByNameWithAFallback) {
    EXPECT_EQ(animator->ClipLength("Attack", 0.5f), 1.0f);
    EXPECT_EQ(animator->ClipLength("Walk", 0.5f), 0.5f);
    EXPECT_EQ(animator->ClipLength("Jump", 0.5f), 0.5f);
    Animator& bare = app.GetScene().CreateGameObject("Bare").AddComponent<Animator>();
    EXPECT_EQ(bare.ClipLength("Attack", 0.5f), 0.5f);
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo(0).length, 0.0f);
    EXPECT_FALSE(bare.GetCurrentAnimatorStateInfo(0).IsName(""));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreLoggedNoOps) {
    animator->SetTrigger("isJumping");
    animator->SetBool("isAttacking", true);  // a trigger, not a bool
    animator->SetFloat("isMoving", 1.0f);
    // One message for each of the three bad setters: an unknown name, a trigger set as a bool, and
    // a bool set as a float.
    EXPECT_EQ(log.Texts().size(), 3u);
    EXPECT_NE(log.Texts()[0].find("isJumping"), std::string::npos);
    EXPECT_FALSE(animator->GetBool("nothing"));
    EXPECT_TRUE(animator->HasParameter("isMoving"));
    EXPECT_FALSE(animator->HasParameter("nothing"));
    EXPECT_EQ(animator->GetFloat("speed"), 0.5f);
    // Had either mistyped call taken effect, these frames would have carried the machine out of
    // Idle into Attack or Walk.
    app.StepFrames(10, kFrame);
    EXPECT_EQ(State(), "Idle") << "nothing moved the state machine";
}

TEST_F(AnimatorTest, PlayAndCrossFadeByCode) {
    // Keeps the machine in Walk: its transition back to Idle fires when isMoving is false, so
    // without this the next step would leave the state.
    animator->SetBool("isMoving", true);
    animator->Play("Walk", 0, 0.25f);
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    app.Step(kFrame);
    animator->Play("Walk");  // already playing: keeps its time
    // One frame is 1/64 s, which in a half-second clip is 2/64 of normalized time: 0.25 + 0.03125
    // = 0.28125.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 2.0f / 64.0f);
    animator->CrossFadeInFixedTime("Attack", 0.0f);
    // Play and a cross-fade of zero length take effect within the call; no step is needed before
    // reading the state.
    EXPECT_EQ(State(), "Attack");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->Play("Nowhere");
    EXPECT_EQ(State(), "Attack");
    // The single message comes from the unknown state name, which leaves the current state alone.
    EXPECT_EQ(log.Texts().size(), 1u);

    // Disabled it freezes; enabled again it starts over from the default state and defaults.
    animator->SetEnabled(false);
    app.StepFrames(5, kFrame);
    EXPECT_EQ(State(), "Attack");
    animator->SetEnabled(true);
    // The reset happens during SetEnabled itself, as no frame is stepped in between. It also drops
    // isMoving, set at the top of the test, back to its default.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetBool("isMoving"));
}

// Each text breaks one rule, such as a clip length of zero, an event at 2 in a clip of length 1,
// or a name that refers to nothing. Parse must return null and log one message holding both the
// source name and the indexed path of the bad field.
TEST(AnimatorController, MalformedControllersNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"[1, 2", "not valid JSON"},
        {R"({"layers": []})", "layers"},
        {R"({"clips": [{"name": "A", "length": 0}], "layers": [{"states": [{"name": "S"}]}]})", "clips[0].length"},
        {R"({"layers": [{"states": [{"name": "S", "clip": "Missing"}]}]})", "layers[0].states[0].clip"},
        {R"({"layers": [{"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T"}]}]})", "layers[0].transitions[0].to"},
        {R"({"layers": [{"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S",
            "conditions": [{"parameter": "ghost"}]}]}]})", "conditions[0].parameter"},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": [{"states": [{"name": "S"}]}]})", "parameters[0].type"},
        {R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}],
            "layers": [{"states": [{"name": "S"}]}]})", "clips[0].events[0].time"},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(AnimatorController::Parse(c.json, "bad.json"), nullptr) << c.json;
        // Stops the test when the count is off, since the checks below index the first message.
        ASSERT_EQ(log.Texts().size(), 1u) << c.json;
        EXPECT_NE(log.Texts()[0].find("bad.json"), std::string::npos) << log.Texts()[0];
        EXPECT_NE(log.Texts()[0].find(c.field), std::string::npos) << log.Texts()[0];
    }
}

TEST(AnimatorAsset, TemplatesNameTheControllerByPath) {
    namespace fs = std::filesystem;
    const testsupport::TempDir folder;
    const fs::path& root = folder.Path();
    fs::create_directories(root / "animators");
    fs::create_directories(root / "templates");
    std::ofstream(root / "animators" / "Enemy.json") << kController;
    std::ofstream(root / "templates" / "Enemy.json")
        << R"({"components": [{"type": "Animator", "controller": "animators/Enemy", "speed": 2}]})";
    std::ofstream(root / "templates" / "Broken.json") << R"({"components": [{"type": "Animator", "controller": "animators/None"}]})";
    Resources::SetRoot(root);
    // The asset root is global to the process, so it has to be put back for later tests. Declared
    // after the folder, this runs before the folder is deleted.
    const testsupport::ScopeExit restoreRoot([] { Resources::SetRoot(TARROWIN_ASSETS_DIR); });
    RegisterEngineTypes(TypeRegistry::Instance());
    testsupport::LogCapture log{LogKind::Error};
    {
        // The inner block ends the application before the root is restored and the assets folder
        // removed. The data folder is declared ahead of the application so that it outlives it.
        const testsupport::TempDir data;
        Application app{{data.Path(), true}};
        GameObject* enemy = Instantiate(Resources::Load<Template>("templates/Enemy"));
        ASSERT_TRUE(enemy);
        auto* animator = enemy->GetComponent<Animator>();
        ASSERT_TRUE(animator->RuntimeController());
        EXPECT_EQ(animator->Speed(), 2.0f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
        EXPECT_TRUE(log.Texts().empty());

        GameObject* broken = Instantiate(Resources::Load<Template>("templates/Broken"));
        // A controller that cannot be loaded does not stop the object from being built: one error
        // names the path, and the animator stays without a controller and answers with fallbacks.
        ASSERT_TRUE(broken) << "a missing controller leaves an animator that does nothing";
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_NE(log.Texts()[0].find("animators/None"), std::string::npos) << log.Texts()[0];
        EXPECT_EQ(broken->GetComponent<Animator>()->ClipLength("Attack", 0.5f), 0.5f);
        // Steps the working animator and the one without a controller side by side; the latter
        // must get through its updates too.
        app.StepFrames(3);
    }
}

/*
 * Tests animation curves in three ways: evaluated directly, played by an Animator on a small
 * hierarchy, and parsed from malformed JSON. The fixture builds an enemy with an arm and a foot,
 * then attaches a controller whose clips address those objects by path. Tests advance it in fixed
 * frames and read back transforms, the renderer's property block and the recorded strikes. Steps
 * accumulate within a test, so each expected value depends on the frames stepped before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(AnimationCurve, LinearAndSteppedKeysHoldBeyondTheirEnds) {
    // The uneven spacing catches code that assumes equal intervals: at 2.0 the linear curve is
    // halfway from 10 to 30, giving 20, while y runs from -2 to 2 and crosses 0.
    const std::vector<AnimationCurve::Key> keys{{0.0f, {0, 0, 0, 0}}, {1.0f, {10, -2, 0, 0}}, {3.0f, {30, 2, 0, 0}}};
    const AnimationCurve linear(keys, AnimationCurve::Interpolation::Linear);
    const AnimationCurve stepped(keys, AnimationCurve::Interpolation::Stepped);
    struct Case {
        float time;
        float linearX, steppedX;
    };
    const Case cases[] = {
        {-1.0f, 0, 0},  {0.0f, 0, 0},       {0.5f, 5, 0},   {1.0f, 10, 10},
        {2.0f, 20, 10}, {2.99f, 29.9f, 10}, {3.0f, 30, 30}, {9.0f, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(linear.Evaluate(c.time).x, c.linearX, 1e-4f) << c.time;
        // Exact comparison works because a stepped result is a key's own value: 2.99 still gives
        // 10, and 3.0 gives 30.
        EXPECT_EQ(stepped.Evaluate(c.time).x, c.steppedX) << c.time;
    }
    EXPECT_NEAR(linear.Evaluate(2.0f).y, 0.0f, 1e-6f) << "every component runs between its keys";
    // A lone key has no neighbour to blend with, so its value holds even before its time.
    EXPECT_EQ(AnimationCurve({{0.5f, {7, 7, 7, 7}}}, AnimationCurve::Interpolation::Linear).Evaluate(0.0f), glm::vec4(7.0f));
}

// Named apart from the asset tests' Recorder: a short type name belongs to the first type registered under it.
class StrikeRecorder : public Component {
public:
    std::vector<float> strikes;  // the arm's angle about z at each strike
    // Called by name from the clip's event. It reads the pose as it stands at that moment, which
    // shows how events and pose updates are ordered. The owner must have a child named Arm, since
    // the result of Find is used unchecked.
    void Strike() {
        Transform* arm = GetTransform().Find("Arm");
        strikes.push_back(glm::degrees(glm::eulerAngles(arm->LocalRotation())).z);
    }
};

// A walk that swings the arm and steps the foot, and a one-shot swing whose strike is an event.
constexpr const char* kController = R"({
  "parameters": [ {"name": "attack", "type": "Trigger"} ],
  "clips": [
    {"name": "Walk", "length": 1.0, "loop": true, "curves": [
      {"path": "Arm", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 60], [1, 0, 0, 0]]},
      {"path": "Arm/Foot", "property": "localPosition", "interpolation": "Stepped", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]} ]},
    {"name": "Swing", "length": 0.5, "loop": false, "events": [ {"time": 0.5, "function": "Strike"} ], "curves": [
      {"path": "Arm", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, -80]]},
      {"path": "Arm", "property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]},
      {"path": "Arm", "property": "color", "interpolation": "Stepped", "keys": [[0, 1, 1, 1, 1], [0.25, 1, 0, 0, 1]]} ]} ],
  "layers": [ {"defaultState": "Walk", "states": [ {"name": "Walk", "clip": "Walk"}, {"name": "Swing", "clip": "Swing"} ],
               "transitions": [ {"from": "Walk", "to": "Swing", "duration": 0.25,
                                 "conditions": [ {"parameter": "attack", "mode": "If"} ]} ]} ]
})";

// A power of two, so frame times add up without rounding and land exactly on the keys: 32 frames
// are exactly 0.5 s.
constexpr double kFrame = 1.0 / 64.0;

class AnimatorCurves : public ::testing::Test {
protected:
    AnimatorCurves() {
        // The method name must match the event's "function" in the JSON. This runs for each test
        // of the fixture, so registering the same type again has to be accepted.
        TypeRegistry::Instance().Register<StrikeRecorder>("anim_test::StrikeRecorder").Method("Strike", &StrikeRecorder::Strike);
        GameObject& root = app.GetScene().CreateGameObject("Enemy");
        // Object names and nesting must spell the curve paths "Arm" and "Arm/Foot", which start
        // below the object that holds the Animator.
        GameObject& armObject = app.GetScene().CreateGameObject("Arm", &root.GetTransform());
        GameObject& footObject = app.GetScene().CreateGameObject("Foot", &armObject.GetTransform());
        arm = &armObject.GetTransform();
        foot = &footObject.GetTransform();
        foot->SetLocalPosition({0, -0.5f, 0});  // the rest pose; the walk steps it
        mesh = &armObject.AddComponent<MeshRenderer>();
        auto grey = Material::Create("Unlit/Color");
        grey->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        mesh->SetSharedMaterial(grey);
        recorder = &root.AddComponent<StrikeRecorder>();
        animator = &root.AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kController, "curves"));
    }
    // The clips turn the arm about z alone, so the z angle describes its whole rotation.
    float ArmAngle() const { return glm::degrees(glm::eulerAngles(arm->LocalRotation())).z; }
    // Reads the renderer's property block, not the shared grey material. The -1 result marks a
    // block without a colour and can't be confused with the clip's white or red.
    glm::vec4 Colour() const {
        MaterialPropertyBlock block;
        mesh->GetPropertyBlock(block);
        const glm::vec4* c = block.FindColor("_Color");
        return c ? *c : glm::vec4(-1.0f);
    }

    // The pointers below refer to objects in this application's scene and are valid only while it
    // lives.
    Application app;
    Transform* arm = nullptr;
    Transform* foot = nullptr;
    MeshRenderer* mesh = nullptr;
    StrikeRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorCurves, ALoopingClipWrapsItsCurvesEveryLoop) {
    // Frame numbers are absolute, so the loop steps by the difference. Frame 16 is 0.25 s, halfway
    // to the 60 degree key; frame 80 is 1.25 s, which wraps to the same 30 degrees.
    const std::pair<int, float> frames[] = {{16, 30.0f}, {32, 60.0f}, {48, 30.0f}, {64 + 16, 30.0f}, {64 + 32, 60.0f}};
    int at = 0;
    for (auto [frame, angle] : frames) {
        app.StepFrames(frame - at, kFrame);
        at = frame;
        EXPECT_NEAR(ArmAngle(), angle, 1e-3f) << "frame " << frame;
    }
    // The stepped foot holds its first key for half the loop, then its second.
    EXPECT_EQ(foot->LocalPosition(), glm::vec3(0, 1, 0));
    // Frame 128 is exactly 2 s, the start of a loop, so the foot returns to the first key's 0 and
    // not to its rest height of -0.5.
    app.StepFrames(32, kFrame);
    EXPECT_EQ(foot->LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(AnimatorCurves, ACrossFadeBlendsTheTwoClipsAndTheOneShotHoldsItsEnd) {
    app.StepFrames(16, kFrame);  // the walk's arm at 30 degrees
    animator->SetTrigger("attack");
    app.StepFrames(8, kFrame);  // 7 frames into the quarter-second blend (the first only starts it)
    ASSERT_TRUE(animator->IsInTransition(0));
    // The walk has gone on to 24/64 of its loop, the swing has run 7/64 s; the blend weighs them 7/16.
    const float walk = 60.0f * (24.0f / 64.0f) / 0.5f, swing = -80.0f * (7.0f / 64.0f) / 0.5f;
    // 7/64 s of a 0.25 s blend. The walk stands at 45 degrees and the swing at -17.5, so the arm
    // comes to about 17.7.
    const float w = 7.0f / 16.0f;
    const glm::quat expected =
        glm::slerp(glm::quat(glm::radians(glm::vec3(0, 0, walk))), glm::quat(glm::radians(glm::vec3(0, 0, swing))), w);
    EXPECT_NEAR(ArmAngle(), glm::degrees(glm::eulerAngles(expected)).z, 1e-3f);
    // The swing alone scales the arm; the walk leaves it at its rest scale of 1.
    const float scale = 1.0f + (7.0f / 64.0f) / 0.5f;
    EXPECT_NEAR(arm->LocalScale().x, glm::mix(1.0f, scale, w), 1e-5f);
    // The foot, which only the walk moves, blends back toward its rest pose.
    EXPECT_NEAR(foot->LocalPosition().y, glm::mix(0.0f, -0.5f, w), 1e-5f);

    // The strike comes halfway through the swing, the arm then halfway down.
    app.StepFrames(9, kFrame);
    // The swing has now run 16 frames, or 0.25 s. The event time is a fraction of the clip, 0.5 of
    // 0.5 s, so it has been reached but is not reported until the next frame.
    EXPECT_TRUE(recorder->strikes.empty());
    EXPECT_EQ(Colour(), glm::vec4(1, 0, 0, 1)) << "the stepped colour turned at a quarter second";
    app.StepFrames(1, kFrame);
    ASSERT_EQ(recorder->strikes.size(), 1u);
    // The strike sees the pose at 0.25 s, -40 degrees, although the frame that reports it stands
    // at 17/64 s, where the curve gives -42.5.
    EXPECT_NEAR(recorder->strikes[0], -40.0f, 1e-3f);
    app.StepFrames(64, kFrame);  // past its end the one-shot clip holds its last pose
    EXPECT_NEAR(ArmAngle(), -80.0f, 1e-3f);
    EXPECT_EQ(arm->LocalScale(), glm::vec3(2.0f));
    // Holding the last pose must not fire the event again.
    EXPECT_EQ(recorder->strikes.size(), 1u);
}

TEST(AnimatorCurveAsset, MalformedCurvesNameTheField) {
    // In order: an unknown property, no keys, a colour key lacking its fourth component, key times
    // running backwards, a key beyond the clip's length of 1, and an unknown interpolation.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"path": "A", "property": "size", "keys": [[0, 1, 1, 1]]}])", "curves[0].property"},
        {R"([{"path": "A", "property": "localScale", "keys": []}])", "curves[0].keys"},
        {R"([{"path": "A", "property": "color", "keys": [[0, 1, 1, 1]]}])", "curves[0].keys[0]"},
        {R"([{"path": "A", "property": "localPosition", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}])", "curves[0].keys[1]"},
        {R"([{"path": "A", "property": "localPosition", "keys": [[3, 0, 0, 0]]}])", "curves[0].keys[0]"},
        {R"([{"path": "A", "property": "localPosition", "interpolation": "Smooth", "keys": [[0, 0, 0, 0]]}])",
         "curves[0].interpolation"},
    };
    std::vector<std::string> errors;
    // The listener ignores the kind of message, so the count of one below also rules out
    // additional warnings or notes.
    const int token = Log::AddListener([&](const std::string& text, const std::string&, LogKind) { errors.push_back(text); });
    Log::SetEchoToStderr(false);
    for (auto [curves, field] : cases) {
        errors.clear();
        // Everything around the curves is well formed, which leaves the bad curve as the only
        // possible cause of the error.
        const std::string json = std::string(R"({"clips": [{"name": "C", "length": 1, "curves": )") + curves +
                                 R"(}], "layers": [{"states": [{"name": "S", "clip": "C"}]}]})";
        EXPECT_EQ(AnimatorController::Parse(json, "bad.json"), nullptr) << curves;
        ASSERT_EQ(errors.size(), 1u) << curves;
        // The message must carry the full path to the field, for example
        // clips[0].curves[0].keys[1] for the key that goes back in time.
        EXPECT_NE(errors[0].find(std::string("clips[0].") + field), std::string::npos) << errors[0];
    }
    Log::SetEchoToStderr(true);
    Log::RemoveListener(token);
}

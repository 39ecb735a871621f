/*
 * Checks the hint arrow, which bobs sideways on a sine and fades out for good once its linked
 * button is pressed. Make builds a small level holding a button and an arrow, and the tests step
 * it in frames of 1/64 s. Expected positions and alphas are worked out from the number of frames
 * stepped.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "blocks/Button.h"
#include "engine/app/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/ArrowTips.h"
#include "support/SceneFixture.h"
#include "support/TemplateTree.h"

using Tarrowin::ArrowTips;

namespace {

class ArrowTipsTest : public testsupport::SceneFixture {
protected:
    // 1/64 has an exact binary form, so frame counts add up to exact times: 8 frames are 0.125 s.
    ArrowTipsTest() : SceneFixture(1.0 / 64.0) {}
    void SetUp() override {
        // Both sets of types must be registered before BuildTree meets their names in the level's
        // JSON.
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    }
    // An arrow at local (1, 2, 3) beside a floor button.
    ArrowTips& Make(const char* direction) {
        engine::GameObject* root = testsupport::BuildTree(scene(), std::string(R"({ "name": "Level", "children": [
            { "name": "FloorButton", "components": [{ "type": "Tarrowin::Blocks::Button", "autoAssignNearestGate": false }] },
            { "name": "Arrow", "position": [1, 2, 3], "components": [
                { "type": "engine::SpriteRenderer", "color": [1, 0.8, 0.2, 1] },
                { "type": "Tarrowin::ArrowTips", "direction": ")") + direction +
                                                                       R"(", "linkedButton": "FloorButton" }] }] })");
        level = root;
        return *root->GetTransform().Find("Arrow")->GetGameObject().GetComponent<ArrowTips>();
    }
    engine::GameObject* level = nullptr;
};

}  // namespace

TEST_F(ArrowTipsTest, BobsTheWayItPointsAndPassesTheCentreEveryHalfPiSeconds) {
    for (const char* direction : {"Left", "Right"}) {
        ArrowTips& arrow = Make(direction);
        const float side = std::string(direction) == "Right" ? 1.0f : -1.0f;
        engine::Transform& t = arrow.GetTransform();
        EXPECT_EQ(arrow.GetGameObject().GetComponent<engine::SpriteRenderer>()->FlipX(), side > 0) << direction;
        Frames(8);  // 0.125 s: phase 0.25
        // The offset is 0.3 times the sine of twice the time: sin(0.25) x 0.3 is about 0.074, so x
        // is 1.074 for Right and 0.926 for Left.
        EXPECT_NEAR(t.LocalPosition().x, 1.0f + side * std::sin(0.25f) * 0.3f, 1e-5f) << direction;
        EXPECT_EQ(t.LocalPosition().y, 2.0f);
        EXPECT_EQ(t.LocalPosition().z, 3.0f);
        Frames(100 - 8);  // 1.5625 s, just short of pi / 2
        // The phase is 3.125, just under pi, which leaves an offset of about 0.005, inside the
        // tolerance.
        EXPECT_NEAR(t.LocalPosition().x, 1.0f, 0.006f) << direction;
        // 104 frames are 1.625 s, phase 3.25, where the sine has turned negative: the offset is
        // about -0.03 times the side.
        Frames(4);
        EXPECT_LT(side * (t.LocalPosition().x - 1.0f), 0.0f) << direction << ": past the centre to the other side";
        // The next round builds a level with the same object names, so this one goes first.
        engine::Scene::DestroyImmediate(level);
    }
}

TEST_F(ArrowTipsTest, ThePressFadesTheArrowOutWhereItStoodAndSwitchesItOff) {
    ArrowTips& arrow = Make("Left");
    // The arrow was made pointing left, unflipped; toggling must turn the sprite as well.
    arrow.ToggleDirection();
    auto* sprite = arrow.GetGameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(sprite->FlipX());
    Frames(10);
    const glm::vec3 stopped = arrow.GetTransform().LocalPosition();
    level->GetTransform().Find("FloorButton")->GetGameObject().GetComponent<Tarrowin::Blocks::Button>()->Press();
    EXPECT_TRUE(arrow.IsFadingOut());
    Frames(10);  // 10/64 s of 0.3 s
    EXPECT_EQ(arrow.GetTransform().LocalPosition(), stopped) << "no more bobbing";
    // 0.15625 s of 0.3 s is about 52 percent of the fade, so alpha is near 0.48.
    EXPECT_NEAR(sprite->Color().a, 1.0f - (10.0f / 64.0f) / 0.3f, 1e-5f);
    EXPECT_EQ(glm::vec3(sprite->Color()), glm::vec3(1.0f, 0.8f, 0.2f)) << "its colour kept";
    Frames(9);  // 0.297 s
    EXPECT_TRUE(arrow.GetGameObject().ActiveSelf());
    Frames(1);  // 0.3125 s
    EXPECT_FALSE(arrow.GetGameObject().ActiveSelf());
    // Twenty frames overshoot the 0.3 s, and an unclamped alpha would be about -0.04; exactly 0
    // shows that it is clamped.
    EXPECT_EQ(sprite->Color().a, 0.0f);

    // Switching the object back on does not bring the arrow back: one frame later it is off again.
    arrow.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(arrow.GetGameObject().ActiveSelf()) << "a faded arrow stays gone";
}

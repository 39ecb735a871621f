/*
 * Plays touches on the hero's screen and checks the aim they give, the arrow, the slow motion and
 * the launch on release. HeroWorld supplies the pointer, the clock, the control gate and the hero,
 * and most touches are placed relative to the hero's centre on screen, so the expected direction
 * follows from the pixel offset. A touch sets the aim, a drag bends it, holding slows the world,
 * and the release launches unless the gesture was cancelled or began on the UI.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace herotest;
using Kind = Hero::MoveDirectionType;

namespace {

// x and y must not both be zero, as normalizing a zero vector divides by zero.
glm::vec3 Unit(float x, float y) { return glm::normalize(glm::vec3(x, y, 0.0f)); }

// The aim moves 90 % of the way from where it was toward the new target.
glm::vec3 Smoothed(glm::vec3 from, glm::vec3 target) { return glm::normalize(from + (target - from) * 0.9f); }

}  // namespace

// Both limits are strict, and |y| > 0.9 wins over |x| > 0.3. So (0.31, 0.91) is Up although its x
// alone would make it sideways, while (0.3, 0.9) passes neither limit and is Diagonal. Even (0,
// 0.9) is Diagonal, though it points straight up.
TEST(HeroDirections, KindsFollowTheThresholds) {
    const struct {
        glm::vec3 direction;
        Kind kind;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, Kind::None},        {{0.05f, 0.05f, 0.0f}, Kind::None},
        {{1.0f, 0.0f, 0.0f}, Kind::Right},       {{-1.0f, 0.0f, 0.0f}, Kind::Left},
        {{0.31f, 0.9f, 0.0f}, Kind::Right},      // y = 0.9 with |x| > 0.3 is sideways
        {{-0.31f, -0.9f, 0.0f}, Kind::Left},     {{0.3f, 0.95f, 0.0f}, Kind::Up},  // |x| = 0.3 is not sideways
        {{-0.3f, -0.95f, 0.0f}, Kind::Down},     {{0.3f, 0.9f, 0.0f}, Kind::Diagonal},
        {{0.0f, 0.9f, 0.0f}, Kind::Diagonal},    {{0.0f, 1.0f, 0.0f}, Kind::Up},
        {{0.0f, -1.0f, 0.0f}, Kind::Down},       {{0.31f, 0.91f, 0.0f}, Kind::Up},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hero::GetMoveDirectionType(c.direction), c.kind) << c.direction.x << ", " << c.direction.y;
}

TEST(HeroAiming, ADragWeighsItselfAgainstTheAimFromTheHero) {
    // The touch starts 200 px straight above the hero's centre (aim: up), then drags right.
    const struct {
        float dragPixels;
        float dragWeight;  // < 0: the aim stays as the touch set it
    } cases[] = {{19, -1}, {20, 0}, {60, 0.5f}, {100, 1}, {300, 1}};
    // The weights fit (pixels - 20) / 80, held at 1 from 100 px on: 60 px gives 40 / 80 = 0.5.
    // Below 20 px the drag is ignored altogether.
    for (const auto& c : cases) {
        // A new world for each case, because smoothing starts from the previous aim and would
        // carry one case into the next.
        HeroWorld world;
        Hero& hero = world.SpawnHero({0, 0, 0});
        const glm::vec2 start = world.OnScreen(world.Centre()) + glm::vec2(0, 200);
        world.Down(start);
        ASSERT_TRUE(hero.IsSelectingDirection());
        const glm::vec3 up = hero.SelectedDirection();
        ExpectNear(up, {0, 1, 0}, 1e-5f, "the touch aims from the hero toward the finger");

        world.MoveTo(start + glm::vec2(c.dragPixels, 0));
        const glm::vec3 towardFinger = Unit(c.dragPixels, 200);  // from the hero's centre
        const glm::vec3 alongDrag{1, 0, 0};
        glm::vec3 expected = up;
        if (c.dragWeight == 0) expected = Smoothed(up, towardFinger);
        // Both vectors have length 1, so their sum points the same way as an even mix. For 60 px,
        // (0.287, 0.958) and (1, 0) give (0.802, 0.597); nine tenths of the way there from
        // straight up, normalized, is about (0.750, 0.662).
        if (c.dragWeight == 0.5f) expected = Smoothed(up, glm::normalize(towardFinger + alongDrag));  // the bisector
        if (c.dragWeight == 1) expected = Smoothed(up, alongDrag);
        ExpectNear(hero.SelectedDirection(), expected, 1e-4f, std::to_string(c.dragPixels) + " px");

        // The arrow stands on the circle around the centre, pointing along the aim.
        engine::GameObject* arrow = world.Arrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->ActiveSelf());
        ExpectNear(arrow->GetTransform().Position(), world.Centre() + expected * 1.5f, 1e-4f, "arrow position");
        ExpectNear(arrow->GetTransform().Up(), expected, 1e-4f, "arrow points along the aim");
    }
}

TEST(HeroAiming, HoldingStillForATenthOfARealSecondSlowsTheWorldUntilRelease) {
    HeroWorld world;
    Hero& hero = world.SpawnHero({0, 0, 0});
    world.app->StepFrames(1, 1.0 / 64);  // frames of 1/64 s keep the real clock exact
    const glm::vec2 touch = world.OnScreen(world.Centre()) + glm::vec2(300, 0);
    world.input->PointerDown(touch);
    // The first of these frames only sees the touch begin, so seven frames make 6/64 = 0.094 s of
    // holding. The eighth makes 7/64 = 0.109 s and crosses the 0.1 s limit.
    world.app->StepFrames(7, 1.0 / 64);  // 6/64 s held
    EXPECT_TRUE(world.slowMotion->ActiveEffects().empty()) << "not before 0.1 s";
    world.app->StepFrames(1, 1.0 / 64);  // 7/64 s held
    ASSERT_EQ(world.slowMotion->ActiveEffects().size(), 1u);
    const auto& aiming = world.slowMotion->ActiveEffects().front();
    EXPECT_EQ(aiming.id, "DirectionSelect");
    EXPECT_TRUE(aiming.isPersistent);
    EXPECT_EQ(aiming.priority, 2);
    // The effect is listed one frame before the time scale is checked, which gives the manager a
    // frame to apply it.
    world.app->StepFrames(1, 1.0 / 64);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    // These frames are one second on the real clock but only about 0.2 s of game time, so the
    // effect must not end by itself on either clock.
    world.app->StepFrames(64, 1.0 / 64);  // a whole real second later it still holds
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);

    world.input->PointerUp(touch);
    world.app->StepFrames(2, 1.0 / 64);
    EXPECT_TRUE(world.slowMotion->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(hero.IsMoving()) << "the release launched the hero";
    EXPECT_FALSE(world.Arrow()->ActiveSelf());
}

TEST(HeroAiming, ARepelledHeroAimsWithoutSlowingTheWorld) {
    HeroWorld world;
    Hero& hero = world.SpawnHero({0, 0, 0});
    hero.GetRepelledByShield({-1, 0, 0});  // nothing in the way: a long repel flight
    ASSERT_TRUE(hero.IsMoving());
    world.Down(world.OnScreen(world.Centre()) + glm::vec2(0, 300));
    // Five times the hold that slows the world for a standing hero, so the missing effect is not a
    // matter of too short a wait.
    world.StepSeconds(0.5);
    EXPECT_TRUE(hero.IsSelectingDirection());
    EXPECT_TRUE(world.Arrow()->ActiveSelf());
    EXPECT_TRUE(world.slowMotion->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(HeroAiming, ATouchThatBeginsOnTheUiNeverLaunches) {
    HeroWorld world;
    world.app->AddSystem<engine::UiSystem>();
    auto& canvasRect = engine::RectTransform::Create(world.Scene(), "Canvas", nullptr);
    canvasRect.GetGameObject().AddComponent<engine::Canvas>();
    world.Scene().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& button = engine::RectTransform::Create(world.Scene(), "PauseButton", &canvasRect);
    // The anchored position counts from the middle of the canvas, so half the screen is taken off
    // to put the button at pixel (900, 1700), where the touch goes down.
    button.SetAnchoredPosition(glm::vec2(900, 1700) - engine::Canvas::ScreenSize() * 0.5f);
    button.SetSizeDelta({200, 200});
    button.GetGameObject().AddComponent<engine::Image>();
    Hero& hero = world.SpawnHero({0, 0, 0});

    world.Down({900, 1700});
    world.MoveTo({300, 300});
    // The release lands far from the button, so it is the place where the gesture began that rules
    // out the launch.
    world.Up({300, 300});
    world.Step(5);
    EXPECT_FALSE(hero.IsMoving());
    EXPECT_FALSE(world.Arrow()->ActiveSelf());
    ExpectNear(world.Position(), {0, 0, 0}, 1e-6f);

    // The same gesture begun off the button launches.
    world.Down({300, 1700});
    world.Up({300, 1700});
    EXPECT_TRUE(hero.IsMoving());
}

TEST(HeroAiming, LosingControlWhileAimingCancelsTheComingRelease) {
    HeroWorld world;
    Hero& hero = world.SpawnHero({0, 0, 0});
    const glm::vec2 touch = world.OnScreen(world.Centre()) + glm::vec2(300, 300);
    world.Down(touch);
    world.StepSeconds(0.2);
    // Makes sure the hold has already slowed time, or the empty list after the block would prove
    // nothing.
    ASSERT_FALSE(world.slowMotion->ActiveEffects().empty());
    world.gate->AddBlock(PlayerControlAggregator::Block_GameOver);
    // The block is lifted at once, so the hero has control again when the finger goes up. What
    // stops the launch is the cancelled aim and not a block still in force.
    world.gate->RemoveBlock(PlayerControlAggregator::Block_GameOver);
    EXPECT_FALSE(world.Arrow()->ActiveSelf());
    EXPECT_TRUE(world.slowMotion->ActiveEffects().empty());
    world.Up(touch);
    world.Step(3);
    EXPECT_FALSE(hero.IsMoving());
}

TEST(HeroAiming, ATapLaunchesTowardThePointAndNotFromTheHerosOwnCentre) {
    HeroWorld world;
    Hero& hero = world.SpawnHero({0, 0, 0});
    const glm::vec2 centre = world.OnScreen(world.Centre());
    world.Down(centre);
    world.Up(centre);
    // A tap on the centre has no offset and so no direction to launch in.
    EXPECT_FALSE(hero.IsMoving());

    world.Down(centre + glm::vec2(-300, 0));
    world.Up(centre + glm::vec2(-300, 0));
    ASSERT_TRUE(hero.IsMoving());
    ExpectNear(hero.MoveDirection(), {-1, 0, 0}, 1e-5f);
    ExpectNear(world.heroObject->GetTransform().Forward(), {-1, 0, 0}, 1e-5f, "it turned to face left");
}

// While a touch aims, the hand on the aimed side points along the aim, whatever the figure's clip;
// released, the arm goes back to what the flight's clip gives it.
TEST(HeroAiming, TheHandOnTheAimedSidePointsAlongTheAim) {
    HeroWorld world;
    // The floor's top is at y = 0, under the hero's feet, so it stands idle instead of falling.
    world.Box("Floor", {0, -0.5f, 0}, {20, 1, 2});
    world.SpawnHero({0, 0, 0});
    world.Step(20);  // standing idle
    engine::Transform& left = *world.heroObject->GetTransform().Find("Model/ArmLeft");
    engine::Transform& right = *world.heroObject->GetTransform().Find("Model/ArmRight");
    const glm::vec2 touch = world.OnScreen(world.Centre()) + glm::vec2(-200, 200);  // up and to the left
    world.Down(touch);
    // An arm's local -y runs toward the hand. Turned into world space it must match the touch
    // offset of (-200, 200), that is (-1, 1) normalized.
    const glm::vec3 along = left.Rotation() * glm::vec3(0, -1, 0);
    ExpectNear(along, glm::normalize(glm::vec3(-1, 1, 0)), 1e-4f, "the left hand aims");
    // A dot product above 0.9 allows about 26 degrees from straight down, which leaves room for
    // the idle clip's sway.
    EXPECT_GT(glm::dot(right.Rotation() * glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)), 0.9f) << "the other arm hangs";
    world.Up(touch);  // the flight's clip takes the arm back
    world.Step();
    // Below 0.9 the arm is more than about 26 degrees off the old aim, so the clip has it again.
    EXPECT_LT(glm::dot(left.Rotation() * glm::vec3(0, -1, 0), glm::normalize(glm::vec3(-1, 1, 0))), 0.9f);
}

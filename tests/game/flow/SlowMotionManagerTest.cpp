/*
 * Drives the slow-motion manager frame by frame and reads the result from the engine's global time
 * scale and fixed step. Effects are claims with a scale, a priority and, for strikes, a duration.
 * Adding or removing one changes the list at once, but the time scale follows at the next frame
 * update. Restoring the original time and pausing the application are the exceptions, acting
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "flow/SlowMotionManager.h"
#include "support/SceneFixture.h"

using Tarrowin::Managers::SlowMotionManager;
using engine::Time;

namespace {

constexpr float kNormalStep = Time::kDefaultFixedDeltaTime;

// "Attack_" and eight lower-case hexadecimal digits.
bool IsAttackId(const std::string& id) {
    // The prefix has 7 characters, so 7 + 8 digits make 15, and the digit scan starts at index 7.
    if (id.size() != 15 || id.rfind("Attack_", 0) != 0) return false;
    return id.find_first_not_of("0123456789abcdef", 7) == std::string::npos;
}

// Frames of 1/64 s keep the real clock exact.
struct SlowMotionFixture : testsupport::SceneFixture {
    // 1/64 is a power of two, so sums of frames carry no rounding error and a test can place an
    // expiry between two given frames.
    SlowMotionFixture() : SceneFixture(1.0 / 64) {}
    SlowMotionManager& manager = scene().CreateGameObject("SlowMotionManager").AddComponent<SlowMotionManager>();
};

}  // namespace

TEST_F(SlowMotionFixture, TheHighestPriorityRulesAndTheEarliestAmongEquals) {
    const struct {
        const char* name;
        std::vector<std::pair<float, int>> effects;  // (time scale, priority), in order of addition
        float applied;
    } cases[] = {
        {"a higher priority added later", {{0.5f, 1}, {0.2f, 2}}, 0.2f},
        {"a lower priority added later", {{0.3f, 3}, {0.5f, 1}}, 0.3f},
        {"equal priorities, 0.2 first", {{0.2f, 1}, {0.5f, 1}}, 0.2f},
        {"equal priorities, 0.5 first", {{0.5f, 1}, {0.2f, 1}}, 0.5f},
    };
    for (const auto& c : cases) {
        // Removal reaches the time scale with the next frame, so a frame must pass before the next
        // case. Without it the check for a scale of 1 would still see the scale of the case
        // before.
        manager.RemoveAllSlowMotionEffects();
        Frames(1);
        for (auto [scale, priority] : c.effects) manager.ApplyAttackSlowMotion(10, scale, priority);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.name << ": nothing changes before the frame update";
        Frames(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.applied) << c.name;
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kNormalStep * c.applied) << c.name << ": the physics step shrinks along";
    }
}

TEST_F(SlowMotionFixture, EffectsAreNamedAndRemovedByTheirIds) {
    const std::string a = manager.ApplyAttackSlowMotion(10, 0.5f, 1);
    const std::string b = manager.ApplyAttackSlowMotion(10, 0.5f, 1);
    EXPECT_TRUE(IsAttackId(a)) << a;
    EXPECT_TRUE(IsAttackId(b)) << b;
    EXPECT_NE(a, b);

    // The aiming claim exists once, however often it is made.
    EXPECT_EQ(manager.ApplyDirectionSelectSlowMotion(0.3f, 2), "DirectionSelect");
    EXPECT_EQ(manager.ApplyDirectionSelectSlowMotion(0.2f, 2), "DirectionSelect");
    // Two strikes and a single aiming claim. The second aiming call changed the existing claim
    // from 0.3 to 0.2, and its priority 2 outranks the strikes' 1.
    ASSERT_EQ(manager.ActiveEffects().size(), 3u);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);

    manager.RemoveSlowMotionEffect("DirectionSelect");
    manager.RemoveSlowMotionEffect(a);
    manager.RemoveSlowMotionEffect("Attack_");  // only exact ids match
    ASSERT_EQ(manager.ActiveEffects().size(), 1u);
    EXPECT_EQ(manager.ActiveEffects()[0].id, b);
}

TEST_F(SlowMotionFixture, AStrikeRulesOnceAimingEndsAndLastsItsDurationInRealTime) {
    Frames(1);
    manager.ApplyDirectionSelectSlowMotion(0.2f, 2);
    manager.ApplyAttackSlowMotion(0.8f, 0.5f, 1);
    Frames(1);  // 1/64 s of the strike's 0.8
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f) << "aiming outranks the strike";
    manager.RemoveSlowMotionEffect("DirectionSelect");
    // With the frame above this makes 51 frames, 0.797 s, just short of 0.8. The 52nd reaches
    // 0.8125 s and ends the strike. Its life also ran while aiming outranked it.
    Frames(50);  // 51/64 s: slow motion does not stretch its life
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    Frames(1);  // 52/64 s
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Compared exactly, unlike the slowed steps, so a normal step recomputed with a rounding error
    // would fail here.
    EXPECT_EQ(Time::FixedDeltaTime(), kNormalStep) << "the normal step back exactly";
    EXPECT_TRUE(manager.ActiveEffects().empty());
}

TEST_F(SlowMotionFixture, AnEffectOfNoDurationIsNeverApplied) {
    Frames(1);
    // Priority 5 would win over anything else in this file, so a scale of 1 shows that the effect
    // expired before it was applied.
    manager.ApplyAttackSlowMotion(0, 0.2f, 5);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(manager.ActiveEffects().empty());
}

TEST_F(SlowMotionFixture, PausingAndRestoringEndSlowMotionAtOnceRemovingAllAtTheNextFrame) {
    manager.ApplyAttackSlowMotion(10, 0.2f, 1);
    Frames(1);
    manager.RemoveAllSlowMotionEffects();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    manager.ApplyAttackSlowMotion(10, 0.2f, 1);
    Frames(1);
    // No frame runs between this call and the checks, so the scale and the step must both be back
    // when it returns.
    manager.RestoreOriginalTime();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), kNormalStep);

    manager.ApplyDirectionSelectSlowMotion(0.2f, 2);
    Frames(1);
    app.GetScene().SendApplicationPause(true);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(manager.ActiveEffects().empty()) << "pausing forgets every effect";
    // Resuming must not bring the forgotten effect back, neither at once nor in the frame that
    // follows.
    app.GetScene().SendApplicationPause(false);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

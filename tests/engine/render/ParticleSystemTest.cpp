/*
 * Checks the life of a particle system by stepping an application in fixed frames: bursts,
 * emission over time, stopping, clearing and the reach into children. Particles appear only when
 * the application steps, so counts are read after a step. Emitting and playing are separate
 * states, since particles outlive the emission.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {
// A power of two, so frame times add up without rounding and 32 frames are exactly 0.5 s.
constexpr double kFrame = 1.0 / 64;

// The system is already playing when its duration and burst are set, but no frame has run yet, so
// the first step uses these values.
ParticleSystem& MakeBurst(Application& app, const char* name, Transform* parent = nullptr) {
    GameObject& go = app.GetScene().CreateGameObject(name, parent);
    auto& ps = go.AddComponent<ParticleSystem>();  // plays on awake
    ps.SetDuration(0.5f);
    ps.SetBurstCount(10);
    return ps;
}
}  // namespace

TEST(ParticleSystem, BurstPlaysForItsDurationAndParticlesDie) {
    testsupport::TestApplication app;
    ParticleSystem& ps = MakeBurst(app, "Hit");
    EXPECT_TRUE(ps.IsPlaying());
    app.Step(kFrame);
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_TRUE(ps.IsEmitting());
    // 33 frames have now run, about 0.516 s; the next 16 bring it to about 0.766 s, past the
    // particles' lifetime.
    app.StepSeconds(0.5, kFrame);  // the cycle is over; particles (0.6 s) still fly
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    app.StepSeconds(0.25, kFrame);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
}

TEST(ParticleSystem, StopAndPlayInOneFrameGivesOneBurst) {
    testsupport::TestApplication app;
    ParticleSystem& ps = MakeBurst(app, "Hit");
    ps.Stop();
    ps.Play();
    app.Step(kFrame);
    // The restart before any step must not queue a second burst, which would give 20.
    EXPECT_EQ(ps.ParticleCount(), 10);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());
}

TEST(ParticleSystem, PlayAndStopReachChildrenIncludingInactiveOnes) {
    testsupport::TestApplication app;
    ParticleSystem& root = MakeBurst(app, "Effect");
    ParticleSystem& child = MakeBurst(app, "Sparks", &root.GetTransform());
    root.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.IsStopped());
    // Made inactive after it stopped, so the following Play has to find it through the hierarchy
    // regardless of its active state.
    child.GetGameObject().SetActive(false);
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    root.Stop();
    EXPECT_FALSE(child.IsPlaying());
}

TEST(ParticleSystem, LoopingEmitsEachCycleAndOverTime) {
    testsupport::TestApplication app;
    ParticleSystem& ps = MakeBurst(app, "Smoke");
    // Clears the run begun on awake, so that the new settings start with a fresh cycle and no
    // particles.
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.SetLoop(true);
    ps.SetBurstCount(4);
    ps.SetRateOverTime(32.0f);  // one every two frames
    ps.Play();
    app.StepFrames(32, kFrame);  // exactly one 0.5 s cycle: 4 + 16, then the next cycle's burst
    // Nothing has died yet, as the 0.6 s lifetime is longer than the 0.5 s that have passed.
    EXPECT_EQ(ps.ParticleCount(), 4 + 16 + 4);
    EXPECT_TRUE(ps.IsEmitting());
}

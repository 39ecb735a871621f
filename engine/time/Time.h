#pragma once
#include <cstdint>

namespace engine {

// Game time as components read it. The application advances it once a frame from its clock;
// tests drive it with exact frame lengths.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 0.3333333f;

    // Scaled seconds of this frame (the physics step's length inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled game time since start (the physics clock inside FixedUpdate).
    static float TimeSinceStart();
    static double TimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup();
    // Wall-clock seconds since the process started, whatever clock drives the frames.
    static double ProcessSeconds();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Real seconds one physics step stands for at the current time scale.
    static float FixedUnscaledDeltaTime();
    static double FixedTime();
    static std::uint64_t FrameCount();
    static std::uint64_t FixedStepCount();
    static bool InFixedStep();

    // Used by the application's frame loop.
    static void Reset();
    static void BeginFrame(double realSeconds);          // advances frame time by a real delta
    static bool TakeFixedStep();                          // true while a physics step is due
    static void EndFixedSteps();
    static void SetRealtime(double seconds);
};

}  // namespace engine

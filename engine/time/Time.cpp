/*
 * Keeps the one clock behind all time queries. Each frame, BeginFrame first moves the frame times
 * on; TakeFixedStep is then called until it returns false, and each true result moves the physics
 * clock one step toward the frame time. While a step is in progress, the delta and scaled time
 * getters answer with physics values, so the same component code works in both phases.
 * EndFixedSteps leaves that mode without asking for another step.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

Clock clock;
const auto processStart = std::chrono::steady_clock::now();

}  // namespace

float Time::DeltaTime() { return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime; }
float Time::UnscaledDeltaTime() { return clock.inFixedStep ? FixedUnscaledDeltaTime() : clock.unscaledDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(TimeAsDouble()); }
double Time::TimeAsDouble() { return clock.inFixedStep ? clock.fixedTime : clock.time; }
// Unlike the scaled time, this reads the same inside a fixed step as outside it.
float Time::UnscaledTime() { return static_cast<float>(clock.unscaledTime); }
double Time::UnscaledTimeAsDouble() { return clock.unscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(clock.realtime); }

double Time::ProcessSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}
float Time::TimeScale() { return clock.timeScale; }
void Time::SetTimeScale(float scale) { clock.timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return clock.fixedDeltaTime; }
// The lower limit keeps the step above zero; with a zero step, TakeFixedStep would go on returning
// true without the physics clock moving.
void Time::SetFixedDeltaTime(float seconds) { clock.fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::FixedUnscaledDeltaTime() {
    // At half speed a 0.02 s step stands for 0.04 real seconds. At scale 0 the plain step length
    // is returned, to avoid dividing by zero.
    return clock.timeScale > 0.0f ? clock.fixedDeltaTime / clock.timeScale : clock.fixedDeltaTime;
}
double Time::FixedTime() { return clock.fixedTime; }
std::uint64_t Time::FrameCount() { return clock.frameCount; }
std::uint64_t Time::FixedStepCount() { return clock.fixedStepCount; }
bool Time::InFixedStep() { return clock.inFixedStep; }

// Also puts the time scale and the step length back to their defaults. ProcessSeconds is
// unaffected, as its start lies outside the clock.
void Time::Reset() { clock = Clock{}; }

void Time::SetRealtime(double seconds) { clock.realtime = seconds; }

void Time::BeginFrame(double realSeconds) {
    // A long hitch must not fling objects across the level: cap the frame like the usual engines.
    const double capped = std::clamp(realSeconds, 0.0, static_cast<double>(kMaximumDeltaTime));
    // Real time takes the whole delta and the other clocks the capped one. After a 2 s hitch at
    // scale 0.5, realtime gains 2, unscaledTime about 0.333 and time about 0.167.
    clock.realtime += std::max(0.0, realSeconds);
    clock.unscaledDeltaTime = static_cast<float>(capped);
    clock.unscaledTime += capped;
    clock.deltaTime = static_cast<float>(capped * clock.timeScale);
    clock.time += capped * clock.timeScale;
    ++clock.frameCount;
}

bool Time::TakeFixedStep() {
    // Steps are whole; the remainder carries into the next frame. The small tolerance keeps a
    // 60 fps frame from drifting a step late through rounding.
    if (clock.fixedTime + clock.fixedDeltaTime > clock.time + 1e-9) {
        clock.inFixedStep = false;
        return false;
    }
    // The clock moves before the step runs, so code in the step sees the time at its end. With
    // 0.02 s steps and frames of 1/60 s, the first frame takes no step and the second takes one,
    // leaving about 0.013 s over.
    clock.fixedTime += clock.fixedDeltaTime;
    ++clock.fixedStepCount;
    clock.inFixedStep = true;
    return true;
}

void Time::EndFixedSteps() { clock.inFixedStep = false; }

}  // namespace engine

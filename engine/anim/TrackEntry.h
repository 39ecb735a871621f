#pragma once
#include <cmath>
#include <string>

namespace engine {

// One animation set or queued on a track of a skeletal player.
class TrackEntry {
public:
    const std::string& AnimationName() const { return animationName; }
    float Duration() const { return duration; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }
    // Seconds since it started; the animation's own time wraps when looping and stops at the end otherwise.
    float TrackTime() const { return trackTime; }
    float AnimationTime() const {
        if (duration <= 0.0f) return 0.0f;
        return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
    }
    // A one-shot animation that has reached its end.
    bool IsComplete() const { return !loop && trackTime >= duration; }
    // A queued entry starts once the one before it has played this long.
    float Delay() const { return delay; }

private:
    friend class SkeletonAnimationState;
    std::string animationName;
    float duration = 0.0f;
    bool loop = false;
    float timeScale = 1.0f;
    float trackTime = 0.0f;
    float delay = 0.0f;
};

}  // namespace engine

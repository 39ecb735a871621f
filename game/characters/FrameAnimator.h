#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Components {

// A flip-book of sprites for small animated level decorations, looping or bouncing back and
// forth; instances may each run at their own speed and start so that a row of them is not in step.
class FrameAnimator : public engine::Component {
public:
    enum class PlaybackMode { Loop = 0, PingPong = 1 };

    void Play(bool resetToFirstFrame = true);
    void Stop(bool resetToFirstFrame = false);
    void SetFrame(int index);
    int GetFrameCount() const { return static_cast<int>(spriteFrames.size()); }
    int CurrentFrameIndex() const { return currentFrameIndex; }
    bool IsPlaying() const { return isPlaying; }
    float EffectiveFps() const { return effectiveFps; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int RandomFrameIndex() const;
    void Step();

    std::vector<std::shared_ptr<engine::Sprite>> spriteFrames;
    float framesPerSecond = 12.0f;
    bool loop = true;
    PlaybackMode playbackMode = PlaybackMode::Loop;
    bool playOnEnable = true;
    bool randomStartFrame = false;
    bool randomizeFpsPerInstance = true;
    float randomFpsMin = 10.0f;
    float randomFpsMax = 16.0f;
    bool randomStartDelay = false;
    float startDelayMin = 0.0f;
    float startDelayMax = 0.25f;
    engine::Ref<engine::SpriteRenderer> cachedSpriteRenderer;
    int currentFrameIndex = 0;
    float accumulatedTime = 0.0f;
    bool isPlaying = false;
    float effectiveFps = 12.0f;
    int frameDirection = 1;
    bool pendingDelayedPlay = false;
    float startDelayTimer = 0.0f;
};

}  // namespace Tarrowin::Components

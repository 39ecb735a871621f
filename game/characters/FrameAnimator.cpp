/*
 * Steps a sprite renderer through a list of sprites at a rate chosen when the component is
 * enabled. OnEnable picks the rate and starts playback at once or arms a delay that Update counts
 * down. Update then turns elapsed time into whole steps, Step picks the next index for the
 * playback mode, and SetFrame clamps it and shows the sprite.
 */
#include "characters/FrameAnimator.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace Tarrowin::Components {
namespace {

// Keeps the frame time finite: at this floor one frame lasts 1 / 0.01 = 100 seconds.
constexpr float kMinFps = 0.01f;

}  // namespace

void FrameAnimator::Awake() { cachedSpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void FrameAnimator::OnEnable() {
    // Chosen again on each enable. A range whose maximum is not positive or lies below its minimum
    // is ignored in favour of framesPerSecond.
    if (randomizeFpsPerInstance && randomFpsMax > 0.0f && randomFpsMax >= randomFpsMin)
        effectiveFps = engine::Random::Range(std::max(randomFpsMin, kMinFps), std::max(randomFpsMax, kMinFps));
    else
        effectiveFps = std::max(framesPerSecond, kMinFps);
    if (!playOnEnable) return;
    // The delay also needs a positive, ordered range. A draw of exactly 0 falls through and plays
    // at once.
    if (randomStartDelay && startDelayMax > 0.0f && startDelayMax >= startDelayMin) {
        const float delay = engine::Random::Range(std::max(startDelayMin, 0.0f), std::max(startDelayMax, 0.0f));
        if (delay > 0.0f) {
            pendingDelayedPlay = true;
            startDelayTimer = delay;
            return;
        }
    }
    Play(!randomStartFrame);
}

void FrameAnimator::OnDisable() { isPlaying = false; }

int FrameAnimator::RandomFrameIndex() const {
    // With fewer than two frames there is nothing to choose, and 0 is returned without a draw.
    return GetFrameCount() >= 2 ? engine::Random::Range(0, GetFrameCount()) : 0;
}

void FrameAnimator::Play(bool resetToFirstFrame) {
    // With false the current frame stays on show and playback goes on from it.
    if (resetToFirstFrame) SetFrame(randomStartFrame ? RandomFrameIndex() : 0);
    frameDirection = 1;
    isPlaying = true;
}

void FrameAnimator::Stop(bool resetToFirstFrame) {
    isPlaying = false;
    if (resetToFirstFrame) SetFrame(0);
}

void FrameAnimator::SetFrame(int index) {
    const int count = GetFrameCount();
    // Out-of-range requests are clamped: with 5 frames, 9 becomes 4 and -1 becomes 0. An empty
    // list gives index 0 and leaves the renderer alone.
    currentFrameIndex = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (count == 0) return;
    const auto& sprite = spriteFrames[static_cast<std::size_t>(currentFrameIndex)];
    // A null entry still moves the index but leaves the previous sprite visible.
    if (engine::SpriteRenderer* renderer = cachedSpriteRenderer.Get(); renderer && sprite) renderer->SetSprite(sprite);
}

void FrameAnimator::Update() {
    if (pendingDelayedPlay) {
        startDelayTimer -= engine::Time::DeltaTime();
        if (startDelayTimer <= 0.0f) {
            pendingDelayedPlay = false;
            Play(!randomStartFrame);
        }
        // The countdown uses up the whole frame, so stepping starts in the next Update even when
        // the delay has just ended.
        return;
    }
    if (!isPlaying || GetFrameCount() < 2 || effectiveFps <= 0.0f) return;
    accumulatedTime += engine::Time::DeltaTime();
    const float frameSeconds = 1.0f / effectiveFps;
    // A long frame can take several steps: at 10 fps, 0.25 seconds makes two and carries 0.05
    // over. isPlaying is tested each time because Step can clear it.
    while (isPlaying && accumulatedTime >= frameSeconds) {
        accumulatedTime -= frameSeconds;
        Step();
    }
}

void FrameAnimator::Step() {
    const int last = GetFrameCount() - 1;
    int next = currentFrameIndex + frameDirection;
    if (next < 0 || next > last) {
        if (playbackMode == PlaybackMode::PingPong) {
            const int oldDirection = frameDirection;
            frameDirection = -frameDirection;
            // Turns back without showing the end frame twice: with 4 frames, going forward from 3
            // gives direction -1 and index 2.
            next = std::clamp(currentFrameIndex - oldDirection, 0, last);
            if (!loop && (next == 0 || next == last)) isPlaying = false;
        } else if (loop) {
            next = frameDirection > 0 ? 0 : last;
        } else {
            // A Loop-mode run with loop off holds its end frame and stops.
            next = std::clamp(next, 0, last);
            isPlaying = false;
        }
    }
    SetFrame(next);
}

void FrameAnimator::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<PlaybackMode>("Tarrowin::Components::FrameAnimator::PlaybackMode",
                                        {{"Loop", PlaybackMode::Loop}, {"PingPong", PlaybackMode::PingPong}});
    registry.Register<FrameAnimator>("Tarrowin::Components::FrameAnimator")
        .Field("spriteFrames", &FrameAnimator::spriteFrames)
        .Field("framesPerSecond", &FrameAnimator::framesPerSecond)
        .Field("loop", &FrameAnimator::loop)
        .Field("playbackMode", &FrameAnimator::playbackMode)
        .Field("playOnEnable", &FrameAnimator::playOnEnable)
        .Field("randomStartFrame", &FrameAnimator::randomStartFrame)
        .Field("randomizeFpsPerInstance", &FrameAnimator::randomizeFpsPerInstance)
        .Field("randomFpsMin", &FrameAnimator::randomFpsMin)
        .Field("randomFpsMax", &FrameAnimator::randomFpsMax)
        .Field("randomStartDelay", &FrameAnimator::randomStartDelay)
        .Field("startDelayMin", &FrameAnimator::startDelayMin)
        .Field("startDelayMax", &FrameAnimator::startDelayMax);
}

}  // namespace Tarrowin::Components

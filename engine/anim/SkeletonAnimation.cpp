/*
 * Plays named animations on an object by changing its sprite, tint and local transform. Awake
 * records the rest pose, hands the data to the track state and starts the configured animation.
 * Each Advance then moves the track clocks first and draws from them second, so the picture
 * matches the new time. Other tracks advance too, but only track 0 is drawn.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SkeletonAnimation::Awake() {
    restPosition = GetTransform().LocalPosition();
    restRotation = GetTransform().LocalRotation();
    restScale = GetTransform().LocalScale();
    // Data set before this point wins over the path, and the state must receive it before
    // SetAnimation, which looks the name up there.
    if (!data && !skeletonDataPath.empty()) data = SkeletonData::Load(skeletonDataPath);
    state.SetData(data);
    if (!animationName.empty() && data) state.SetAnimation(0, animationName, loop);
    ShowSprite();
}

// A renderer that already has a sprite keeps it; the data's picture only fills an empty one.
void SkeletonAnimation::ShowSprite() {
    if (!data || data->Sprite().empty()) return;
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer) renderer = &GetGameObject().AddComponent<SpriteRenderer>();
    if (!renderer->GetSprite()) renderer->SetSprite(Sprite::Load(data->Sprite()));
}

void SkeletonAnimation::SetSkeletonData(const std::string& path) {
    skeletonDataPath = path;
    SetSkeletonData(path.empty() ? nullptr : SkeletonData::Load(path));
}

// Playing entries carry names and durations from the old data, so all tracks are emptied. Nothing
// restarts here: track 0 stays empty until an animation is set again.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> value) {
    data = std::move(value);
    state.ClearTracks();
    state.SetData(data);
    if (GetGameObject().ActiveInHierarchy()) ShowSprite();
}

// Reads the playing entry rather than the animationName field, so it follows queued animations as
// they take over.
std::string SkeletonAnimation::AnimationName() const {
    auto current = const_cast<SkeletonAnimationState&>(state).GetCurrent(0);
    return current ? current->AnimationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& animation) {
    animationName = animation;
    if (animation.empty()) state.ClearTrack(0);
    else state.SetAnimation(0, animation, loop);
}

const std::string& SkeletonAnimation::Sprite() const {
    static const std::string none;
    return data ? data->Sprite() : none;
}

void SkeletonAnimation::Advance(float deltaTime) {
    state.Update(deltaTime * timeScale);
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    const auto current = state.GetCurrent(0);
    const SkeletonData::Animation* animation = current && data ? data->FindAnimation(current->AnimationName()) : nullptr;
    if (!animation) return;
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer && !animation->frames.empty()) {
        const float phase = current->Duration() > 0.0f ? current->AnimationTime() / current->Duration() : 0.0f;
        const std::size_t count = animation->frames.size();
        // With 4 frames, phase 0.5 gives index 2; phase 1 would give 4, which the min holds at 3.
        const std::size_t index = std::min(count - 1, static_cast<std::size_t>(phase * static_cast<float>(count)));
        if (animation->frames[index] != shownFrame) {
            shownFrame = animation->frames[index];
            renderer->SetSprite(Sprite::Load(shownFrame));
        }
    }
    if (renderer && animation->hasColor)
        renderer->SetColor(Color(animation->color[0], animation->color[1], animation->color[2], animation->color[3]));
    if (!animation->Moves()) {
        // The rest pose is put back once, on leaving a moving animation; later still frames leave
        // the transform alone.
        if (posed) {
            GetTransform().SetLocalPosition(restPosition);
            GetTransform().SetLocalRotation(restRotation);
            GetTransform().SetLocalScale(restScale);
            posed = false;
        }
        return;
    }
    posed = true;
    const float duration = current->Duration();
    // One full sine per duration: a quarter through, wave is 1, so a pulse of 0.1 scales the
    // object to 1.1 times its rest size. Offsets start from the rest pose, not the current one, so
    // they never add up over frames.
    const float wave = duration > 0.0f ? std::sin(current->AnimationTime() / duration * 2.0f * glm::pi<float>()) : 0.0f;
    GetTransform().SetLocalPosition(restPosition + glm::vec3(0.0f, animation->bob * wave, 0.0f));
    GetTransform().SetLocalRotation(restRotation * glm::angleAxis(glm::radians(animation->sway * wave), glm::vec3(0, 0, 1)));
    GetTransform().SetLocalScale(restScale * (1.0f + animation->pulse * wave));
}

void SkeletonAnimation::Register(TypeRegistry& registry) {
    registry.Register<SkeletonAnimation>("engine::SkeletonAnimation")
        .Field("skeletonData", &SkeletonAnimation::skeletonDataPath)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
}

}  // namespace engine

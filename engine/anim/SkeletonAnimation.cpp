#include "engine/anim/SkeletonAnimation.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SkeletonAnimation::Awake() {
    if (!data && !skeletonDataPath.empty()) data = SkeletonData::Load(skeletonDataPath);
    state.SetData(data);
    if (!animationName.empty() && data) state.SetAnimation(0, animationName, loop);
    ShowSprite();
}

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

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> value) {
    data = std::move(value);
    state.ClearTracks();
    state.SetData(data);
    if (GetGameObject().ActiveInHierarchy()) ShowSprite();
}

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

void SkeletonAnimation::Advance(float deltaTime) { state.Update(deltaTime * timeScale); }

void SkeletonAnimation::Register(TypeRegistry& registry) {
    registry.Register<SkeletonAnimation>("engine::SkeletonAnimation")
        .Field("skeletonData", &SkeletonAnimation::skeletonDataPath)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
}

}  // namespace engine

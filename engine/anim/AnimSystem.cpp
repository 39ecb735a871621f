/*
 * Advances the active scene's animators and skeletons once per frame, walking cached component
 * slots by index, and offers one call that registers both types.
 */
#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

void AnimSystem::AfterUpdate() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    const float dt = Time::DeltaTime();
    const auto& slots = animated.Of(*scene, [](Component& c) {
        return dynamic_cast<Animator*>(&c) || dynamic_cast<SkeletonAnimation*>(&c);
    });
    // By index, and only those there were when the pass began: events may add or remove components.
    const std::size_t count = scene->AllComponents().size();
    for (std::size_t i : slots) {
        // The list may have shrunk during the pass, so its size is read again before each access.
        if (i >= count || i >= scene->AllComponents().size()) break;
        Component* c = scene->AllComponents()[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* animator = dynamic_cast<Animator*>(c)) {
            // Advance may run events that destroy the animator; the Ref then turns false, and it
            // is tested again after ApplyTint.
            Ref<Animator> alive(animator);
            animator->Advance(dt);
            if (alive) animator->ApplyTint();
            if (alive) animator->ApplyCurves();
        }
        else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(c)) skeleton->Advance(dt);
    }
}

void RegisterAnimTypes(TypeRegistry& registry) {
    Animator::Register(registry);
    SkeletonAnimation::Register(registry);
}

}  // namespace engine

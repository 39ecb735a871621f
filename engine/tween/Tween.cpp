/*
 * Implements the Tween handle, whose setters write straight into a shared node and do nothing on
 * an empty handle. The factories build a getter and a setter for one property; Start attaches the
 * target and gives the node to the current TweenSystem. The setters return the handle itself, so
 * calls can be chained.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween Tween::Start(std::shared_ptr<detail::TweenNode> node, Object* target) {
    if (!node) return {};
    Tween tween(std::move(node));
    // The target is set before the node is added, so the system never receives the node without
    // it.
    if (target) tween.SetTarget(target);
    if (TweenSystem* system = TweenSystem::Current()) system->Add(tween.node);
    else Log::Error("[Tween] no tween system is running: the tween will not play");
    return tween;
}

Tween Tween::ScaleTo(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;  // only touched while alive: it is the target
    return To<glm::vec3>([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, end, duration, t);
}

Tween Tween::LocalMoveTo(Transform& transform, const glm::vec3& end, float duration) {
    // The lambdas outlive this call, so they capture the pointer by value. Passing it as the
    // target as well ties the tween to the transform's life.
    Transform* t = &transform;
    return To<glm::vec3>([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration, t);
}

int Tween::KillByTarget(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    // Without a running system nothing can be killed, and the count is 0.
    return system ? system->KillByTarget(target, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (node) node->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (node) {
        node->loops = loops;
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0.
    if (node) node->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (node) node->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (node) node->timeScale = scale > 0.0f ? scale : 0.0f;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (node) {
        node->target.Reset(target);
        // Kept apart from the reference, so that a tween whose target has gone can be told from
        // one that never had a target.
        node->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces any callback set earlier; callbacks do not add up.
    if (node) node->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (node) node->Kill(complete);
}

}  // namespace engine

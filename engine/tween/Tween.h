#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/ValueTweenNode.h"

namespace engine {

class Object;
class Transform;

// A handle to a running tween, in the manner of the usual tween libraries:
//
//     Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f, group)
//         .SetEase(Ease::InQuad).SetDelay(0.1f).OnComplete([] { ... });
//     Tween::ScaleTo(transform, glm::vec3(1.2f), 0.2f).SetLoops(-1, LoopType::Yoyo);
//
// A tween plays at once, on scaled time unless SetUpdate(true), advanced by the TweenSystem
// after Update; one made during the tween pass (in a callback) starts in the next frame. Its
// start value is read when it starts, after its delay. A duration of 0 completes on the first
// update. Settings are read when the tween starts; set them before. A tween with a target dies
// with it, untouched, and can be killed through it. Copies of a handle name the same tween;
// an empty handle does nothing.
class Tween {
public:
    Tween() = default;

    // T is float, glm::vec2, glm::vec3 or glm::vec4 (given by `end`).
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T end, float duration, Object* target = nullptr);
    // The local scale and local position of a transform, which is their target.
    static Tween ScaleTo(Transform& transform, const glm::vec3& end, float duration);
    static Tween LocalMoveTo(Transform& transform, const glm::vec3& end, float duration);

    // Kills every running tween that has `target` as its target, or holds a tween that does;
    // returns how many.
    static int KillByTarget(const Object& target, bool complete = false);

    Tween& SetEase(Ease ease);
    // loops below 0 repeat forever; Yoyo plays every second cycle backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    // The tween's own speed on its clock (scaled or unscaled): 2 plays twice as fast. Unlike
    // the other settings it takes effect from the next frame while the tween plays; below 0 is 0.
    Tween& SetTimeScale(float scale);
    float TimeScale() const { return node ? node->timeScale : 1.0f; }
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete` it first jumps to its end (firing what lies
    // on the way and OnComplete). One that loops forever completes the cycle it is in.
    void Kill(bool complete = false);
    // Playing, or waiting for its delay; false once completed or killed.
    bool IsActive() const { return node && node->IsActive(); }
    bool Valid() const { return node != nullptr; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenNode> tweenNode) : node(std::move(tweenNode)) {}
    static Tween Start(std::shared_ptr<detail::TweenNode> node, Object* target);

    std::shared_ptr<detail::TweenNode> node;

    friend class Sequence;
};

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T end, float duration, Object* target) {
    return Start(std::make_shared<detail::ValueTweenNode<T>>(std::move(getter), std::move(setter), end, duration), target);
}

}  // namespace engine

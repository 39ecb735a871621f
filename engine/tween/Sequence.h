#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, pauses and callbacks, itself a tween (loops, delay, clock, target,
// OnComplete, Kill):
//
//     auto seq = Sequence::Create();
//     seq.Append(fadeIn).Join(grow).AppendInterval(0.3f).AppendCallback([] { ... });
//     seq.SetLoops(-1);
//
// Its tweens follow its clock and are controlled through it. It is built before its first
// update; adding to it later is refused. Completing it early fires the callbacks still ahead.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the same moment as the last thing appended.
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Same(Tween::SetLoops(loops, type)); }
    Sequence& SetDelay(float seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetUpdate(bool unscaledTime) { return Same(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetTimeScale(float scale) { return Same(Tween::SetTimeScale(scale)); }
    Sequence& SetTarget(Object* target) { return Same(Tween::SetTarget(target)); }
    Sequence& OnComplete(std::function<void()> callback) { return Same(Tween::OnComplete(std::move(callback))); }
    // A sequence's timeline runs linearly; ease the tweens in it instead.
    Sequence& SetEase(Ease) = delete;

private:
    Sequence& Same(Tween&) { return *this; }
};

}  // namespace engine

#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

// One tween or sequence as the tween system plays it; game code holds it through a Tween handle.
//
// A node's local time runs from 0 to its full duration: the delay, then `loops` cycles. Seek moves
// it there from where it was, cycle by cycle, so that a sequence passes every callback and child
// in between, in either direction (a yoyo cycle plays its timeline backwards).
class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Settings; they take effect when the tween first moves.
    float delay = 0.0f;
    int loops = 1;  // below 0: forever (inside a sequence: once)
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  // a root's clock; a nested tween follows its sequence
    float timeScale = 1.0f;  // a root's own speed on its clock, read every frame
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    Ref<Object> target;
    bool hasTarget = false;

    TweenNode* parent = nullptr;  // the sequence that holds it
    bool registered = false;      // a root that a TweenSystem plays
    bool killed = false;
    bool completed = false;

    virtual double CycleDuration() const = 0;
    double FullDuration() const;
    bool Started() const { return position >= 0.0; }
    TweenNode& Root();
    const TweenNode& Root() const;
    bool IsActive() const;

    // Root control.
    void Advance(double seconds);
    void Kill(bool complete);

    virtual bool TargetsAlive() const { return !hasTarget || static_cast<bool>(target); }
    virtual bool Touches(const Object& object) const { return hasTarget && target.Get() == &object; }

    // Moves to local time `to` (below 0: before the start). False when the tree died on the way:
    // killed by a callback, or a target found destroyed.
    bool Seek(double to, bool fire);

protected:
    // Moves the playhead within one cycle, from s0 to s1 (cycle seconds, -1 before the start).
    virtual bool Move(double s0, double s1, bool fire) = 0;
    bool Dead() const;
    void TargetLost();

private:
    struct Place {
        long long cycle;
        double playhead;
    };
    int EffectiveLoops() const;
    bool Forward(long long cycle) const { return loopType == LoopType::Restart || cycle % 2 == 0; }
    double Exit(long long cycle) const { return Forward(cycle) ? CycleDuration() : 0.0; }
    Place Locate(double time) const;
    void Drive(double to);

    double position = -1.0;  // local time last sought
    double elapsed = 0.0;    // a root's clock
    bool busy = false;       // inside its own Seek
    bool killPending = false;
    bool completePending = false;
};

}  // namespace detail
}  // namespace engine

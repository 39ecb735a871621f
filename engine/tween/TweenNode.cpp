/*
 * Turns elapsed time into playhead moves for a tween or sequence. Advance runs a root's clock and
 * passes the new time to Drive, which marks the node busy and calls Seek; Seek cuts the span since
 * the last position at cycle boundaries and hands the pieces to the virtual Move. A kill requested
 * from a callback in that span is only noted, and Drive carries it out once Seek has returned.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/Log.h"

namespace engine::detail {

int TweenNode::EffectiveLoops() const {
    // A cycle of no length loops once; a nested tween cannot outlast its sequence.
    if (CycleDuration() <= 0.0) return 1;
    if (loops < 0) return parent ? 1 : -1;
    return std::max(loops, 1);
}

// A delay of 0.5 and three 2-second cycles give 6.5. Endless tweens give infinity, so the cap in
// Advance never holds them back.
double TweenNode::FullDuration() const {
    const int count = EffectiveLoops();
    if (count < 0) return std::numeric_limits<double>::infinity();
    return delay + CycleDuration() * count;
}

TweenNode& TweenNode::Root() {
    TweenNode* node = this;
    while (node->parent) node = node->parent;
    return *node;
}

const TweenNode& TweenNode::Root() const { return const_cast<TweenNode*>(this)->Root(); }

bool TweenNode::IsActive() const {
    const TweenNode& root = Root();
    return root.registered && !root.killed && !root.completed;
}

bool TweenNode::Dead() const {
    // A completion asked for by a callback lets the step finish first; completing runs the rest.
    const TweenNode& root = Root();
    return root.killed || (root.killPending && !root.completePending);
}

void TweenNode::TargetLost() { Root().killed = true; }

TweenNode::Place TweenNode::Locate(double time) const {
    const double local = time - delay;
    if (local < 0.0) return {0, -1.0};
    const double cycle = CycleDuration();
    if (cycle <= 0.0) return {0, 0.0};
    const int count = EffectiveLoops();
    auto k = static_cast<long long>(std::floor(local / cycle));
    double u = local - static_cast<double>(k) * cycle;
    // At the exact end, floor gives one cycle too many (6 / 2 = 3, of cycles 0 to 2); it counts as
    // the end of the last.
    if (count >= 0 && k >= count) {
        k = count - 1;
        u = cycle;
    }
    u = std::clamp(u, 0.0, cycle);
    return {k, Forward(k) ? u : cycle - u};
}

bool TweenNode::Seek(double to, bool fire) {
    const double from = position;
    position = to;
    if (to == from) return !Dead();
    const double cycle = CycleDuration();
    const double full = FullDuration();
    const Place a = Locate(from), b = Locate(to);
    long long k = a.cycle;
    double s = a.playhead;
    if (to > from) {
        while (k < b.cycle) {
            if (!Move(s, Exit(k), fire)) return false;
            ++k;
            if (loopType == LoopType::Restart) {
                // Back to the start without replaying what lies between.
                if (!Move(cycle, -1.0, false)) return false;
                s = -1.0;
            } else {
                // k has moved on, so this is where the cycle just left ended; a yoyo turns there
                // without a jump.
                s = Exit(k - 1);
            }
        }
        if (!Move(s, b.playhead, fire)) return false;
        completed = to >= full;
        // Fires only when this step crosses the end going forward.
        if (completed && from < full && fire && onComplete) {
            onComplete();
            if (Dead()) return false;
        }
    } else {
        completed = false;
        while (k > b.cycle) {
            if (loopType == LoopType::Restart) {
                if (!Move(s, -1.0, fire)) return false;
                --k;
                if (!Move(-1.0, cycle, false)) return false;
                s = cycle;
            } else {
                if (!Move(s, Exit(k - 1), fire)) return false;
                --k;
                s = Exit(k);
            }
        }
        if (!Move(s, b.playhead, fire)) return false;
    }
    return !Dead();
}

void TweenNode::Drive(double to) {
    busy = true;
    Seek(to, true);
    busy = false;
    if (killPending) {
        // Cleared along with completePending before Kill: left set, it would make Dead() true and
        // stop the completing Seek after its first Move.
        killPending = false;
        Kill(std::exchange(completePending, false));
    }
}

void TweenNode::Advance(double seconds) {
    if (killed || completed || parent) return;
    if (!TargetsAlive()) {
        killed = true;  // its target was destroyed: never touch it again
        return;
    }
    elapsed += seconds * static_cast<double>(timeScale);
    Drive(std::min(elapsed, FullDuration()));
}

void TweenNode::Kill(bool complete) {
    if (parent) {
        Log::Warning("[Tween] a tween inside a sequence is killed with its sequence");
        return;
    }
    if (killed || completed) {
        killed = true;
        return;
    }
    if (busy) {  // from one of its own callbacks: finish the step first
        killPending = true;
        completePending = completePending || complete;
        return;
    }
    if (complete && TargetsAlive()) {
        const double full = FullDuration();
        const bool forever = std::isinf(full);
        // A tween that loops forever completes the cycle it is in.
        const double cycle = CycleDuration();
        // With no delay, cycles of 2 and position 5, this seeks to (2 + 1) * 2 = 6.
        const double end =
            forever ? delay + cycle * (std::floor(std::max(position - delay, 0.0) / cycle) + 1.0) : full;
        busy = true;
        const bool alive = Seek(end, true);
        busy = false;
        // Seek compares with an infinite duration and so never completes an endless tween; its
        // callback is run here.
        if (alive && forever && onComplete) onComplete();
    }
    killed = true;
    killPending = false;
}

}  // namespace engine::detail

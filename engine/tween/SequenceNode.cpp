/*
 * Lays tweens, pauses and callbacks out on a timeline and plays the stretch between two playhead
 * positions. The adding methods fix each entry's start time and extend the duration; Move then
 * carries the playhead's motion to the entries it concerns. Children point back to their sequence
 * through a raw parent pointer, which the checks for nesting and late edits follow upward.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine::detail {

// A Tween handle may keep a child alive longer than its sequence, so the raw back pointers are
// cleared here.
SequenceNode::~SequenceNode() {
    for (auto& entry : entries)
        if (entry.node) entry.node->parent = nullptr;
}

// One child with a dead target is enough to make the whole sequence report false.
bool SequenceNode::TargetsAlive() const {
    if (!TweenNode::TargetsAlive()) return false;
    return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.node || e.node->TargetsAlive(); });
}

bool SequenceNode::Touches(const Object& object) const {
    if (TweenNode::Touches(object)) return true;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.node && e.node->Touches(object); });
}

bool SequenceNode::Editable(const char* what) const {
    bool fresh = true;
    // The enclosing sequences count too: an outer one took this one's length into its own layout
    // when it was added.
    for (const TweenNode* up = this; up; up = up->parent) fresh = fresh && !up->Started() && !up->killed;
    if (fresh) return true;
    Log::Error(std::string("[Tween] cannot ") + what + ": the sequence has already started or was killed");
    return false;
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& node, bool join) {
    if (!Editable(join ? "join a tween" : "append a tween")) return false;
    bool cycle = false;
    // Adding a sequence to itself or to one of its descendants would make the parent chain endless
    // and leave the nodes owning each other.
    for (const TweenNode* up = this; up; up = up->parent) cycle = cycle || up == node.get();
    if (!node || cycle || node->parent || node->Started() || node->killed) {
        Log::Error("[Tween] only a fresh tween, in no other sequence, can be added to a sequence");
        return false;
    }
    node->parent = this;
    node->registered = false;  // its sequence plays it now
    const double at = join ? lastStart : duration;
    entries.push_back({at, node, {}});
    lastStart = at;
    // Appending A (1 s) and joining B (2 s) starts both at 0 and ends at 2. A shorter joined tween
    // leaves the end where it was.
    duration = std::max(duration, at + node->FullDuration());
    return true;
}

bool SequenceNode::AppendInterval(double seconds) {
    if (!Editable("append an interval")) return false;
    // The pause counts as the last thing placed, so a Join after it starts together with the
    // pause, not after it.
    lastStart = duration;
    duration += std::max(seconds, 0.0);
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> callback) {
    if (!Editable("append a callback")) return false;
    lastStart = duration;
    // An empty callback is not stored, because Move calls its callbacks without testing them.
    if (callback) entries.push_back({duration, nullptr, std::move(callback)});
    return true;
}

bool SequenceNode::Move(double s0, double s1, bool fire) {
    // A child is moved only while the playhead is inside its span, so that one that has
    // finished no longer writes over the next child on the same value. A callback fires when
    // the playhead crosses its moment, in either direction.
    auto childTime = [](const Entry& e, double s) { return s < e.at ? -1.0 : std::min(s - e.at, e.node->FullDuration()); };
    if (s1 > s0) {
        for (const Entry& e : entries) {
            if (e.node) {
                if (e.at <= s1 && e.at + e.node->FullDuration() > s0 && !e.node->Seek(childTime(e, s1), fire))
                    return false;
            } else if (fire && e.at > s0 && e.at <= s1) {
                e.callback();
                // The callback can run code that ends this sequence, so this is tested before
                // another entry is touched.
                if (Dead()) return false;
            }
        }
    } else if (s1 < s0) {
        // Going back, the entries are visited last to first, so where two children drive the same
        // value the earlier one writes last.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const Entry& e = *it;
            if (e.node) {
                if (e.at < s0 && e.at + e.node->FullDuration() >= s1 && !e.node->Seek(childTime(e, s1), fire))
                    return false;
            } else if (fire && e.at >= s1 && e.at < s0) {
                e.callback();
                if (Dead()) return false;
            }
        }
    }
    return !Dead();
}

}  // namespace engine::detail

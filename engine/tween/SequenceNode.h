#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine::detail {

// A timeline of tweens and callbacks. Its own playhead runs linearly; each child plays on it
// from the moment it was placed at.
class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }
    ~SequenceNode() override;

    double CycleDuration() const override { return duration; }
    bool TargetsAlive() const override;
    bool Touches(const Object& object) const override;

    // Places a fresh tween (not started, in no other sequence) at the end, or beside the
    // last thing placed. Refused, with an error, once the sequence has started.
    bool Append(const std::shared_ptr<TweenNode>& node, bool join);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);

protected:
    bool Move(double s0, double s1, bool fire) override;

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenNode> node;  // or a callback
        std::function<void()> callback;
    };
    bool Editable(const char* what) const;

    std::vector<Entry> entries;
    double duration = 0.0;
    double lastStart = 0.0;
};

}  // namespace engine::detail

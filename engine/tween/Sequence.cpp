/*
 * Forwards the building calls to the shared SequenceNode, which does the checks and keeps the
 * timeline. A default-constructed Sequence has no node, and these calls then do nothing. A refused
 * addition shows only in the log, since the node's result is not passed on and the chain
 * continues.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

namespace {
detail::SequenceNode* AsSequence(const std::shared_ptr<detail::TweenNode>& node) {
    return static_cast<detail::SequenceNode*>(node.get());  // a Sequence only ever holds one
}
}  // namespace

Sequence Sequence::Create() {
    Sequence sequence;
    // Start gives back a plain Tween, so only its node is taken over.
    sequence.node = Start(std::make_shared<detail::SequenceNode>(), nullptr).node;
    return sequence;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (node) AsSequence(node)->Append(tween.node, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (node) AsSequence(node)->Append(tween.node, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (node) AsSequence(node)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (node) AsSequence(node)->AppendCallback(std::move(callback));
    return *this;
}

}  // namespace engine

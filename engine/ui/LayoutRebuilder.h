#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a UI subtree now: size fitters, then layout groups, parents before children.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
    static void Rebuild(RectTransform& root);
};

}  // namespace engine

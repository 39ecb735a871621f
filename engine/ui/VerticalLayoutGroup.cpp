/*
 * Measures and places the children of a vertical stack. The preferred sizes and SetLayout draw on
 * the same child list and the same PreferredSizeOf, so a parent that asks for the size gets one
 * that matches the placement. SetLayout works in two passes: it first adds up the heights to find
 * the space left over, then walks down from the top and writes each child's anchors, size and
 * position.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Direct children only, in hierarchy order; inactive ones and those without a RectTransform take
// no room and no spacing.
std::vector<RectTransform*> LayoutChildren(const Transform& t) {
    std::vector<RectTransform*> out;
    for (Transform* child : t.Children())
        if (auto* rect = RectTransform::Of(child); rect && child->GetGameObject().ActiveInHierarchy())
            out.push_back(rect);
    return out;
}
}  // namespace

float PreferredSizeOf(const RectTransform& rect, int axis) {
    // Kept apart from `best`, so that an element preferring 0 gives 0 and not the current size.
    bool found = false;
    float best = 0.0f;
    for (const auto& c : rect.GetGameObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->Enabled()) continue;
        found = true;
        best = std::max(best, axis == 0 ? element->PreferredWidth() : element->PreferredHeight());
    }
    return found ? best : rect.Size()[axis];
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0.0f;
    for (RectTransform* child : LayoutChildren(GetTransform()))
        widest = std::max(widest, childControlWidth ? PreferredSizeOf(*child, 0) : child->Size().x);
    return static_cast<float>(padding.left + padding.right) + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
    const auto children = LayoutChildren(GetTransform());
    float total = static_cast<float>(padding.top + padding.bottom);
    for (RectTransform* child : children) total += childControlHeight ? PreferredSizeOf(*child, 1) : child->Size().y;
    // Two gaps for three children. The guard matters because the count is unsigned and 0 - 1 would
    // wrap to a huge number.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

void VerticalLayoutGroup::SetLayout() {
    auto* self = RectTransform::Of(&GetTransform());
    if (!self) return;
    const auto children = LayoutChildren(*self);
    // Below here the count is at least 1, which the gap count and the division for `share` rely
    // on.
    if (children.empty()) return;
    const glm::vec2 size = self->Size();
    const float innerWidth = size.x - static_cast<float>(padding.left + padding.right);
    const float innerHeight = size.y - static_cast<float>(padding.top + padding.bottom);

    // All heights are needed before the first child is placed, since the leftover depends on their
    // sum.
    std::vector<float> heights;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        heights.push_back(childControlHeight ? PreferredSizeOf(*child, 1) : child->Size().y);
        used += heights.back();
    }
    // Children that are too tall together are not shrunk; they run past the bottom.
    const float extra = std::max(0.0f, innerHeight - used);
    // For an inner height of 100, heights 20 and 30 and spacing 10, `used` is 60 and `extra` 40.
    // Force-expanded, each slot grows by 20; otherwise the whole stack moves down by 40 times (1 -
    // AnchorY).
    const float share = childForceExpandHeight ? extra / static_cast<float>(children.size()) : 0.0f;
    float y = static_cast<float>(padding.top) + (childForceExpandHeight ? 0.0f : extra * (1.0f - AnchorY(childAlignment)));

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float width = child->Size().x;
        // Force-expanding the width has an effect only when the width is controlled.
        if (childControlWidth) width = childForceExpandWidth ? innerWidth : std::min(PreferredSizeOf(*child, 0), innerWidth);
        float height = heights[i];
        float slot = height;
        // A controlled child fills its slot. An uncontrolled one keeps its height and is aligned
        // within the larger slot by `top`.
        if (childControlHeight) height = slot = height + share;
        else slot = height + share;
        const float x = static_cast<float>(padding.left) + (innerWidth - width) * AnchorX(childAlignment);
        const float top = y + (slot - height) * (1.0f - AnchorY(childAlignment));
        // Anchored at the parent's top-left corner, sized and placed from there.
        const glm::vec2 pivot = child->Pivot();
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta({width, height});
        // `top` counts downwards while the anchored position counts upwards, hence the minus. A
        // 100 by 20 child with its pivot at (0.5, 0.5), x 10 and top 5 lands at (60, -15).
        child->SetAnchoredPosition({x + width * pivot.x, -(top + height * (1.0f - pivot.y))});
        y += slot + spacing;
    }
}

void VerticalLayoutGroup::Register(TypeRegistry& registry) {
    // RectOffset is registered ahead of the group, which has a field of that type.
    registry.Register<RectOffset>("engine::RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    registry.Register<VerticalLayoutGroup>("engine::VerticalLayoutGroup")
        .Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// Stacks the active children top to bottom inside the padding, `spacing` apart. It places them
// from the top-left corner (their anchors are set there), sets their widths and heights when it
// controls them (width: the inner width when force-expanded, else the preferred one; height:
// the preferred one, plus a share of what is left when force-expanded), and aligns them by
// `childAlignment`. The UI rebuilds layouts every frame; LayoutRebuilder does it at once.
class VerticalLayoutGroup : public Component, public ILayoutElement {
public:
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value) { padding = value; }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { childAlignment = value; }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value) { childControlWidth = value; }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value) { childControlHeight = value; }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { childForceExpandWidth = value; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { childForceExpandHeight = value; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // Places the children now.
    void SetLayout();

    static void Register(TypeRegistry& registry);

private:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;
};

// The size a layout would give an object along an axis: the largest its layout elements
// prefer, or its current size when it has none.
float PreferredSizeOf(const RectTransform& rect, int axis);

}  // namespace engine

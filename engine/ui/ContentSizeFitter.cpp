/*
 * Resizes the component's own rectangle to the size PreferredSizeOf reports, separately for each
 * axis set to PreferredSize. SetLayout does this once per call, so it has to be called again after
 * the content changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* rect = RectTransform::Of(&GetTransform());
    if (!rect) return;
    if (horizontalFit == FitMode::PreferredSize) {
        const float w = PreferredSizeOf(*rect, 0);
        // Writes the size only when it differs, so a repeated call with unchanged content leaves
        // the rectangle alone.
        if (rect->Size().x != w) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    }
    if (verticalFit == FitMode::PreferredSize) {
        // Measured after the width is applied, so a height that depends on the width sees the new
        // one.
        const float h = PreferredSizeOf(*rect, 1);
        if (rect->Size().y != h) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    }
}

void ContentSizeFitter::Register(TypeRegistry& registry) {
    registry.RegisterEnum<FitMode>("engine::ContentSizeFitter::FitMode",
                                   {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    registry.Register<ContentSizeFitter>("engine::ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine

/*
 * Looks up a graphic's rectangle and canvas anew on each call, and registers the fields that
 * graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(&GetTransform()); }

Canvas* Graphic::GetCanvas() const {
    // The nearest canvas may be nested, so its root is what callers get.
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    return canvas ? &canvas->RootCanvas() : nullptr;
}

void Graphic::Register(TypeRegistry& registry) {
    registry.Register<Graphic>("engine::Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine

#include "engine/ui/RawImage.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    mesh.AddQuad(r.Min(), r.Max(), uvRect.Min(), uvRect.Max(), color);
}

// The texture and its part are set from code: the picture comes from a camera or a loaded file.
void RawImage::Register(TypeRegistry& registry) { registry.Register<RawImage>("engine::RawImage").Base<Graphic>(); }

}  // namespace engine

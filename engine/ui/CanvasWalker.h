#pragma once
#include <optional>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What a graphic takes from above it: the canvas groups' effect and the clip of the masks.
struct UiInherited {
    CanvasGroup::Effect group;
    std::optional<Rect> clip;
};

// Visits the active, enabled graphics of a canvas in drawing order (parents before children,
// siblings in order) with what they inherit. The canvas must be up to date (Canvas::UpdateCanvases).
class CanvasWalker {
public:
    template <class F> static void Walk(Canvas& canvas, F&& visit) {
        Transform& root = canvas.GetTransform();
        if (!root.GetGameObject().ActiveInHierarchy()) return;
        Transform* parent = root.Parent();
        UiInherited start{parent ? CanvasGroup::EffectAt(*parent) : CanvasGroup::Effect{}, std::nullopt};
        Visit(canvas, root, start, visit);
    }

private:
    template <class F> static void Visit(Canvas& canvas, Transform& t, const UiInherited& above, F& visit) {
        GameObject& go = t.GetGameObject();
        if (!go.ActiveInHierarchy()) return;
        const CanvasParts::Of& parts = canvas.PartsOf(go);
        UiInherited here{above.group, above.clip};
        for (const CanvasGroup* group : parts.groups)
            if (group->Enabled()) here.group = group->Apply(here.group);
        if (parts.mask && parts.mask->Enabled())
            if (auto* rect = RectTransform::Of(&t)) {
                const Rect r = rect->ScreenRect();
                here.clip = here.clip ? here.clip->Intersect(r) : r;
            }
        for (Graphic* g : parts.graphics)
            if (g->IsActiveAndEnabled()) visit(*g, here);
        for (Transform* child : t.Children()) Visit(canvas, *child, here, visit);
    }
};

}  // namespace engine

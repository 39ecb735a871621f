#pragma once
#include <optional>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// What a graphic takes from above it: the canvas groups' effect and the clip of the masks.
struct UiInherited {
    CanvasGroup::Effect group;
    std::optional<Rect> clip;
};

// Visits the active, enabled graphics of a canvas in drawing order (parents before children,
// siblings in order) with what they inherit. The canvas must be up to date (Canvas::UpdateCanvases).
class CanvasWalker {
public:
    template <class F> static void Walk(Transform& root, F&& visit) {
        if (!root.GetGameObject().ActiveInHierarchy()) return;
        Transform* parent = root.Parent();
        UiInherited start{parent ? CanvasGroup::EffectAt(*parent) : CanvasGroup::Effect{}, std::nullopt};
        Visit(root, start, visit);
    }

private:
    template <class F> static void Visit(Transform& t, const UiInherited& above, F& visit) {
        GameObject& go = t.GetGameObject();
        if (!go.ActiveInHierarchy()) return;
        UiInherited here{CanvasGroup::Combine(go, above.group), above.clip};
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->Enabled())
            if (auto* rect = RectTransform::Of(&t)) {
                const Rect r = rect->ScreenRect();
                here.clip = here.clip ? here.clip->Intersect(r) : r;
            }
        for (const auto& c : go.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) visit(*g, here);
        for (Transform* child : t.Children()) Visit(*child, here, visit);
    }
};

}  // namespace engine

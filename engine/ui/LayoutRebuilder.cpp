#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {
// Children first, so that a parent measuring them sees their fitted sizes.
void FitBottomUp(Transform& t) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    for (Transform* child : t.Children()) FitBottomUp(*child);
    for (auto* fitter : go.GetComponents<ContentSizeFitter>())
        if (fitter->Enabled()) fitter->SetLayout();
}

void Visit(Transform& t) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    for (auto* fitter : go.GetComponents<ContentSizeFitter>())
        if (fitter->Enabled()) fitter->SetLayout();
    for (auto* group : go.GetComponents<VerticalLayoutGroup>())
        if (group->Enabled()) group->SetLayout();
    for (Transform* child : t.Children()) Visit(*child);
}

// Most canvases hold no layout component at all; the scene finds them without walking every
// rectangle each frame.
bool HoldsLayouts(const RectTransform& root) {
    const Scene& scene = root.GetGameObject().GetScene();
    auto below = [&](const Component* c) { return c->GetTransform().IsChildOf(root); };
    for (const auto* fitter : scene.FindObjectsOfType<ContentSizeFitter>(true))
        if (below(fitter)) return true;
    for (const auto* group : scene.FindObjectsOfType<VerticalLayoutGroup>(true))
        if (below(group)) return true;
    return false;
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!HoldsLayouts(root)) return;
    FitBottomUp(root);
    Visit(root);
}

}  // namespace engine

#include "engine/ui/LayoutRebuilder.h"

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
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    FitBottomUp(root);
    Visit(root);
}

}  // namespace engine

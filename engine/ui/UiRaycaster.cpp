/*
 * Answers which screen-space graphics lie under a point, by walking the root canvases from front
 * to back. The walker hands over graphics in draw order, so each canvas collects its own hits and
 * appends them reversed.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

void UiRaycaster::RaycastAll(Scene& scene, glm::vec2 point, std::vector<RaycastResult>& results) {
    results.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // Laid out first, so that the point is tested against current rectangles.
    Canvas::UpdateCanvases(scene);
    const auto canvases = Canvas::RootCanvases(scene);
    // Front to back: the last canvas drawn, and in it the last graphic drawn, is on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsScreenSpace()) continue;
        std::vector<RaycastResult> hits;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const UiInherited& inherited) {
            if (!g.RaycastTarget() || !inherited.group.blocksRaycasts) return;
            if (inherited.clip && !inherited.clip->Contains(point)) return;
            const RectTransform* rect = g.GetRectTransform();
            if (!rect || !rect->ContainsScreenPoint(point)) return;
            hits.push_back({Ref<GameObject>(&g.GetGameObject()), Ref<Graphic>(&g), Ref<Canvas>(canvas)});
        });
        // With a1 then a2 drawn on the back canvas and b1 on the front one, the results read b1,
        // a2, a1.
        results.insert(results.end(), hits.rbegin(), hits.rend());
    }
}

}  // namespace engine

/*
 * Keeps a per-object index of a canvas tree's groups, graphics and mask, which For rebuilds
 * through Gather when the scene, root or structure version differs from the last gathering.
 */
#include "engine/ui/CanvasParts.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

const CanvasParts::Of& CanvasParts::For(const Transform& root, const GameObject& object) {
    const Scene& current = root.GetGameObject().GetScene();
    if (&current != scene || &root != gatheredRoot || current.StructureVersion() != version) {
        // Ends the life of references returned earlier, so callers must not keep one across a
        // structure change.
        parts.clear();
        Gather(root);
        scene = &current;
        gatheredRoot = &root;
        version = current.StructureVersion();
    }
    static const Of none;
    const auto it = parts.find(&object);
    return it != parts.end() ? it->second : none;
}

void CanvasParts::Gather(const Transform& t) {
    const GameObject& go = t.GetGameObject();
    Of& of = parts[&go];
    // Disabled components are gathered too; CanvasWalker tests the enabled state at each visit.
    for (const auto& c : go.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) of.groups.push_back(group);
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) of.graphics.push_back(graphic);
    }
    of.mask = go.GetComponent<RectMask2D>();
    for (const Transform* child : t.Children()) Gather(*child);
}

}  // namespace engine

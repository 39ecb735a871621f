#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RaycastResult.h"

namespace engine {

class Scene;

// Which UI graphics lie under a screen point: those of screen-space canvases that are raycast
// targets, not clipped away, and not under a canvas group that lets touches through.
class UiRaycaster {
public:
    // Topmost first. A point that is not finite hits nothing.
    static void RaycastAll(Scene& scene, glm::vec2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine

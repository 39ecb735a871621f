#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class TypeRegistry;

// Turns the first touch into pointer events on UI objects: down, up, click, begin drag, drag
// and end drag, each with the screen position. One lives in the game scene; the UI system feeds
// it a pointer sample every frame, and tests may call ProcessPointer themselves.
class EventSystem : public Component {
public:
    // The first enabled event system, or null when there is none.
    static EventSystem* Current();

    // Distance in reference pixels a touch must move before it becomes a drag.
    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { pixelDragThreshold = value; }

    // Every UI graphic under a screen point, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    // Whether a screen point is over a UI element that takes touches.
    bool IsPointerOverUi(glm::vec2 screenPoint) const;
    // Whether the pointer, as last processed, is over a UI element that takes touches.
    bool IsPointerOverGameObject() const;

    void ProcessPointer(const PointerSample& sample);
    const PointerEventData& Pointer() const { return pointer; }

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* RaycastTop(glm::vec2 point) const;
    void Press(GameObject* hit);
    void Release(GameObject* hit, bool canceled);
    void Drag();

    PointerEventData pointer;
    bool pressed = false;
    bool lastOverUi = false;
    int pixelDragThreshold = 10;
};

}  // namespace engine

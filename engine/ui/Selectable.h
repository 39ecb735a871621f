#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class TypeRegistry;

// The base of the UI controls: interactable or not (by itself and by the canvas groups above
// it), and a pressed look, a tint over its target graphic while a touch holds it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    glm::vec4 PressedColor() const { return pressedColor; }
    void SetPressedColor(glm::vec4 value) { pressedColor = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDisable() override;
    void UpdateLook();

    Ref<Graphic> targetGraphic;
    bool interactable = true;
    engine::Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};

private:
    bool pressed = false;
};

}  // namespace engine

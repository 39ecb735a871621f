/*
 * Holds an on/off state and shows it through the alpha of a checkmark graphic; a click goes
 * through SetIsOn, which notifies listeners after the state and the checkmark have been updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    // No early return here: setting the same value still refreshes the checkmark.
    isOn = value;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* value) {
    graphic.Reset(value);
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = graphic.Get()) g->SetStateTint(glm::vec4(1.0f, 1.0f, 1.0f, isOn ? 1.0f : 0.0f));
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Register(TypeRegistry& registry) {
    registry.Register<Toggle>("engine::Toggle").Base<Selectable>().Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
}

}  // namespace engine

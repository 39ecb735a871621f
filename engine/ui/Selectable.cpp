/*
 * Tints a target graphic while a pointer holds the control down. The pointer handlers, disabling
 * and the interactable switch all feed one pressed state, which UpdateLook turns into the tint, so
 * it has to follow each change.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic that is already set wins over the one on this object.
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed = false;
    UpdateLook();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectAt(GetTransform()).interactable; }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Clears the old graphic's tint, which nothing here would reset once the reference moves on.
    if (Graphic* old = targetGraphic.Get()) old->SetStateTint(glm::vec4(1.0f));
    targetGraphic.Reset(graphic);
    UpdateLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable, so a control switched off mid-press still lets go.
    pressed = false;
    UpdateLook();
}

void Selectable::OnDisable() {
    pressed = false;
    UpdateLook();
}

void Selectable::UpdateLook() {
    if (Graphic* g = targetGraphic.Get()) g->SetStateTint(pressed ? pressedColor : glm::vec4(1.0f));
}

void Selectable::Register(TypeRegistry& registry) {
    registry.Register<Selectable>("engine::Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("pressedColor", &Selectable::pressedColor);
}

}  // namespace engine

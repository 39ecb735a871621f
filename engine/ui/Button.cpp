#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool PressButton(std::string_view name) {
    Scene* scene = Scene::Active();
    if (!scene) return false;
    for (Button* button : scene->FindObjectsOfType<Button>())
        if (button->GetGameObject().Name() == name && button->Press()) return true;
    return false;
}

void Button::DescribeForDump(nlohmann::json& entry) const { entry["interactable"] = IsInteractable(); }

void Button::Register(TypeRegistry& registry) { registry.Register<Button>("engine::Button").Base<Selectable>(); }

}  // namespace engine

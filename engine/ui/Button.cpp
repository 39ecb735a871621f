#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

namespace {

// Whether the object's name, and its parents' names going up, read the path from its end:
// "List/SkinItem_3/ActionButton" picks one of many cells made from the same template.
bool MatchesPath(const GameObject& object, std::string_view path) {
    const Transform* at = &object.GetTransform();
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->GetGameObject().Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
}

}  // namespace

bool PressButton(std::string_view name) {
    Scene* scene = Scene::Active();
    if (!scene) return false;
    for (Button* button : scene->FindObjectsOfType<Button>())
        if (MatchesPath(button->GetGameObject(), name) && button->Press()) return true;
    return false;
}

void Button::DescribeForDump(nlohmann::json& entry) const { entry["interactable"] = IsInteractable(); }

void Button::Register(TypeRegistry& registry) { registry.Register<Button>("engine::Button").Base<Selectable>(); }

}  // namespace engine

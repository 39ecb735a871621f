#pragma once
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its onClick listeners when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Clicks it from code (scripted play): runs onClick when active and interactable.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
    // Its interactable state as a player would find it (its canvas groups included).
    void DescribeForDump(nlohmann::json& entry) const override;

    static void Register(TypeRegistry& registry);
};

// Clicks the active, interactable button on an object named `name` in the active scene (or, for
// a path "A/B/C", on a C whose parents are B and A); false when there is none.
bool PressButton(std::string_view name);

}  // namespace engine

#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a tap flips it; its checkmark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* Checkmark() const { return graphic.Get(); }
    void SetCheckmark(Graphic* value);

    void OnPointerClick(PointerEventData& eventData) override;

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;

private:
    void ShowCheckmark();

    bool isOn = true;
    Ref<Graphic> graphic;
};

}  // namespace engine

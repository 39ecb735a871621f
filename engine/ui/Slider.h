#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum shown left to right by a fill rectangle (its right
// anchor follows the value) and a handle; touching or dragging along it sets the value.
class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    // Clamped (and rounded with wholeNumbers); runs onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);

    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

}  // namespace engine

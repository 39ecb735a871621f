/*
 * Keeps a number within a range and shows it by moving the horizontal anchors of a fill and a
 * handle. The setters meet in Set, which cleans the value, stores it, moves the visuals and only
 * then notifies. Pointer input becomes a fraction of a track rectangle and joins the same path
 * through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    value = Clean(value);
    UpdateVisuals();
}

float Slider::Clean(float v) const {
    // std::clamp needs its lower bound first, so a reversed range such as 10 to 0 is put in order
    // here; NormalizedValue still runs from 0 at minValue to 1 at maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    // Compared after cleaning: with whole numbers, dragging from 3.1 to 3.2 gives 3 both times and
    // raises no event.
    if (cleaned == value) return;
    value = cleaned;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * v); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, true);
    // Set returns early when the value still fits, yet its fraction may have moved: 5 is 0.5 of 0
    // to 10 but 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect.Reset(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect.Reset(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    if (RectTransform* handle = handleRect.Get()) handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The area the fill (or the handle) moves in.
    RectTransform* track = nullptr;
    // The parent of the fill wins, then that of the handle; the slider's own rectangle is the
    // fallback.
    for (RectTransform* r : {fillRect.Get(), handleRect.Get()})
        if (r && !track) track = RectTransform::Of(r->Parent());
    if (!track) track = RectTransform::Of(&GetTransform());
    glm::vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = track->GetRect();
    if (r.width <= 0.0f) return;
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75; a drag past either end holds
    // that end.
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Slider::Register(TypeRegistry& registry) {
    registry.Register<Slider>("engine::Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

}  // namespace engine

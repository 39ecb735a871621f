/*
 * Turns pointer samples, one per call, into handler calls on UI objects. ProcessPointer updates
 * the shared pointer record, finds the top object under the point and hands over to Press, Drag or
 * Release. Press chooses the objects that get the rest of the gesture; Drag and Release then work
 * from those stored references, not from what lies under the pointer now. Samples must arrive in
 * order, because each delta is taken from the position before.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {
// Event systems in the order they were enabled; the first is current.
std::vector<EventSystem*>& EnabledSystems() {
    // A function-local static is built on first use, so it exists whenever the first system is
    // enabled.
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().front(); }

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }
// When the first system leaves, the next one in enabling order becomes current.
void EventSystem::OnDisable() { std::erase(EnabledSystems(), this); }

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    UiRaycaster::RaycastAll(GetGameObject().GetScene(), screenPoint, results);
}

bool EventSystem::IsPointerOverUi(glm::vec2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverGameObject() const { return lastOverUi; }

GameObject* EventSystem::RaycastTop(glm::vec2 point) const {
    std::vector<RaycastResult> hits;
    RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    if (sample.phase == PointerPhase::None) {
        if (pressed) Release(nullptr, true);  // the finger vanished without an end: a cancel
        lastOverUi = false;
        return;
    }
    // Must come before the position is overwritten: going from (100, 50) to (104, 50) gives (4,
    // 0). Without a held press there is no earlier point to measure from, so the delta is zero.
    pointer.delta = pressed ? sample.position - pointer.position : glm::vec2(0.0f);
    pointer.position = sample.position;
    GameObject* hit = RaycastTop(sample.position);
    lastOverUi = hit != nullptr;
    pointer.pointerCurrentRaycast.Reset(hit);

    // Any phase starts a press when none is held, so a gesture whose Began never arrived still
    // works; a lone Ended sample gives down and up in one call.
    const bool began = sample.phase == PointerPhase::Began || !pressed;
    const bool ended = sample.phase == PointerPhase::Ended || sample.phase == PointerPhase::Canceled;
    if (began) {
        // A new Began during a held press first cancels the old one, so its objects get their up
        // and end-drag calls but no click.
        if (pressed) Release(hit, true);
        pointer.delta = glm::vec2(0.0f);
        Press(hit);
    }
    if (ended) Release(hit, sample.phase == PointerPhase::Canceled);
    else Drag();
}

void EventSystem::Press(GameObject* hit) {
    pressed = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast.Reset(hit);
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // An object that only handles clicks still takes the press.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pointer.pointerPress.Reset(press);
    // Looked up apart from the press, so a child can take the press while an ancestor takes the
    // drag.
    pointer.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
}

void EventSystem::Drag() {
    GameObject* drag = pointer.pointerDrag.Get();
    if (!drag) return;
    if (!pointer.dragging) {
        const glm::vec2 moved = pointer.position - pointer.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths. With a threshold of 10, a move of (6, 8) gives 100 against 100
        // and already starts the drag.
        if (glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
        pointer.dragging = true;
    }
    // The begin-drag handler runs outside code, so the stored reference is asked again instead of
    // relying on the local pointer.
    if (!pointer.pointerDrag) return;
    // Once a drag has begun on another object, the pressed one lets go and will not click.
    if (GameObject* press = pointer.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        pointer.pointerPress.Reset();
    }
    if (pointer.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(pointer.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(pointer); });
}

void EventSystem::Release(GameObject* hit, bool canceled) {
    pressed = false;
    if (GameObject* press = pointer.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // The click compares handlers, not hit objects, so sliding from one child of a button to
        // another still clicks it.
        if (!canceled && pointer.eligibleForClick && clickHandler == press)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    // A press that never passed the threshold got no begin call, so it gets no end call either.
    if (GameObject* drag = pointer.pointerDrag.Get(); drag && pointer.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.pointerPress.Reset();
    pointer.pointerDrag.Reset();
    pointer.dragging = false;
    pointer.eligibleForClick = false;
}

void EventSystem::Register(TypeRegistry& registry) {
    registry.Register<EventSystem>("engine::EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine

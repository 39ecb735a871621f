/*
 * Sinks a button head, retracts a gate and tells listeners when an object with the right tag
 * enters. The gate may be assigned in the data or found at Awake by a search of the scene.
 * ResetState re-arms the button and raises its head, but leaves the gate alone, since Gate has a
 * reset of its own.
 */
#include "blocks/Button.h"

#include <limits>

#include <glm/gtx/norm.hpp>

#include "blocks/Gate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Blocks {

void Button::Awake() {
    if (!buttonHead) buttonHead.Reset(GetTransform().Find("Button"));
    else SetHeadY(releasedY);
    AssignNearestGate();
}

void Button::AssignNearestGate() {
    // A gate that is already assigned always wins over the search.
    if (!autoAssignNearestGate || targetGate) return;
    const glm::vec3 here = GetTransform().Position();
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* root : GetGameObject().GetScene().RootTransforms()) {
        for (Gate* gate : root->GetGameObject().GetComponentsInChildren<Gate>(true)) {
            // Squared distances give the same order without a square root: gates 3 and 5 units
            // away compare as 9 and 25. The strict comparison below keeps the first gate found
            // when two are equally near.
            const float d = glm::distance2(here, gate->GetTransform().Position());
            if (d < best) {
                best = d;
                targetGate.Reset(gate);
            }
        }
    }
}

void Button::SetHeadY(float y) {
    if (!buttonHead) return;
    glm::vec3 p = buttonHead->LocalPosition();
    p.y = y;
    buttonHead->SetLocalPosition(p);
}

void Button::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(triggerTag) || _hasBeenActivated) return;
    // Set before Press, so anything that Press sets off already sees the button as activated.
    _hasBeenActivated = true;
    Press();
}

void Button::Press() {
    SetHeadY(pressedY);
    if (targetGate) {
        targetGate->Retract();
        if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::GateRetract);
    }
    OnPressed.Raise();
}

void Button::ResetState() {
    _hasBeenActivated = false;
    SetHeadY(releasedY);
}

void Button::Register(engine::TypeRegistry& registry) {
    registry.Register<Button>("Tarrowin::Blocks::Button")
        .Field("triggerTag", &Button::triggerTag)
        .Field("buttonHead", &Button::buttonHead)
        .Field("targetGate", &Button::targetGate)
        .Field("autoAssignNearestGate", &Button::autoAssignNearestGate)
        .Field("pressedY", &Button::pressedY)
        .Field("releasedY", &Button::releasedY);
}

}  // namespace Tarrowin::Blocks

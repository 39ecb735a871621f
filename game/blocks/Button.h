/*
 * Declares a button whose trigger path is one-shot until reset, while Press itself can be called
 * from other code.
 */
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "flow/IResettable.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

class Gate;

// A floor button: the first touch by the hero presses it once and retracts its gate.
class Button : public engine::Component, public Managers::IResettable {
public:
    // Runs the effects without checking or setting the activated flag; OnTriggerEnter does both.
    void Press();
    void ResetState() override;

    bool HasBeenActivated() const { return _hasBeenActivated; }
    Gate* TargetGate() const { return targetGate.Get(); }

    // Raised at the end of Press, after the gate was told to retract, and also when there is no
    // gate.
    engine::Event<> OnPressed;

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void AssignNearestGate();
    void SetHeadY(float y);

    std::string triggerTag = "Player";
    engine::Ref<engine::Transform> buttonHead;
    engine::Ref<Gate> targetGate;
    bool autoAssignNearestGate = true;
    // Both heights are local to the head's parent; only y changes, so the head keeps its sideways
    // placement.
    float pressedY = -0.01f;
    float releasedY = 0.1f;
    bool _hasBeenActivated = false;
};

}  // namespace Tarrowin::Blocks

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters { class Hero; }

namespace Tarrowin::Blocks {

// A volume that kills the hero on entry (spikes, pits, the climbing mode's rising hazard); a
// hero protected by invincibility or the strength skill passes unharmed, and in the climbing
// mode is lifted out of it.
class DeadZone : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float VolumeTop();
    void LiftAbove(Characters::Hero& hero);

    engine::Ref<engine::BoxCollider> m_BoxCollider;
};

}  // namespace Tarrowin::Blocks

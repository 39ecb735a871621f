#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A volume that kills the hero on entry (spikes, pits); a hero protected by invincibility
// passes unharmed.
class DeadZone : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::BoxCollider> m_BoxCollider;
};

}  // namespace Tarrowin::Blocks

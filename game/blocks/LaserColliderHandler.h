#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

class Laser;

// On the beam's kill volume: passes the hero's touch to its laser.
class LaserColliderHandler : public engine::Component {
public:
    void SetLaser(Laser* laserRef) { laser.Reset(laserRef); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Laser> laser;
};

}  // namespace Tarrowin::Blocks

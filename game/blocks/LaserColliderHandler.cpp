/*
 * Forwards a trigger entry to the laser only if a laser is set, the other collider is tagged
 * "Player" and the beam is on at that moment.
 */
#include "blocks/LaserColliderHandler.h"

#include "blocks/Laser.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Blocks {

void LaserColliderHandler::OnTriggerEnter(engine::Collider& other) {
    if (laser && other.CompareTag("Player") && laser->IsLaserActive()) laser->OnPlayerHitByLaser(other);
}

void LaserColliderHandler::Register(engine::TypeRegistry& registry) {
    registry.Register<LaserColliderHandler>("Tarrowin::Blocks::LaserColliderHandler");
}

}  // namespace Tarrowin::Blocks

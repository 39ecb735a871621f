/*
 * Joins contact detection with patrol movement and cuts the attack down to a halt. StartAttack
 * stops the patrol and leaves isAttacking set, and nothing here clears it again.
 */
#include "characters/enemies/FireEnemy.h"

#include "characters/enemies/FireAttackDetectionStrategy.h"
#include "characters/enemies/PatrolMovementStrategy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "weapons/SpiderSense.h"

namespace Tarrowin::Characters::Enemies {

void FireEnemy::InitializeStrategies() {
    attackDetectionStrategy = std::make_unique<FireAttackDetectionStrategy>();
    attackDetectionStrategy->Initialize(*this);
    movementStrategy = std::make_unique<PatrolMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void FireEnemy::StartAttack() {
    // The burn happened on entry; no animation, slow motion or attack routine follows.
    isAttacking = true;
    // This is the base's flag, separate from the one the detection strategy keeps for itself.
    playerInAttackZone = true;
    if (movementStrategy) {
        movementStrategy->StopMoving();
        movementStrategy->OnAttackStart();
    }
    // The velocity is cleared as well, so speed left from the patrol cannot carry the body on.
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0.0f));
    // TryGet may yield null, and then no warning is shown.
    if (Weapons::SpiderSense* sense = Weapons::SpiderSense::TryGet()) sense->Show();
}

void FireEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<FireEnemy>("Tarrowin::Characters::Enemies::FireEnemy").Base<EnemyBase>();
}

}  // namespace Tarrowin::Characters::Enemies

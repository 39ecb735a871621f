/*
 * Builds the patrol and the detection strategy for an enemy that differs from its base in this
 * choice alone; taking a strike, dying and resetting all come from EnemyBase.
 */
#include "characters/enemies/HarmlessEnemy.h"

#include "characters/enemies/NoAttackDetectionStrategy.h"
#include "characters/enemies/PatrolMovementStrategy.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void HarmlessEnemy::InitializeStrategies() {
    attackDetectionStrategy = std::make_unique<NoAttackDetectionStrategy>();
    attackDetectionStrategy->Initialize(*this);
    movementStrategy = std::make_unique<PatrolMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void HarmlessEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<HarmlessEnemy>("Tarrowin::Characters::Enemies::HarmlessEnemy").Base<EnemyBase>();
}

}  // namespace Tarrowin::Characters::Enemies

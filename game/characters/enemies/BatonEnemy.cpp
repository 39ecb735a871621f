/*
 * Gives the enemy a collision attack strategy and a patrol movement strategy, and builds both anew
 * on each reset.
 */
#include "characters/enemies/BatonEnemy.h"

#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "characters/enemies/PatrolMovementStrategy.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void BatonEnemy::InitializeStrategies() {
    // Assigning a new strategy destroys the previous one, so raw pointers to it, such as those an
    // AttackZone holds, go stale here.
    attackDetectionStrategy = std::make_unique<CollisionAttackDetectionStrategy>();
    attackDetectionStrategy->Initialize(*this);
    movementStrategy = std::make_unique<PatrolMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void BatonEnemy::ResetEnemyState() {
    engine::Log::Info("[BatonEnemy] 重置警棍兵状态: " + GetGameObject().Name());
    // The shared state is reset first, so that the new strategies are initialized against an enemy
    // that has already been reset.
    ResetState();
    InitializeStrategies();
    engine::Log::Info("[BatonEnemy] 警棍兵状态重置完成: " + GetGameObject().Name());
}

void BatonEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<BatonEnemy>("Tarrowin::Characters::Enemies::BatonEnemy").Base<EnemyBase>();
}

}  // namespace Tarrowin::Characters::Enemies

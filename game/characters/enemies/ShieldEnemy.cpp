/*
 * Gives a stationary enemy its two strategies, rebound detection and static movement, and builds
 * them afresh on each reset. ResetEnemyState runs the inherited reset first and then replaces both
 * strategies, so no strategy state outlives it.
 */
#include "characters/enemies/ShieldEnemy.h"

#include "characters/enemies/ReboundAttackDetectionStrategy.h"
#include "characters/enemies/StaticMovementStrategy.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void ShieldEnemy::InitializeStrategies() {
    // Assigning the new object destroys the previous strategy, so pointers taken from
    // attackDetectionStrategy before a reset must not be kept.
    attackDetectionStrategy = std::make_unique<ReboundAttackDetectionStrategy>();
    attackDetectionStrategy->Initialize(*this);
    movementStrategy = std::make_unique<StaticMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void ShieldEnemy::ResetEnemyState() {
    engine::Log::Info("[ShieldEnemy] 重置盾牌兵状态: " + GetGameObject().Name());
    ResetState();
    InitializeStrategies();
    engine::Log::Info("[ShieldEnemy] 盾牌兵状态重置完成: " + GetGameObject().Name());
}

void ShieldEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<ShieldEnemy>("Tarrowin::Characters::Enemies::ShieldEnemy").Base<EnemyBase>();
}

}  // namespace Tarrowin::Characters::Enemies

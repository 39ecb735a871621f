/*
 * Gets the melee target from PlayerPositionOr, which is handed the enemy that Initialize stored.
 */
#include "characters/enemies/CollisionAttackDetectionStrategy.h"

#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"

namespace Tarrowin::Characters::Enemies {

glm::vec3 CollisionAttackDetectionStrategy::GetAttackTargetPosition() { return PlayerPositionOr(enemy.Get()); }

}  // namespace Tarrowin::Characters::Enemies

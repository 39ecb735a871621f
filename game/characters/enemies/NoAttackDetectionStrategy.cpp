/*
 * Gives the enemy's own position as the target, or the origin when no enemy is held.
 */
#include "characters/enemies/NoAttackDetectionStrategy.h"

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Transform.h"

namespace Tarrowin::Characters::Enemies {

glm::vec3 NoAttackDetectionStrategy::GetAttackTargetPosition() {
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace Tarrowin::Characters::Enemies

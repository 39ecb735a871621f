#include "characters/enemies/FireAttackDetectionStrategy.h"

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"

namespace Tarrowin::Characters::Enemies {

void FireAttackDetectionStrategy::SetPlayerInAttackZone(bool inZone) {
    playerInAttackZone = inZone;
    if (!inZone) {
        lastAttackedPlayer.Reset();
        return;
    }
    engine::GameObject* player = FindPlayerObject();
    if (!player || lastAttackedPlayer.Get() == player) return;
    if (auto* hero = player->GetComponent<Hero>()) hero->OnAttackedByEnemy();
    lastAttackedPlayer.Reset(player);
}

void FireAttackDetectionStrategy::OnDisable() {
    lastAttackedPlayer.Reset();
    playerInAttackZone = false;
}

glm::vec3 FireAttackDetectionStrategy::GetAttackTargetPosition() { return PlayerPositionOr(enemy.Get()); }

}  // namespace Tarrowin::Characters::Enemies

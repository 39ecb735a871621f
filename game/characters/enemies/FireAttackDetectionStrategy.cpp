#include "characters/enemies/FireAttackDetectionStrategy.h"

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"

namespace Tarrowin::Characters::Enemies {

void FireAttackDetectionStrategy::SetPlayerInAttackZone(bool inZone) {
    if (!inZone) {
        playerInAttackZone = false;
        lastAttackedPlayer.Reset();
        return;
    }
    engine::GameObject* player = FindPlayerObject();
    Hero* hero = player ? player->GetComponent<Hero>() : nullptr;
    // Behind the home screen the flame neither burns nor counts as an attack; the zone reports
    // the hero again on every physics step it stays, so it burns once play is handed over.
    playerInAttackZone = !hero || hero->IsInPlay();
    if (!playerInAttackZone || !player || lastAttackedPlayer.Get() == player) return;
    if (hero) hero->OnAttackedByEnemy();
    lastAttackedPlayer.Reset(player);
}

void FireAttackDetectionStrategy::OnDisable() {
    lastAttackedPlayer.Reset();
    playerInAttackZone = false;
}

glm::vec3 FireAttackDetectionStrategy::GetAttackTargetPosition() { return PlayerPositionOr(enemy.Get()); }

}  // namespace Tarrowin::Characters::Enemies

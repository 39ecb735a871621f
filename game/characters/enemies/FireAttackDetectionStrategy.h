#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine { class GameObject; }

namespace Tarrowin::Characters::Enemies {

// Burns on contact: the hero dies on entering the zone, once per entry however long it stays.
class FireAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override { enemy.Reset(&owner); }
    void Update() override {}
    void OnDisable() override;
    bool IsPlayerInAttackRange() override { return playerInAttackZone; }
    glm::vec3 GetAttackTargetPosition() override;
    void SetPlayerInAttackZone(bool inZone);

    engine::Ref<EnemyBase> enemy;

private:
    bool playerInAttackZone = false;
    engine::Ref<engine::GameObject> lastAttackedPlayer;
};

}  // namespace Tarrowin::Characters::Enemies

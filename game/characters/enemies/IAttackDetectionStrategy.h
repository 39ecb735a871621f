#pragma once
#include <glm/glm.hpp>

namespace Tarrowin::Characters::Enemies {

class EnemyBase;

// Decides when the hero is within an enemy's reach. Owned by its enemy, never shared.
class IAttackDetectionStrategy {
public:
    virtual ~IAttackDetectionStrategy() = default;
    virtual void Initialize(EnemyBase& enemy) = 0;
    virtual void Update() = 0;
    virtual void OnDisable() = 0;
    virtual bool IsPlayerInAttackRange() = 0;
    virtual glm::vec3 GetAttackTargetPosition() = 0;
};

}  // namespace Tarrowin::Characters::Enemies

#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarrowin::Characters::Enemies {

class Electro;

// Electro never attacks of its own accord: only a strike provokes its discharge.
class ElectroAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override {}
    bool IsPlayerInAttackRange() override { return false; }
    glm::vec3 GetAttackTargetPosition() override;

private:
    engine::Ref<Electro> electro;
    engine::Ref<engine::Transform> heroTransform;
};

}  // namespace Tarrowin::Characters::Enemies

#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarrowin::Characters::Enemies {

class Venom;

// Venom's sight of the hero: tested along a ray each frame of the charge; the last test of the
// charge decides whether the main tentacle fires.
class VenomAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    enum class AttackPhase { None = 0, Prepare = 1, Charge = 2, Execute = 3 };

    void Initialize(EnemyBase& owner) override;
    void Update() override;
    void OnDisable() override { ResetAttackState(); }
    bool IsPlayerInAttackRange() override;
    glm::vec3 GetAttackTargetPosition() override;

    void StartThreePhaseAttack();
    void SetAttackPhase(AttackPhase phase);
    void ExecuteTentacleAttack();
    void InterruptAttack() { ResetAttackState(); }
    void ResetAttackState();
    void SetDetectionParameters(float range) { detectRange = range; }
    AttackPhase CurrentPhase() const { return currentPhase; }
    bool IsPlayerDetected() const { return isPlayerDetected; }

private:
    void CheckHeroInRange();

    engine::Ref<EnemyBase> enemy;
    engine::Ref<Venom> venom;
    engine::Ref<engine::Transform> heroTransform;
    bool isPlayerDetected = false;
    bool hasExecutedAttack = false;
    float detectRange = 8.0f;
    int heroLayer = 0;
    bool useHeroLayerMask = false;
    AttackPhase currentPhase = AttackPhase::None;
};

}  // namespace Tarrowin::Characters::Enemies

#pragma once
#include <vector>

#include "characters/enemies/BossEnemy.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class ParticleSystem;
}

namespace Tarrowin::Characters::Enemies {

// A boss that stands harmless until struck: each strike that does not kill it leaves it limp
// for half a second, then it reappears at one of its level's two points, winds up briefly and
// discharges lightning around itself.
class Electro : public BossEnemy {
public:
    static constexpr float kLimpSeconds = 0.5f;

    void PlayHit() override;
    void ResetState() override;

    void RepelHeroOnHit() { RepelHeroOnEarlyHits(); }
    void StopCharging();
    void EnableTemporaryRagdoll();
    void DisableRagdollAndRestore();
    void StartAttackAnimation();
    bool CheckHeroInAttackRange() const;
    void HitHero();
    bool IsTeleporting() const { return isTeleporting; }
    bool IsCharging() const { return isCharging; }
    float GetAttackRange() const { return attackRange; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void InitializeStrategies() override;
    engine::Task AttackRoutine() override;
    void ApplyHitForce() override {}
    void UpdateBossHealthBar() override;
    void OnBossDeath() override;

private:
    struct PartPose {
        engine::Ref<engine::Transform> part;
        glm::vec3 position;
        glm::quat rotation;
    };

    engine::Task HitRagdollAndTeleportRoutine();
    engine::Task AttackChargeAndAutoAttack();
    engine::Task PlayParticleEffectWithDelay();
    void RestoreBossUI();

    glm::vec3 teleportPosition1{0.0f};
    glm::vec3 teleportPosition2{0.0f};
    float attackRange = 3.0f;
    engine::Ref<engine::GameObject> lightningExplosionYellow;
    float particleEffectDelay = 0.3f;
    engine::Ref<engine::ParticleSystem> lightningParticleSystem;
    float attackChargeTime = 0.3f;
    engine::LayerMask heroLayer;
    glm::vec3 bossPosition{0.0f};
    bool isTeleporting = false;
    bool isCharging = false;
    // The body's parts as they stood at the start, put back when it gets up from a limp or a reset.
    std::vector<PartPose> standingPose;
};

}  // namespace Tarrowin::Characters::Enemies

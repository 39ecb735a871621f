/*
 * Holds the sighting that links detection to the dive. IsPlayerInAttackRange reports the latched
 * sighting and not the present distance, so it stays true after the hero leaves.
 */
#pragma once
#include <glm/glm.hpp>

#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarrowin::Characters::Enemies {

// One clear sighting of the hero arms the flier's dive at the point where the hero was seen.
class FlyEnemyAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override;
    void OnDisable() override { ResetAttackState(); }
    bool IsPlayerInAttackRange() override { return heroDetected && attackTriggered; }
    glm::vec3 GetAttackTargetPosition() override;

    void ResetAttackState();
    // Takes effect from the next Update; the default of 8 holds until then.
    void SetDetectionParameters(float range) { detectRange = range; }
    bool IsHeroDetected() const { return heroDetected; }
    glm::vec3 GetDetectedHeroPosition() const { return detectedHeroPosition; }

private:
    engine::Ref<EnemyBase> enemy;
    engine::Ref<engine::Transform> heroTransform;
    float detectRange = 8.0f;
    bool heroDetected = false;
    // Meaningful only while heroDetected is true; a reset puts it back to zero.
    glm::vec3 detectedHeroPosition{0.0f};
    bool attackTriggered = false;
};

}  // namespace Tarrowin::Characters::Enemies

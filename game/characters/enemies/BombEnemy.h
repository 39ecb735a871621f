#pragma once
#include <glm/glm.hpp>

#include "characters/enemies/EnemyBase.h"
#include "engine/assets/AssetRef.h"

namespace engine {
class Template;
}

namespace Tarrowin::Characters::Enemies {

// Stands still, watches for the hero along a line of sight and throws the bomb it holds at the
// point where the hero stood when the throw began; a new bomb comes to its hand after each blast.
class BombEnemy : public EnemyBase {
public:
    void CreateBomb();
    void ThrowBomb();
    void OnBombExploded();
    // Everything a fresh thrower has, its bomb in hand included; the pools call it through ResetState.
    void ResetEnemyState();
    void ResetState() override;
    void PlayHit() override;

    engine::GameObject* CurrentBomb() const { return currentBomb.Get(); }
    bool IsWaitingForBombRespawn() const { return isWaitingForBombRespawn; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDisable() override;
    void InitializeStrategies() override;
    void StartAttack() override;
    engine::Task AttackRoutine() override;

private:
    engine::Task AttackAnimationRoutine();
    engine::Task BombRespawnRoutine();
    void AdoptBombFromHand();
    void ReadyDetection();
    void StopSequences();

    engine::Ref<engine::Transform> bombSpawnPoint;
    engine::AssetRef<engine::Template> bombPrefab;
    float detectRange = 5.0f;
    float attackDelay = 2.0f;
    float throwBombTime = 0.5f;
    float bombRespawnDelay = 3.0f;
    float slowMotionDelay = 0.2f;
    engine::Ref<engine::GameObject> currentBomb;
    bool bombThrown = false;
    glm::vec3 attackTargetPosition{0.0f};
    engine::TaskHandle bombAttackCoroutine;
    engine::TaskHandle bombRespawnCoroutine;
    bool isWaitingForBombRespawn = false;
    bool slowMotionApplied = false;
};

}  // namespace Tarrowin::Characters::Enemies

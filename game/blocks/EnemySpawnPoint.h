#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "flow/EnemyType.h"
#include "flow/IResettable.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

// A place in a level segment where an enemy of a kind may stand, taken from the enemy pools.
class EnemySpawnPoint : public engine::Component, public Managers::IResettable {
public:
    void SpawnEnemy();
    void ResetState() override;

    engine::GameObject* SpawnedEnemy() const { return spawnedEnemy.Get(); }
    void SetEnemyType(Managers::EnemyType type) { enemyType = type; }
    void SetSpawnChance(float chance) { spawnChance = chance; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReturnSpawned();
    void Forget();

    Managers::EnemyType enemyType = Managers::EnemyType::None;
    float spawnChance = 1.0f;
    bool spawnOnEnable = false;
    engine::Ref<engine::GameObject> spawnedEnemy;
    // A dead enemy goes back to the pools, which may hand it to another point: it is no longer ours.
    engine::Subscription deathSubscription;
};

}  // namespace Tarrowin::Blocks

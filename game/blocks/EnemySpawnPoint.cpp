/*
 * Borrows one enemy from the pools and tracks it until it dies or is handed back. The reference
 * and the death subscription live and end together: SpawnEnemy sets both and Forget clears both.
 * Disabling the point returns a living enemy, and a reset returns it and then rolls for a new one.
 */
#include "blocks/EnemySpawnPoint.h"

#include "characters/EnemyPoolManager.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Random.h"

namespace Tarrowin::Blocks {

void EnemySpawnPoint::OnEnable() {
    if (spawnOnEnable) SpawnEnemy();
}

void EnemySpawnPoint::OnDisable() { ReturnSpawned(); }

void EnemySpawnPoint::SpawnEnemy() {
    // One living enemy per point: a repeated call while it is active does nothing.
    if (spawnedEnemy && spawnedEnemy->ActiveInHierarchy()) return;
    if (enemyType == Managers::EnemyType::None) return;
    // With a chance of 0.25, a roll of 0.7 leaves the point empty and a roll of 0.2 goes on.
    if (engine::Random::Value() > spawnChance) return;
    Managers::EnemyPoolManager* pools = Managers::EnemyPoolManager::TryGet();
    if (!pools) {
        engine::Log::Error("[EnemySpawnPoint] EnemyPoolManager 实例为空！");
        return;
    }
    engine::GameObject* enemy = pools->GetEnemy(enemyType, GetTransform().Position(), GetTransform().Rotation());
    if (!enemy) {
        engine::Log::Warning(std::string("[EnemySpawnPoint] 无法从池中获取敌人: ") + Managers::EnemyTypeName(enemyType) +
                             "，请检查EnemyPoolManager配置是否包含该类型。");
        return;
    }
    spawnedEnemy.Reset(enemy);
    // The event is shared by all enemies, so the handler compares the dead one with its own. The
    // handler captures this, which is why the subscription is a scoped member.
    deathSubscription = Characters::Enemies::EnemyBase::OnEnemyDeath.SubscribeScoped([this](engine::GameObject* dead) {
        if (dead == spawnedEnemy.Get()) Forget();
    });
}

void EnemySpawnPoint::Forget() {
    spawnedEnemy.Reset(nullptr);
    deathSubscription = {};
}

void EnemySpawnPoint::ReturnSpawned() {
    // An inactive enemy is already back in the pools.
    if (spawnedEnemy && spawnedEnemy->ActiveInHierarchy())
        if (Managers::EnemyPoolManager* pools = Managers::EnemyPoolManager::TryGet()) pools->ReturnEnemy(spawnedEnemy.Get());
    Forget();
}

void EnemySpawnPoint::ResetState() {
    // Returning comes first, because SpawnEnemy would give up while the old enemy is still active.
    ReturnSpawned();
    SpawnEnemy();
}

void EnemySpawnPoint::Register(engine::TypeRegistry& registry) {
    registry.Register<EnemySpawnPoint>("Tarrowin::Blocks::EnemySpawnPoint")
        .Field("enemyType", &EnemySpawnPoint::enemyType)
        .Field("spawnChance", &EnemySpawnPoint::spawnChance)
        .Field("spawnOnEnable", &EnemySpawnPoint::spawnOnEnable);
}

}  // namespace Tarrowin::Blocks

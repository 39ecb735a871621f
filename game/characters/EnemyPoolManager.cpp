/*
 * Lends out enemies by type and takes them back for reuse. Initialize copies the configuration and
 * fills one queue per type with inactive enemies; GetEnemy takes one from its queue, or builds one
 * when none is left, and records it as active. ReturnEnemy accepts only recorded objects and puts
 * them back under the container. Queues and records hold engine::Ref, so an enemy destroyed
 * elsewhere reads as null and is skipped.
 */
#include "characters/EnemyPoolManager.h"

#include <vector>

#include "characters/enemies/EnemyBase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

void EnemyPoolManager::Awake() {
    MonoSingleton::Awake();
    // A container assigned in the registered field is kept; otherwise a child of this object is
    // created.
    if (!m_PoolContainer)
        m_PoolContainer.Reset(&GetGameObject().GetScene().CreateGameObject("EnemyPool", &GetTransform()).GetTransform());
}

void EnemyPoolManager::Initialize(const VerticalLevelConfig* config) {
    if (!config) return;
    // The configuration is copied, so the caller's object need not outlive this call.
    m_Config = *config;
    m_ConfigCache.clear();
    for (const EnemyConfig& entry : m_Config->enemyConfigs) {
        if (!entry.prefab) continue;
        // If a type occurs twice, the later entry replaces the earlier one, while both fill the
        // same queue.
        m_ConfigCache[entry.type] = entry;
        auto& queue = QueueOf(entry.type);
        // Tops the queue up to the wanted size, so calling Initialize again adds only what is
        // lacking.
        while (static_cast<int>(queue.size()) < entry.initialPoolSize) {
            const std::size_t before = queue.size();
            CreateEnemy(entry);
            if (queue.size() == before) break;  // the template would not instantiate
        }
    }
}

void EnemyPoolManager::CreateEnemy(const EnemyConfig& config) {
    if (!config.prefab) return;
    engine::GameObject* enemy = engine::Instantiate(config.prefab, m_PoolContainer.Get());
    if (!enemy) return;
    // Made inactive before it is queued; GetEnemy activates it when it is handed out.
    enemy->SetActive(false);
    QueueOf(config.type).emplace_back(enemy);
}

engine::GameObject* EnemyPoolManager::GetEnemy(EnemyType type, const glm::vec3& position, const glm::quat& rotation) {
    const auto cached = m_ConfigCache.find(type);
    // A type that has a queue needs no cached entry to be served from it; the warning is for a
    // type with neither.
    if (!m_Pools.contains(type)) {
        if (cached == m_ConfigCache.end()) {
            engine::Log::Warning(std::string("[EnemyPoolManager] 未找到敌人配置: ") + EnemyTypeName(type));
            return nullptr;
        }
        CreateEnemy(cached->second);
    }
    auto& queue = QueueOf(type);
    engine::GameObject* enemy = nullptr;
    while (!enemy && !queue.empty()) {
        enemy = queue.front().Get();  // destroyed entries are dropped
        queue.pop_front();
    }
    // Reached when the queue was empty or held only destroyed enemies. The new enemy was added at
    // the back, so it is taken from there. The queue reference stays valid because CreateEnemy
    // adds to the same map entry.
    if (!enemy && cached != m_ConfigCache.end()) {
        CreateEnemy(cached->second);
        if (!queue.empty()) {
            enemy = queue.back().Get();
            queue.pop_back();
        }
    }
    if (!enemy) return nullptr;
    // Detached from the container and placed before activation, so the enemy becomes active at its
    // new pose.
    enemy->GetTransform().SetParent(nullptr, true);
    enemy->GetTransform().SetPositionAndRotation(position, rotation);
    enemy->SetActive(true);
    // Assignment overwrites a record left by a destroyed enemy whose address has been reused.
    m_ActiveEnemies[enemy] = {enemy, type};
    if (auto* base = enemy->GetComponent<Characters::Enemies::EnemyBase>()) base->ResetState();
    return enemy;
}

void EnemyPoolManager::ReturnEnemy(engine::GameObject* enemy) {
    if (!enemy) return;
    const auto found = m_ActiveEnemies.find(enemy);
    // Objects not lent out by this pool, and second returns of the same enemy, end here, so no
    // enemy is queued twice.
    if (found == m_ActiveEnemies.end()) return;
    const ActiveEnemy record = found->second;
    m_ActiveEnemies.erase(found);
    // A record whose object is gone belongs to an address since reused: not ours to take.
    if (record.object.Get() != enemy) return;
    enemy->SetActive(false);
    enemy->GetTransform().SetParent(m_PoolContainer.Get(), true);
    QueueOf(record.type).emplace_back(enemy);
}

void EnemyPoolManager::ReturnAllEnemies() {
    // ReturnEnemy erases from m_ActiveEnemies, so the live enemies are copied out first; the final
    // clear drops records of destroyed ones.
    std::vector<engine::GameObject*> snapshot;
    for (const auto& [object, record] : m_ActiveEnemies)
        if (engine::GameObject* live = record.object.Get()) snapshot.push_back(live);
    for (engine::GameObject* enemy : snapshot) ReturnEnemy(enemy);
    m_ActiveEnemies.clear();
}

void EnemyPoolManager::NotifyAllEnemiesHeroRevived() {
    // The map itself is walked here, so NotifyHeroRevived must not return its enemy to the pool,
    // which would erase the current entry.
    for (const auto& [object, record] : m_ActiveEnemies) {
        engine::GameObject* enemy = record.object.Get();
        if (!enemy || !enemy->ActiveInHierarchy()) continue;
        if (auto* base = enemy->GetComponent<Characters::Enemies::EnemyBase>()) base->NotifyHeroRevived();
    }
}

void EnemyPoolManager::ClearPool() {
    // Lent enemies go back to their queues first, so the loop below destroys them along with the
    // idle ones.
    ReturnAllEnemies();
    for (auto& [type, queue] : m_Pools)
        for (const auto& enemy : queue)
            if (enemy) engine::Destroy(enemy.Get());
    m_Pools.clear();
    m_ConfigCache.clear();
}

int EnemyPoolManager::PooledCount(EnemyType type) const {
    // Uses find, not QueueOf, because the latter would add an empty queue.
    const auto found = m_Pools.find(type);
    if (found == m_Pools.end()) return 0;
    int live = 0;
    for (const auto& enemy : found->second) live += enemy ? 1 : 0;
    return live;
}

void EnemyPoolManager::Register(engine::TypeRegistry& registry) {
    registry.Register<EnemyPoolManager>("Tarrowin::Managers::EnemyPoolManager")
        .Field("m_PoolContainer", &EnemyPoolManager::m_PoolContainer);
}

}  // namespace Tarrowin::Managers

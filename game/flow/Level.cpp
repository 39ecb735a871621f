#include "flow/Level.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"

namespace Tarrowin::Managers {

void Level::InitializeLevel(int index, const std::string& displayName) {
    if (isInitialized) return;
    levelIndex = index;
    levelName = displayName.empty() ? "Level " + std::to_string(index + 1) : displayName;
    LevelManager* levelManager = LevelManager::TryGet();
    isSpecialRescueLevel = levelManager && levelManager->IsSpecialRescueLevel(index);
    if (!isSpecialRescueLevel) {
        // The level's enemies are its EnemyBase descendants, inactive ones included; the enemy
        // framework fills this list and its death event feeds OnEnemyDefeated.
        allEnemies.clear();
        totalEnemyCount = static_cast<int>(allEnemies.size());
    }
    // The hero's start pose is recorded here once the hero exists.
    defeatedEnemyCount = 0;
    isInitialized = true;
}

void Level::OnEnemyDefeated(engine::GameObject* enemy) {
    bool ours = false;
    for (const auto& e : allEnemies)
        if (e && e.Get() == enemy) ours = true;
    if (!ours) return;  // spawned after initialisation, pooled, or another level's
    ++defeatedEnemyCount;
    OnEnemyCountChanged(defeatedEnemyCount, totalEnemyCount);
    if (!isSpecialRescueLevel && defeatedEnemyCount >= totalEnemyCount) StartTask(CompletionSequence());
}

engine::Task Level::CompletionSequence() {
    co_await engine::Seconds{0.1f};
    if (defeatedEnemyCount < totalEnemyCount) co_return;
    OnLevelComplete();
    if (GameStateManager* state = GameStateManager::TryGet()) state->TriggerVictory();
}

void Level::ReviveHeroAtInitialPosition() {
    // Puts the hero back at heroInitialPosition/heroInitialRotation and tells the level's active
    // enemies; both arrive with the hero and the enemy framework.
}

void Level::CleanupLevel() {
    allEnemies.clear();
    OnEnemyCountChanged.Clear();
    OnLevelComplete.Clear();
    isInitialized = false;
}

bool Level::IsChildOfLevel(const engine::Transform* candidate) const {
    for (const engine::Transform* t = candidate; t; t = t->Parent())
        if (t == &GetTransform()) return true;
    return false;
}

void Level::OnDestroy() { CleanupLevel(); }

void Level::Register(engine::TypeRegistry& registry) { registry.Register<Level>("Tarrowin::Managers::Level"); }

void DynamicObjects::Register(engine::TypeRegistry& registry) {
    registry.Register<DynamicObjects>("Tarrowin::Managers::DynamicObjects");
}

}  // namespace Tarrowin::Managers

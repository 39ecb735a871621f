/*
 * Follows one loaded level from set-up to its end. InitializeLevel gathers the enemies and
 * subscribes to their deaths; each death that belongs to this level raises the count, and reaching
 * the total starts a short task that declares victory. Rescue levels skip the counting. The hero's
 * pose is stored at set-up so that a revive can put the hero back there, and CleanupLevel drops
 * the subscription and listeners and lets the level be initialised again.
 */
#include "flow/Level.h"

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "screens/InGamePanel.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"

namespace Tarrowin::Managers {

void Level::InitializeLevel(int index, const std::string& displayName) {
    if (isInitialized) return;
    levelIndex = index;
    // The index counts from 0 and the name from 1, so index 4 with an empty name becomes "Level
    // 5".
    levelName = displayName.empty() ? "Level " + std::to_string(index + 1) : displayName;
    LevelManager* levelManager = LevelManager::TryGet();
    isSpecialRescueLevel = levelManager && levelManager->IsSpecialRescueLevel(index);
    if (!isSpecialRescueLevel) {
        allEnemies.clear();
        // The list is fixed here, inactive children included, and its size is the number of
        // defeats needed to win.
        for (auto* enemy : GetComponentsInChildren<Characters::Enemies::EnemyBase>(true))
            allEnemies.emplace_back(&enemy->GetGameObject());
        totalEnemyCount = static_cast<int>(allEnemies.size());
    }
    RecordHeroStartPose();
    defeatedEnemyCount = 0;
    if (!isSpecialRescueLevel) {
        enemyDeathSubscription = Characters::Enemies::EnemyBase::OnEnemyDeath.SubscribeScoped(
            [this](engine::GameObject* enemy) { OnEnemyDefeated(enemy); });
        if (Panels::InGamePanel* hud = Panels::InGamePanel::TryGet()) hud->CreateEnemyIcons(totalEnemyCount);
    }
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
    // The count is tested again because ResetLevelState can set it back to zero during the wait,
    // and then no victory may follow.
    if (defeatedEnemyCount < totalEnemyCount) co_return;
    OnLevelComplete();
    if (GameStateManager* state = GameStateManager::TryGet()) state->TriggerVictory();
}

void Level::RecordHeroStartPose() {
    heroInstance = Characters::Hero::Instance();
    if (Characters::Hero* hero = heroInstance.Get()) {
        heroInitialPosition = hero->GetTransform().Position();
        heroInitialRotation = hero->GetTransform().Rotation();
    }
}

void Level::ReviveHeroAtInitialPosition() {
    // With no hero known, its present pose becomes the start pose, so the move below leaves it
    // where it stands.
    if (!heroInstance) RecordHeroStartPose();
    Characters::Hero* hero = heroInstance.Get();
    if (!hero) return;
    hero->GetTransform().SetPositionAndRotation(heroInitialPosition, heroInitialRotation);
    hero->ResetHeroState();
    hero->PlayIdleOnCurrentSurface();
    for (auto* enemy : GetComponentsInChildren<Characters::Enemies::EnemyBase>())
        if (enemy->GetGameObject().ActiveInHierarchy()) enemy->NotifyHeroRevived();
}

void Level::CleanupLevel() {
    enemyDeathSubscription.Reset();
    allEnemies.clear();
    heroInstance.Reset();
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

#pragma once
#include <string>

#include "characters/enemies/EnemyBase.h"

namespace Tarrowin::Ui::Boss {
class BossUIManager;
}

namespace Tarrowin::Characters::Enemies {

// What the four bosses share: three health points, a short cooldown between accepted strikes,
// the health pips and charge bar, the push-back of the hero on a strike that does not kill,
// and the death path that hides the bars first.
class BossEnemy : public EnemyBase {
public:
    static constexpr int MAX_HEALTH = 3;
    static constexpr float HIT_COOLDOWN = 0.1f;

    int CurrentHealth() const { return currentHealth; }
    Ui::Boss::BossUIManager* GetBossUIManager() const { return bossUIManager.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    // Takes the first manager among the descendants when none is set and shows it; warns with
    // `missing` when there is none and `missing` is given.
    void InitializeBossUI(const char* missing = nullptr);
    // The cooldown and the count: false when this strike is refused; true when it cost a point
    // (the pips already updated).
    bool AcceptStrike();
    virtual void UpdateBossHealthBar();
    virtual void OnBossDeath();
    void PlayHitAnimation(const std::string& state);
    void RepelHeroOnEarlyHits();
    // Clears the per-frame strike guard at the end of this frame; started last in a strike, so
    // the death path's stop of every task does not take it along.
    void FinishStrike();
    void ResetBossCounters();
    void ResetBossUI();
    void OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj) override;

    engine::Ref<Ui::Boss::BossUIManager> bossUIManager;
    int currentHealth = MAX_HEALTH;
    bool isProcessingHit = false;
    float lastHitTime = 0.0f;

private:
    engine::Task ResetHitProcessingFlag();
};

}  // namespace Tarrowin::Characters::Enemies

/*
 * Keeps the strike count and health display that the concrete bosses build their PlayHit on. A
 * boss calls AcceptStrike first, then either OnBossDeath or RepelHeroOnEarlyHits, and FinishStrike
 * at the end. AcceptStrike and FinishStrike share isProcessingHit, so an accepted strike that is
 * never finished blocks later ones until ResetBossCounters.
 */
#include "characters/enemies/BossEnemy.h"

#include <glm/gtx/norm.hpp>

#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "screens/boss/BossUIManager.h"

namespace Tarrowin::Characters::Enemies {

void BossEnemy::InitializeBossUI(const char* missing) {
    if (!bossUIManager) bossUIManager.Reset(GetComponentInChildren<Ui::Boss::BossUIManager>(true));
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->ShowBossUI();
    else if (missing) engine::Log::Warning(missing);
}

bool BossEnemy::AcceptStrike() {
    const float now = engine::Time::TimeSinceStart();
    // Two guards: the flag refuses further strikes until the frame ends, the time refuses those
    // that follow too soon. After a strike at 5.00 s, one at 5.05 is refused and one at 5.20 is
    // accepted.
    if (isProcessingHit || now - lastHitTime < HIT_COOLDOWN) return false;
    isProcessingHit = true;
    lastHitTime = now;
    --currentHealth;
    UpdateBossHealthBar();
    return true;
}

void BossEnemy::UpdateBossHealthBar() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->OnBossHit();
    else engine::Log::Warning("BossUIManager为空，无法更新Boss血条！");
}

void BossEnemy::OnBossDeath() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->HideBossUI();
}

void BossEnemy::PlayHitAnimation(const std::string& state) {
    if (engine::Animator* animator = GetAnimator()) animator->Play(state, 0, 0.0f);
    if (Managers::HitEffectPool* effects = Managers::HitEffectPool::Instance()) effects->PlayHitEffect(chestTransform.Get(), true);
}

void BossEnemy::RepelHeroOnEarlyHits() {
    Hero* hero = Hero::Instance();
    if (!hero) return;
    const glm::vec3 offset = hero->GetTransform().Position() - GetTransform().Position();
    // The direction runs from the boss to the hero. Normalizing a zero vector would give NaN, so
    // when the two practically coincide a zero direction is passed.
    hero->GetRepelledByShield(glm::length2(offset) < 1e-10f ? glm::vec3(0.0f) : glm::normalize(offset));
}

void BossEnemy::FinishStrike() { StartTask(ResetHitProcessingFlag()); }

engine::Task BossEnemy::ResetHitProcessingFlag() {
    co_await engine::EndOfFrame{};
    isProcessingHit = false;
}

void BossEnemy::ResetBossCounters() {
    isProcessingHit = false;
    currentHealth = MAX_HEALTH;
    lastHitTime = 0.0f;
}

void BossEnemy::ResetBossUI() {
    Ui::Boss::BossUIManager* ui = bossUIManager.Get();
    if (!ui) return;
    ui->ResetBossHp();
    ui->StopCharging();
    // OnBossDeath hides the bars, so a reset has to show them again after refilling them.
    ui->ShowBossUI();
}

void BossEnemy::OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj) {
    // Unlike the base handler this does not test isInvincible; that decision is left to PlayHit.
    if (enemyObj == &GetGameObject()) PlayHit();
}

void BossEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<BossEnemy>("Tarrowin::Characters::Enemies::BossEnemy")
        .Base<EnemyBase>()
        .Field("bossUIManager", &BossEnemy::bossUIManager);
}

}  // namespace Tarrowin::Characters::Enemies

/*
 * Runs two timed skills, speed and strength, paid for from charges kept in the preference store.
 * Activation spends a charge, puts the effect on the hero (and the camera zoom for speed), sets
 * the active flag and starts a countdown task. The countdown ends in the matching Clear method,
 * which level changes, the victory close-up, the hero's death and the end of a game also reach
 * through ClearAllSkills. The active flags tie this together: they block a second activation and
 * make a repeated clear do nothing.
 */
#include "foundation/SkillManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "characters/Hero.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "flow/CameraManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Managers::CameraManager;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::LevelManager;

namespace {
constexpr float kZoomSeconds = 0.35f;
// Floor for the configured multiplier: a value of 0 or below reaches the hero as 0.01, so the
// skill cannot pass on a standstill or a reversed speed.
constexpr float kMinSpeedMultiplier = 0.01f;
}  // namespace

void SkillManager::InitializeDefaultSkillCounts() {
    engine::KeyValueStore& store = engine::Prefs();
    // The marker has a key of its own because a count of 0 also means that the charges were used
    // up; testing the counts would hand out the starting charges again.
    if (store.GetInt(InitializedKey, 0) != 0) return;
    store.SetInt(SpeedCountKey, 1);
    store.SetInt(StrengthCountKey, 1);
    store.SetInt(InitializedKey, 1);
    store.Save();
    OnSkillDataChanged();
}

int SkillManager::GetSpeedSkillCount() const { return engine::Prefs().GetInt(SpeedCountKey, 0); }

int SkillManager::GetStrengthSkillCount() const { return engine::Prefs().GetInt(StrengthCountKey, 0); }

// Stores and flushes before raising the event, so listeners that read the count back get the new
// one.
void SkillManager::StoreCount(const char* key, int count) {
    engine::Prefs().SetInt(key, std::max(count, 0));
    engine::Prefs().Save();
    OnSkillDataChanged();
}

void SkillManager::AddCount(const char* key, int delta) {
    if (delta == 0) return;
    // In 64 bits: a huge grant on a huge count must not wrap to a negative one.
    const long long sum = static_cast<long long>(engine::Prefs().GetInt(key, 0)) + delta;
    // At 2147483647 a grant of 3 sums to 2147483650 and is stored as 2147483647; 2 charges with a
    // delta of -5 give 0.
    StoreCount(key, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

// With no charge left nothing is written and no event is raised; the caller sees only false.
bool SkillManager::ConsumeOne(const char* key) {
    const int count = engine::Prefs().GetInt(key, 0);
    if (count <= 0) return false;
    StoreCount(key, count - 1);
    return true;
}

bool SkillManager::TryPurchaseWithCoins(int cost, const char* key, int count) {
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        engine::Log::Warning("[SkillManager] CoinManager未找到，无法购买技能");
        return false;
    }
    if (!coins->HasEnoughCoins(cost)) {
        engine::Log::Info("[SkillManager] 金币不足，需要 " + std::to_string(cost) + "，当前 " +
                          std::to_string(coins->CurrentCoins()));
        return false;
    }
    // The coins go first and the charges follow only if ReduceCoins agrees, so a refused payment
    // grants nothing.
    if (!coins->ReduceCoins(cost)) return false;
    AddCount(key, count);
    return true;
}

Hero* SkillManager::GetHero() {
    if (!cachedHero) cachedHero.Reset(Hero::Instance());
    return cachedHero.Get();
}

CameraManager* SkillManager::GetCameraManager() {
    if (!cachedCameraManager) cachedCameraManager.Reset(CameraManager::TryGet());
    return cachedCameraManager.Get();
}

bool SkillManager::TryActivateSpeedSkill() {
    // The active test stands first, so a second press during the skill returns before any charge
    // is spent.
    if (isSpeedSkillActive || !ConsumeSpeedSkillOne()) return false;
    if (Hero* hero = GetHero()) {
        hero->SetExternalSpeedMultiplier(std::max(speedSkillMultiplier, kMinSpeedMultiplier));
        hero->SetSpeedSkillEffectActive(true);
        hero->SetSpeedAfterimageActive(true);
    }
    if (CameraManager* camera = GetCameraManager()) camera->SmoothGameplayZoomOverride(true, speedSkillCameraSize, kZoomSeconds);
    // Set before the timer starts, because ClearSpeedSkillEffect returns at once while the flag is
    // false and the effect would then stay on.
    isSpeedSkillActive = true;
    OnSkillDataChanged();
    StopTask(speedSkillTimerCo);
    speedSkillTimerCo = StartTask(SkillTimerCoroutine(speedSkillDuration, [this] {
        speedSkillTimerCo.Reset();  // the timer is the caller: it ends on its own
        ClearSpeedSkillEffect();
    }));
    OnSpeedSkillStarted(speedSkillDuration);
    return true;
}

bool SkillManager::TryActivateStrengthSkill() {
    if (isStrengthSkillActive || !ConsumeStrengthSkillOne()) return false;
    if (Hero* hero = GetHero()) {
        hero->SetInvincible(true, Hero::Guard::StrengthSkill);
        hero->SetStrengthSkillEffectActive(true, Hero::Guard::StrengthSkill);
    }
    isStrengthSkillActive = true;
    OnSkillDataChanged();
    StopTask(strengthSkillTimerCo);
    strengthSkillTimerCo = StartTask(SkillTimerCoroutine(strengthSkillDuration, [this] {
        // Emptied first, so that the StopTask in ClearStrengthSkillEffect does not stop the very
        // task that is running this callback.
        strengthSkillTimerCo.Reset();
        ClearStrengthSkillEffect();
    }));
    OnStrengthSkillStarted(strengthSkillDuration);
    return true;
}

// Counts frame time down, so the end falls on a frame and may overrun slightly: 0.05 s at 0.02 s a
// frame leaves 0.03, 0.01, then -0.01, and ends after the third frame. A duration of 0 or less
// calls onEnd without waiting.
engine::Task SkillManager::SkillTimerCoroutine(float duration, std::function<void()> onEnd) {
    float remaining = duration;
    while (remaining > 0.0f) {
        co_await engine::NextFrame{};
        remaining -= engine::Time::DeltaTime();
    }
    onEnd();
}

void SkillManager::ClearSpeedSkillEffect() {
    // Lets every trigger call this freely: one activation gives one ended event, however many of
    // them fire.
    if (!isSpeedSkillActive) return;
    if (Hero* hero = GetHero()) {
        hero->SetExternalSpeedMultiplier(1.0f);
        hero->SetSpeedSkillEffectActive(false);
        hero->SetSpeedAfterimageActive(false);
    }
    if (CameraManager* camera = GetCameraManager()) camera->SmoothGameplayZoomOverride(false, 0.0f, kZoomSeconds);
    // Cancels the countdown when the skill is cut short; left running, it could end a later
    // activation early. When the timer itself ends the skill, the handle is already empty.
    StopTask(speedSkillTimerCo);
    isSpeedSkillActive = false;
    OnSkillDataChanged();
    OnSpeedSkillEnded();
}

void SkillManager::ClearStrengthSkillEffect() {
    if (!isStrengthSkillActive) return;
    // Only the skill's own hold ends: a victory or a revive grace keeps the hero invincible.
    if (Hero* hero = GetHero()) {
        hero->SetInvincible(false, Hero::Guard::StrengthSkill);
        hero->SetStrengthSkillEffectActive(false, Hero::Guard::StrengthSkill);
    }
    StopTask(strengthSkillTimerCo);
    // The flag drops before the events go out, so a handler that calls back into this method finds
    // nothing left to end.
    isStrengthSkillActive = false;
    OnSkillDataChanged();
    OnStrengthSkillEnded();
}

void SkillManager::ClearAllSkills() {
    ClearSpeedSkillEffect();
    ClearStrengthSkillEffect();
}

// These triggers can overlap, as when a death is followed by Defeat; the later ones find the flags
// already down.
void SkillManager::OnEnable() {
    levelChangedSubscription = LevelManager::OnLevelChanged.SubscribeScoped([this](int) {
        // Clears while the hero and camera are still cached, then forgets them so that the next
        // use looks them up for the new level.
        ClearAllSkills();
        cachedHero.Reset();
        cachedCameraManager.Reset();
    });
    closeupSubscription = CameraManager::OnVictoryCloseupStateChanged.SubscribeScoped([this](bool active) {
        if (active) ClearAllSkills();
    });
    heroDeathSubscription = Hero::OnHeroDeath.SubscribeScoped([this] { ClearAllSkills(); });
    stateSubscription = GameStateManager::OnGameStateChanged.SubscribeScoped([this](GameStateManager::GameState state) {
        if (state == GameStateManager::GameState::Victory || state == GameStateManager::GameState::Defeat) ClearAllSkills();
    });
}

// Dropping the handles ends the subscriptions, whose callbacks capture this, so a disabled manager
// no longer reacts to them.
void SkillManager::OnDisable() {
    levelChangedSubscription.Reset();
    closeupSubscription.Reset();
    heroDeathSubscription.Reset();
    stateSubscription.Reset();
}

void SkillManager::Register(engine::TypeRegistry& registry) {
    registry.Register<SkillManager>("SkillManager")
        .Field("speedSkillCoinCost", &SkillManager::speedSkillCoinCost)
        .Field("strengthSkillCoinCost", &SkillManager::strengthSkillCoinCost)
        .Field("speedSkillPurchaseCount", &SkillManager::speedSkillPurchaseCount)
        .Field("strengthSkillPurchaseCount", &SkillManager::strengthSkillPurchaseCount)
        .Field("speedSkillAdRewardCount", &SkillManager::speedSkillAdRewardCount)
        .Field("strengthSkillAdRewardCount", &SkillManager::strengthSkillAdRewardCount)
        .Field("speedSkillMultiplier", &SkillManager::speedSkillMultiplier)
        .Field("speedSkillCameraSize", &SkillManager::speedSkillCameraSize)
        .Field("speedSkillDuration", &SkillManager::speedSkillDuration)
        .Field("strengthSkillDuration", &SkillManager::strengthSkillDuration);
}

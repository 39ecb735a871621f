/*
 * Declares the singleton that holds the two skills' prices, amounts, durations and running state.
 * The public count and purchase methods are thin pairs over one set of private helpers and differ
 * only in the key, cost and count they pass, so a change to a helper reaches both skills. Active
 * flags and timer handles are kept apart for each skill. The events are static, so listeners can
 * subscribe without an instance.
 */
#pragma once
#include <functional>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class TypeRegistry;
}
namespace Tarrowin::Characters {
// Declared without its header because this class only names it in pointers and references; code
// that calls into a hero must include the full definition.
class Hero;
}
namespace Tarrowin::Managers {
class CameraManager;
}

// The player's two consumable skills. Speed flies the hero faster and widens the camera;
// strength makes the hero invincible. Each use takes one from a saved count and lasts a fixed
// time of scaled game time; counts are bought with coins, earned by adverts or in the shop.
class SkillManager : public Tarrowin::Framework::MonoSingleton<SkillManager> {
public:
    // These strings tell the shared helpers which count to work on, so the two must differ.
    // Changing one leaves counts already saved under the old string behind.
    static constexpr const char* SpeedCountKey = "Skill_Speed_Count";
    static constexpr const char* StrengthCountKey = "Skill_Strength_Count";
    static constexpr const char* InitializedKey = "Skill_Initialized";

    static inline engine::Event<> OnSkillDataChanged;
    static inline engine::Event<float> OnSpeedSkillStarted;
    static inline engine::Event<> OnSpeedSkillEnded;
    static inline engine::Event<float> OnStrengthSkillStarted;
    static inline engine::Event<> OnStrengthSkillEnded;

    bool IsSpeedSkillActive() const { return isSpeedSkillActive; }
    bool IsStrengthSkillActive() const { return isStrengthSkillActive; }

    int GetSpeedSkillCount() const;
    int GetStrengthSkillCount() const;
    void SetSpeedSkillCount(int count) { StoreCount(SpeedCountKey, count); }
    void SetStrengthSkillCount(int count) { StoreCount(StrengthCountKey, count); }
    void AddSpeedSkillCount(int delta) { AddCount(SpeedCountKey, delta); }
    void AddStrengthSkillCount(int delta) { AddCount(StrengthCountKey, delta); }
    bool ConsumeSpeedSkillOne() { return ConsumeOne(SpeedCountKey); }
    bool ConsumeStrengthSkillOne() { return ConsumeOne(StrengthCountKey); }

    int GetSpeedSkillCoinCost() const { return speedSkillCoinCost; }
    int GetStrengthSkillCoinCost() const { return strengthSkillCoinCost; }
    int GetSpeedSkillPurchaseCount() const { return speedSkillPurchaseCount; }
    int GetStrengthSkillPurchaseCount() const { return strengthSkillPurchaseCount; }
    int GetSpeedSkillAdRewardCount() const { return speedSkillAdRewardCount; }
    int GetStrengthSkillAdRewardCount() const { return strengthSkillAdRewardCount; }

    // With the starting values below, this passes a cost of 200 and a count of 2; the strength
    // version passes 300 and 1.
    bool TryPurchaseSpeedSkillWithCoins() {
        return TryPurchaseWithCoins(speedSkillCoinCost, SpeedCountKey, speedSkillPurchaseCount);
    }
    bool TryPurchaseStrengthSkillWithCoins() {
        return TryPurchaseWithCoins(strengthSkillCoinCost, StrengthCountKey, strengthSkillPurchaseCount);
    }
    bool TryActivateSpeedSkill();
    bool TryActivateStrengthSkill();

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnSingletonInit() override { InitializeDefaultSkillCounts(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeDefaultSkillCounts();
    void StoreCount(const char* key, int count);
    void AddCount(const char* key, int delta);
    bool ConsumeOne(const char* key);
    bool TryPurchaseWithCoins(int cost, const char* key, int count);
    // The callback is taken by value because a coroutine keeps its by-value parameters in its own
    // frame: it stays valid across suspensions, where a reference to a caller's temporary would
    // dangle.
    engine::Task SkillTimerCoroutine(float duration, std::function<void()> onEnd);
    void ClearSpeedSkillEffect();
    void ClearStrengthSkillEffect();
    void ClearAllSkills();
    Tarrowin::Characters::Hero* GetHero();
    Tarrowin::Managers::CameraManager* GetCameraManager();

    int speedSkillCoinCost = 200;
    int strengthSkillCoinCost = 300;
    int speedSkillPurchaseCount = 2;
    int strengthSkillPurchaseCount = 1;
    int speedSkillAdRewardCount = 2;
    int strengthSkillAdRewardCount = 1;
    float speedSkillMultiplier = 1.5f;
    float speedSkillCameraSize = 5.8f;
    float speedSkillDuration = 20.0f;
    float strengthSkillDuration = 15.0f;
    bool isSpeedSkillActive = false;
    bool isStrengthSkillActive = false;
    // One handle for each skill, so that one timer can be stopped without touching the other.
    engine::TaskHandle speedSkillTimerCo;
    engine::TaskHandle strengthSkillTimerCo;
    engine::Ref<Tarrowin::Characters::Hero> cachedHero;
    engine::Ref<Tarrowin::Managers::CameraManager> cachedCameraManager;

    engine::Subscription levelChangedSubscription;
    engine::Subscription closeupSubscription;
    engine::Subscription heroDeathSubscription;
    engine::Subscription stateSubscription;
};

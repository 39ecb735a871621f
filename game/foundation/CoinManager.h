#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

// The player's coin balance: saved under "PlayerCoins" on every change, announced through
// OnCoinsChanged, and shown in one text that counts up on gains.
class CoinManager : public Tarrowin::Framework::MonoSingleton<CoinManager> {
public:
    static constexpr const char* COIN_SAVE_KEY = "PlayerCoins";
    static constexpr int DEFAULT_COIN_VALUE = 0;

    static inline engine::Event<int> OnCoinsChanged;

    int CurrentCoins() const { return currentCoins; }
    // Adds a positive amount (the balance stops at the largest int); returns the balance.
    int AddCoins(int amount);
    // Spends when the balance suffices; 0 always succeeds.
    bool ReduceCoins(int amount);
    bool HasEnoughCoins(int amount) const { return currentCoins >= amount; }

    // 99999, 100K, 123.5K, 1.5M, 1B.
    static std::string FormatCoinValue(int value);
    void UpdateCoinDisplayTextImmediate(int coinValue);
    void InitializeCoinManager() { LoadCoinsFromStorage(); }

    // The count-up's shape over 0..1; smoothstep unless replaced.
    std::function<float(float)> animationCurve = [](float p) { return p * p * (3.0f - 2.0f * p); };

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnSingletonInit() override { LoadCoinsFromStorage(); }
    void OnDestroy() override;

private:
    void LoadCoinsFromStorage();
    void SaveCoinsToStorage();
    void PlayCoinIncrementAnimation();
    engine::Task CoinIncrementAnimationCoroutine(int start, int end);
    void StopCoinIncrementAnimation();

    int currentCoins = DEFAULT_COIN_VALUE;
    engine::Ref<engine::Text> coinDisplayText;
    float animationDuration = 1.2f;
    int lastDisplayedCoins = DEFAULT_COIN_VALUE;
    engine::TaskHandle animationCoroutine;
};

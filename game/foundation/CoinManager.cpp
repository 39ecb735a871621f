#include "foundation/CoinManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace {

// "{0:0.#}" followed by the suffix, as the game has always shown it: the quotient as a float,
// taken to seven significant digits, then to one decimal with halves rounded up, a zero
// decimal dropped.
std::string ShortForm(float quotient, const char* suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(quotient));
    std::string digits(1, text[0]);
    digits.append(text + 2, 6);
    const int integerDigits = std::max(1, std::atoi(std::strchr(text, 'e') + 1) + 1);
    std::int64_t tenths = 0;
    for (int i = 0; i <= integerDigits; ++i)
        tenths = tenths * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
    if (integerDigits + 1 < static_cast<int>(digits.size()) && digits[integerDigits + 1] >= '5') ++tenths;
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out + suffix;
}

}  // namespace

std::string CoinManager::FormatCoinValue(int value) {
    if (value < 100000) return std::to_string(value);
    if (value < 1000000) return ShortForm(static_cast<float>(value) / 1000.0f, "K");
    if (value < 1000000000) return ShortForm(static_cast<float>(value) / 1000000.0f, "M");
    return ShortForm(static_cast<float>(value) / 1000000000.0f, "B");
}

void CoinManager::LoadCoinsFromStorage() {
    currentCoins = engine::Prefs().GetInt(COIN_SAVE_KEY, DEFAULT_COIN_VALUE);
    lastDisplayedCoins = currentCoins;
    OnCoinsChanged(currentCoins);
    UpdateCoinDisplayTextImmediate(currentCoins);
}

void CoinManager::SaveCoinsToStorage() {
    engine::Prefs().SetInt(COIN_SAVE_KEY, currentCoins);
    engine::Prefs().Save();
}

int CoinManager::AddCoins(int amount) {
    if (amount <= 0) return currentCoins;
    // A balance past the largest int would wrap to a debt; it stops at the top instead.
    const std::int64_t sum = static_cast<std::int64_t>(currentCoins) + amount;
    currentCoins = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    SaveCoinsToStorage();
    OnCoinsChanged(currentCoins);
    PlayCoinIncrementAnimation();
    return currentCoins;
}

bool CoinManager::ReduceCoins(int amount) {
    if (amount < 0 || currentCoins < amount) return false;
    currentCoins -= amount;
    // A count-up still running would finish on the old, higher balance.
    StopCoinIncrementAnimation();
    lastDisplayedCoins = currentCoins;
    SaveCoinsToStorage();
    OnCoinsChanged(currentCoins);
    UpdateCoinDisplayTextImmediate(currentCoins);
    return true;
}

void CoinManager::UpdateCoinDisplayTextImmediate(int coinValue) {
    if (!coinDisplayText) {
        engine::Log::Warning(
            "[CoinManager] coinDisplayText 为 null，无法更新金币显示！请在 Inspector 中设置 coinDisplayText 引用。");
        return;
    }
    coinDisplayText->SetText(FormatCoinValue(coinValue));
}

void CoinManager::StopCoinIncrementAnimation() {
    StopTask(animationCoroutine);
    animationCoroutine.Reset();
}

void CoinManager::PlayCoinIncrementAnimation() {
    if (lastDisplayedCoins == currentCoins) return;
    StopCoinIncrementAnimation();
    animationCoroutine = StartTask(CoinIncrementAnimationCoroutine(lastDisplayedCoins, currentCoins));
}

engine::Task CoinManager::CoinIncrementAnimationCoroutine(int start, int end) {
    float elapsed = 0.0f;
    while (elapsed < animationDuration) {
        elapsed += engine::Time::DeltaTime();
        const float p = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
        const float c = std::clamp(animationCurve ? animationCurve(p) : p, 0.0f, 1.0f);
        const double shown = start + static_cast<double>(c) * (static_cast<double>(end) - start);
        // The display's number, so that a gain during the count-up goes on from what is shown.
        lastDisplayedCoins = static_cast<int>(std::nearbyint(shown));
        UpdateCoinDisplayTextImmediate(lastDisplayedCoins);
        co_await engine::NextFrame{};
    }
    UpdateCoinDisplayTextImmediate(end);
    animationCoroutine.Reset();
    lastDisplayedCoins = end;
}

void CoinManager::OnDestroy() {
    CoinManager* registered = nullptr;
    const bool isTheManager = IsInitialized() && TryGet(registered) && registered == this;
    MonoSingleton::OnDestroy();
    // A duplicate going away must not silence the live manager's listeners.
    if (isTheManager) OnCoinsChanged.Clear();
}

void CoinManager::Register(engine::TypeRegistry& registry) {
    registry.Register<CoinManager>("CoinManager")
        .Field("coinDisplayText", &CoinManager::coinDisplayText)
        .Field("animationDuration", &CoinManager::animationDuration);
}

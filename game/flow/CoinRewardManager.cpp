/*
 * Counts coins between StartCoinSession and a commit or reset, and ignores pickups and commits
 * outside that span. Each change goes to the home panel's label and then to the update event. The
 * switch to Victory triggers the commit, which pays out and closes the session.
 */
#include "flow/CoinRewardManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/CoinManager.h"
#include "screens/HomePanel.h"

namespace Tarrowin::Managers {

void CoinRewardManager::OnSingletonInit() {
    stateSubscription = GameStateManager::OnGameStateChanged.SubscribeScoped(
        [this](GameStateManager::GameState state) { HandleGameStateChanged(state); });
}

void CoinRewardManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    stateSubscription.Reset();
}

// Starting again in the middle of a session drops the coins still pending.
void CoinRewardManager::StartCoinSession() {
    sessionActive = true;
    coinValuePerPickup = 1;
    pendingCoins = 0;
    RefreshDisplay();
    OnCoinSessionUpdated(0);
}

void CoinRewardManager::CollectOneCoinPickup() {
    if (!sessionActive) return;
    // A negative value counts as zero, which also keeps the subtraction in the next line from
    // overflowing.
    const int value = std::max(coinValuePerPickup, 0);
    // Stops at INT_MAX instead of overflowing: with INT_MAX - 1 pending and a value of 2 the
    // result is INT_MAX.
    pendingCoins = pendingCoins > INT_MAX - value ? INT_MAX : pendingCoins + value;
    RefreshDisplay();
    OnCoinSessionUpdated(pendingCoins);
}

// Closes the session even with nothing to pay, so a second call does nothing.
void CoinRewardManager::CommitPendingCoins() {
    if (!sessionActive) return;
    const int amount = pendingCoins;
    if (amount > 0) {
        if (autoCommitToTotal)
            if (auto* coins = ::CoinManager::TryGet()) coins->AddCoins(amount);
        // Listeners run while the session is still marked active and its coins are still pending.
        OnCoinSessionCommitted(amount);
    }
    sessionActive = false;
    pendingCoins = 0;
}

void CoinRewardManager::ResetCoinSession() {
    sessionActive = false;
    pendingCoins = 0;
}

void CoinRewardManager::RefreshDisplay() {
    // Looked up again whenever the reference is empty, since the panel may not exist yet or may
    // have been replaced.
    if (!cachedHomePanel) cachedHomePanel.Reset(Panels::HomePanel::TryGet());
    if (Panels::HomePanel* home = cachedHomePanel.Get()) home->SetLevelName("Coin:" + std::to_string(pendingCoins));
}

void CoinRewardManager::HandleGameStateChanged(GameStateManager::GameState state) {
    if (state == GameStateManager::GameState::Victory && sessionActive) CommitPendingCoins();
}

void CoinRewardManager::Register(engine::TypeRegistry& registry) {
    registry.Register<CoinRewardManager>("Tarrowin::Managers::CoinRewardManager")
        .Field("coinValuePerPickup", &CoinRewardManager::coinValuePerPickup)
        .Field("autoCommitToTotal", &CoinRewardManager::autoCommitToTotal);
}

}  // namespace Tarrowin::Managers

#pragma once
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "flow/GameStateManager.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Panels {
class HomePanel;
}

namespace Tarrowin::Managers {

// The coins gathered in one coin-collect level: pending while it is played, shown on the home
// screen's label, and added to the player's coins only when the level is won.
class CoinRewardManager : public Framework::MonoSingleton<CoinRewardManager> {
public:
    static inline engine::Event<int> OnCoinSessionUpdated;    // (pending) after a start or a pickup
    static inline engine::Event<int> OnCoinSessionCommitted;  // (amount) after a commit of coins

    void StartCoinSession();
    void CollectOneCoinPickup();
    int GetPendingCoins() const { return pendingCoins; }
    bool IsSessionActive() const { return sessionActive; }
    void CommitPendingCoins();
    void ResetCoinSession();
    void RefreshDisplay();

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnSingletonInit() override;
    void OnDestroy() override;

private:
    void HandleGameStateChanged(GameStateManager::GameState state);

    int coinValuePerPickup = 1;
    bool autoCommitToTotal = true;
    bool sessionActive = false;
    int pendingCoins = 0;
    engine::Ref<Panels::HomePanel> cachedHomePanel;
    engine::Subscription stateSubscription;
};

}  // namespace Tarrowin::Managers

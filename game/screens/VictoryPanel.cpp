/*
 * Runs the win screen: it starts the reward slider, reveals the confirm button after a delay, pays
 * the coins and leads on to the next level. The slider reports its reward and its wish to close
 * through two subscriptions, while the button calls the same methods directly. Since either can
 * come first, one flag guards the payment and another guards the closing, and both are cleared at
 * each opening. The next step, a skin reward or the next level, is chosen in the close callback.
 */
#include "screens/VictoryPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/TrackPoint.h"
#include "foundation/UIPanelFaderService.h"
#include "screens/EndPanelSupport.h"
#include "screens/LoopSkinRewardPanel.h"
#include "screens/ReviewPanel.h"
#include "screens/RewardSliderSystem.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {

// The level just won. The index already names the next level, and in endless mode that is
// a random one, so it cannot be counted back from.
int WonLevelIndex(const Managers::LevelManager& levels) {
    // A negative last won index means none is recorded, and the level before the current one is
    // used: current index 5 gives 4, and 0 stays 0 through the clamp.
    return levels.LastWonLevelIndex() >= 0 ? levels.LastWonLevelIndex() : std::max(0, levels.CurrentLevelIndex() - 1);
}

}  // namespace

void VictoryPanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    // Falls back to the panel's own object when none was assigned, so the check in
    // OnPanelOpenComplete passes.
    if (!victoryPanel) victoryPanel.Reset(&GetGameObject());
    if (auto* button = confirmButton.Get()) {
        if (auto* fader = ::Framework::UIPanelFaderService::Instance())
            fader->InitializeButtonForDelayedShow(&button->GetGameObject());
        button->onClick.RemoveListener(this, &VictoryPanel::OnConfirmButtonClicked);
        button->onClick.AddListener(this, &VictoryPanel::OnConfirmButtonClicked);
    }
    if (auto* slider = rewardSliderSystem.Get()) {
        // Both lambdas capture this, so the subscriptions must not outlive the panel;
        // OnPanelDestroy resets them.
        rewardConfirmedSubscription = slider->OnRewardConfirmed.SubscribeScoped([this](int reward) { OnSliderRewardConfirmed(reward); });
        shouldCloseSubscription = slider->OnPanelShouldClose.SubscribeScoped([this] { ClosePanelAndGoNext(); });
    }
}

void VictoryPanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    ApplyRemoteInterDelay(intersShowDelay);
    // Both guards are cleared before the slider starts in OnPanelOpenComplete. Left set from the
    // last showing, they would block this one's payment and its way out.
    hasRewarded = false;
    hasClosedThisShowing = false;
    if (auto* button = confirmButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance())
            fader->InitializeButtonForDelayedShow(&button->GetGameObject());
}

void VictoryPanel::OnPanelOpenComplete() {
    UIPanel::OnPanelOpenComplete();
    if (!victoryPanel) {
        engine::Log::Error("[VictoryPanel] 胜利面板对象未设置！");
        return;
    }
    Korvo::KVItems items{{"ui_action", std::string("show")}, {"scene", std::string("winPanel")}};
    // Levels are tracked counting from 1, so index 4 is sent as 5. Without a level manager the
    // event goes out with no level_id.
    if (auto* levels = Managers::LevelManager::TryGet()) items.Set("level_id", WonLevelIndex(*levels) + 1);
    MySDKManager::Track("UI", items);

    // The slider starts from the same base amount that the confirm button pays by itself.
    if (auto* slider = rewardSliderSystem.Get())
        slider->StartRewardGame(coinRewardAmount);
    else
        engine::Log::Error("[VictoryPanel] 奖励滑块系统未设置！");

    if (LoopSkinRewardPanel* loop = loopSkinRewardPanel.Get()) {
        loop->GetGameObject().SetActive(true);
        // The won level, not the current index less one: endless mode draws the next at random.
        const auto* levels = Managers::LevelManager::TryGet();
        // -1 tells the bar that no level is known.
        loop->RefreshDisplay(levels ? WonLevelIndex(*levels) : -1);
    }

    engine::Button* button = confirmButton.Get();
    if (!button) return;
    if (auto* fader = ::Framework::UIPanelFaderService::Instance()) {
        // The reveal comes later, so the callback holds a checked Ref in case the panel is
        // destroyed in the meantime.
        engine::Ref<VictoryPanel> self(this);
        fader->ShowButtonAfterDelay(&button->GetGameObject(), confirmButtonDelay, confirmButtonFadeDuration, [self] {
            if (VictoryPanel* panel = self.Get()) panel->ScheduleIntersAd();
        });
    } else {
        // Without a fader the button is made usable right away; otherwise nothing would reveal it
        // and the interstitial would not be scheduled.
        MakeButtonUsable(*button);
        ScheduleIntersAd();
    }
}

// The string must match the name registered for ShowIntersAd in Register.
void VictoryPanel::ScheduleIntersAd() { Invoke("ShowIntersAd", intersShowDelay); }

void VictoryPanel::ShowIntersAd() { MySDKManager::ShowInters("endPanel_inter"); }

void VictoryPanel::OnPanelCloseComplete() {
    UIPanel::OnPanelCloseComplete();
    // Hidden again after closing; OnPanelOpenComplete turns it back on for the next win.
    if (LoopSkinRewardPanel* loop = loopSkinRewardPanel.Get()) loop->GetGameObject().SetActive(false);
    if (auto* button = confirmButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance()) fader->ResetButtonState(&button->GetGameObject());
}

void VictoryPanel::OnPanelDestroy() {
    UIPanel::OnPanelDestroy();
    if (auto* button = confirmButton.Get()) button->onClick.RemoveListener(this, &VictoryPanel::OnConfirmButtonClicked);
    rewardConfirmedSubscription.Reset();
    shouldCloseSubscription.Reset();
}

void VictoryPanel::ShowPanel() { Open(); }

// Goes around ClosePanelAndGoNext, so no review step, skin reward or next level follows.
void VictoryPanel::HidePanel() { CloseInstant(); }

void VictoryPanel::OnConfirmButtonClicked() {
    // Pays the base only if the slider has not paid yet. If the slider has already given 150,
    // confirming adds nothing and just moves on.
    if (!hasRewarded) GiveReward(coinRewardAmount);
    ClosePanelAndGoNext();
}

void VictoryPanel::OnSliderRewardConfirmed(int finalReward) {
    if (!hasRewarded) GiveReward(finalReward);
}

void VictoryPanel::GiveReward(int amount) {
    // Set before the coins are added and kept even when there is no coin manager, so a showing
    // gets one attempt at payment.
    hasRewarded = true;
    if (CoinManager* coins = CoinManager::TryGet())
        coins->AddCoins(amount);
    else
        engine::Log::Warning("[VictoryPanel] CoinManager实例未找到，无法给予金币奖励！");
}

void VictoryPanel::OnSkinStageClicked() { ClosePanelAndGoNext(); }

void VictoryPanel::ClosePanelAndGoNext() {
    if (hasClosedThisShowing) return;
    hasClosedThisShowing = true;
    // Placed after the guard, so it runs once per showing even when both the button and the slider
    // ask to close.
    ReviewPanel::OnLevelSettlement();
    Close([] {
        // The won index is read before GoToNextLevel moves on. When a skin reward is shown, the
        // callback ends here and does not start the next level itself.
        if (auto* levels = Managers::LevelManager::TryGet(); levels && levels->CheckAndShowSkinReward(WonLevelIndex(*levels)))
            return;
        if (auto* state = Managers::GameStateManager::TryGet())
            state->GoToNextLevel();
        else
            engine::Log::Warning("[VictoryPanel] GameStateManager实例未找到！");
    });
}

void VictoryPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<VictoryPanel>("Tarrowin::Panels::VictoryPanel")
        .Base<::Framework::UIPanel>()
        .Field("confirmButton", &VictoryPanel::confirmButton)
        .Field("victoryPanel", &VictoryPanel::victoryPanel)
        .Field("rewardSliderSystem", &VictoryPanel::rewardSliderSystem)
        .Field("loopSkinRewardPanel", &VictoryPanel::loopSkinRewardPanel)
        .Field("coinRewardAmount", &VictoryPanel::coinRewardAmount)
        .Field("confirmButtonDelay", &VictoryPanel::confirmButtonDelay)
        .Field("confirmButtonFadeDuration", &VictoryPanel::confirmButtonFadeDuration)
        .Field("intersShowDelay", &VictoryPanel::intersShowDelay)
        .Method("ShowIntersAd", &VictoryPanel::ShowIntersAd);
}

}  // namespace Tarrowin::Panels

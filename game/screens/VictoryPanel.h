#pragma once
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "foundation/UIPanel.h"

namespace engine {
class Button;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class LoopSkinRewardPanel;
class RewardSliderSystem;

// Shown when a level is won: gives one coin reward per showing (the base on confirm, or the
// slider's multiplied reward instead), then moves on to the next level.
class VictoryPanel : public ::Framework::UIPanel {
public:
    void ShowPanel();
    void HidePanel();
    // Closes and goes on without the coin reward.
    void OnSkinStageClicked();
    void ShowIntersAd();

    bool HasRewarded() const { return hasRewarded; }
    float IntersShowDelay() const { return intersShowDelay; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelOpenComplete() override;
    void OnPanelCloseComplete() override;
    void OnPanelDestroy() override;

private:
    void OnConfirmButtonClicked();
    void OnSliderRewardConfirmed(int finalReward);
    void GiveReward(int amount);
    void ClosePanelAndGoNext();
    void ScheduleIntersAd();

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::GameObject> victoryPanel;
    engine::Ref<RewardSliderSystem> rewardSliderSystem;
    engine::Ref<LoopSkinRewardPanel> loopSkinRewardPanel;
    int coinRewardAmount = 50;
    bool hasRewarded = false;
    float confirmButtonDelay = 0.5f;
    float confirmButtonFadeDuration = 0.25f;
    float intersShowDelay = 0.5f;
    // A late slider video after the confirm has closed the panel would go on a second time
    // and skip a level: one close per showing.
    bool hasClosedThisShowing = false;
    engine::Subscription rewardConfirmedSubscription;
    engine::Subscription shouldCloseSubscription;
};

}  // namespace Tarrowin::Panels

/*
 * Shows the daily rewards as cells and passes claims on to CheckInManager. InitializePanel wires
 * the buttons and cells, hides the panel and subscribes to the manager's events. ShowPanel and the
 * status event both store a status in currentStatus and call RefreshUI, which works out each
 * cell's state from it. A claim runs from a cell through OnClaimButtonClicked to CheckIn and
 * doesn't redraw by itself; the cells change when a status event arrives.
 */
#include "screens/CheckInPanel.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/CheckInManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIShowManager.h"
#include "screens/SkinPanel.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {

void CheckInPanel::Start() { InitializePanel(); }

void CheckInPanel::InitializePanel() {
    if (auto* button = backButton.Get()) {
        // Removing before adding keeps one listener per button even if the panel is initialized
        // again.
        button->onClick.RemoveListener(this, &CheckInPanel::OnBackButtonClicked);
        button->onClick.AddListener(this, &CheckInPanel::OnBackButtonClicked);
    }
    if (auto* button = debugNextDayButton.Get()) {
        button->onClick.RemoveListener(this, &CheckInPanel::OnDebugNextDayClicked);
        // Stepping the day claims a reward a day; only the testing tools offer it.
        if (engine::Application::DeveloperTools()) button->onClick.AddListener(this, &CheckInPanel::OnDebugNextDayClicked);
        else button->GetGameObject().SetActive(false);
    }
    engine::Ref<CheckInPanel> self(this);
    for (int day = 0; day < static_cast<int>(dailyRewardUIs.size()); ++day) {
        // An empty slot is skipped but keeps its number, so the cells after it still stand for
        // their own day, counted from 0.
        if (!dailyRewardUIs[static_cast<std::size_t>(day)]) continue;
        dailyRewardUIs[static_cast<std::size_t>(day)]->Initialize(
            day,
            [self](int claimed) {
                if (CheckInPanel* panel = self.Get()) panel->OnClaimButtonClicked(claimed);
            },
            claimedOverlaySprite);
    }
    if (engine::GameObject* root = panelRoot.Get()) {
        // Hiding through UIShowManager leaves an object active but transparent, so a root that
        // starts inactive is switched on first.
        if (!root->ActiveSelf()) root->SetActive(true);
        HidePanel();
    }
    statusSubscription = CheckInManager::OnCheckInStatusChanged.SubscribeScoped([self](const CheckInStatus& status) {
        if (CheckInPanel* panel = self.Get()) {
            // Stored before the redraw, because RefreshUI reads currentStatus and takes no
            // argument.
            panel->currentStatus = status;
            panel->RefreshUI();
        }
    });
    dayCheckedInSubscription = CheckInManager::OnDayCheckedIn.SubscribeScoped([](int, const DailyReward&) {
        // A day's reward may be a skin: the skins screen shows it owned.
        engine::Scene* scene = engine::Scene::Active();
        if (auto* skins = scene ? scene->FindObjectOfType<SkinPanel>() : nullptr) skins->RefreshSkinOwnershipDisplay();
    });
    cycleCompletedSubscription = CheckInManager::OnCycleCompleted.SubscribeScoped([] {});
}

void CheckInPanel::ShowPanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    root->SetActive(true);
    // Activating alone isn't enough after a hide that left the root at alpha 0; without a
    // UIShowManager it is, since HidePanel then deactivates the root.
    if (auto* show = UIShowManager::Instance()) show->ShowUIImmediate(root);
    if (auto* manager = CheckInManager::TryGet()) {
        // Read afresh on opening, so the display doesn't depend on a status event having come
        // first.
        currentStatus = manager->CurrentStatus();
        RefreshUI();
    }
}

void CheckInPanel::HidePanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    if (auto* show = UIShowManager::Instance()) show->HideUIImmediate(root);
    else root->SetActive(false);
}

void CheckInPanel::RefreshUI() {
    CheckInManager* manager = CheckInManager::TryGet();
    if (!manager || !currentStatus) {
        engine::Log::Warning("[CheckInPanel] CheckInManager 或 currentStatus 为空，无法刷新UI");
        return;
    }
    const auto& rewards = manager->DailyRewards();
    // Index 6 is the seventh day. The size is tested first, so a shorter list is never read past
    // its end.
    const bool seventhIsSkin = rewards.size() > 6 && rewards[6] && rewards[6]->rewardType == RewardType::Skin;
    // Stops at the shorter list: with 7 cells and 5 rewards, the last two cells keep their present
    // look.
    for (std::size_t d = 0; d < dailyRewardUIs.size() && d < rewards.size(); ++d) {
        if (!dailyRewardUIs[d] || !rewards[d]) continue;
        const int day = static_cast<int>(d);
        const bool claimed = currentStatus->IsDayClaimed(day);
        // Matching the current day isn't enough: once the manager refuses today's check-in, no
        // cell is claimable.
        const bool claimable = day == currentStatus->currentDay && manager->CanCheckInToday();
        // The bonus coins accompany the seventh day only when its reward is a skin; otherwise the
        // cell gets 0.
        const int bonus = day == 6 && seventhIsSkin ? manager->Day7BonusCoins() : 0;
        dailyRewardUIs[d]->UpdateDisplay(*rewards[d], claimed, claimable, bonus);
    }
}

void CheckInPanel::OnClaimButtonClicked(int day) {
    CheckInManager* manager = CheckInManager::TryGet();
    if (!manager) {
        engine::Log::Error("[CheckInPanel] CheckInManager 实例未找到");
        return;
    }
    // A press on a cell that isn't the current day's, or before a status is known, is dropped
    // without a warning.
    if (!currentStatus || day != currentStatus->currentDay) return;
    if (manager->CheckIn()) {
        // Tracked only after a successful check-in. The day is reported from 1, so index 0 goes
        // out as 1, as in the warning below.
        MySDKManager::Track(
            "UI", Korvo::KVItems{
                      {"ui_action", std::string("click_sign")}, {"scene", std::string("dailyPanel")}, {"sign_day", day + 1}});
    } else {
        engine::Log::Warning("[CheckInPanel] 第" + std::to_string(day + 1) + "天签到失败");
    }
}

void CheckInPanel::OnDebugNextDayClicked() {
    // Repeats the test made when the listener was added, so a direct call can't step the day
    // either.
    if (!engine::Application::DeveloperTools()) return;
    if (auto* manager = CheckInManager::TryGet()) manager->GoToNextDay();
}

void CheckInPanel::OnBackButtonClicked() {
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("dailyPanel")}});
    HidePanel();
}

void CheckInPanel::OnDestroy() {
    statusSubscription.Reset();
    dayCheckedInSubscription.Reset();
    cycleCompletedSubscription.Reset();
    if (auto* button = backButton.Get()) button->onClick.RemoveListener(this, &CheckInPanel::OnBackButtonClicked);
    if (auto* button = debugNextDayButton.Get()) button->onClick.RemoveListener(this, &CheckInPanel::OnDebugNextDayClicked);
    // Clears each claim button completely, including listeners that other code may have added to
    // it.
    for (auto& cell : dailyRewardUIs)
        if (cell)
            if (auto* button = cell->claimButton.Get()) button->onClick.RemoveAllListeners();
}

void CheckInPanel::Register(engine::TypeRegistry& registry) {
    // Registers the cell type along with the panel, so one call covers both.
    DailyRewardUI::Register(registry);
    registry.Register<CheckInPanel>("Tarrowin::Panels::CheckInPanel")
        .Field("panelRoot", &CheckInPanel::panelRoot)
        .Field("backButton", &CheckInPanel::backButton)
        .Field("debugNextDayButton", &CheckInPanel::debugNextDayButton)
        .Field("dailyRewardUIs", &CheckInPanel::dailyRewardUIs)
        .Field("claimedOverlaySprite", &CheckInPanel::claimedOverlaySprite);
}

}  // namespace Tarrowin::Panels

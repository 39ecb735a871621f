/*
 * Runs the end screen of a climb: once the panel has finished opening it commits the run's
 * records, writes the heights, feeds the reward bar and then reveals the home button, which in
 * turn schedules the interstitial. The serial and snapshot of the last committed run are kept in
 * members, so reopening the panel shows the same result without repeating the once-per-run steps.
 * Both ways out hand their follow-up work to Close as a callback.
 */
#include "screens/VerticalSettlementPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/VerticalModeController.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelFaderService.h"
#include "screens/EndPanelSupport.h"
#include "screens/LoopSkinRewardPanel.h"
#include "screens/ReviewPanel.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {
using Managers::VerticalLevelManager;
// Builds the fields shared by this panel's UI events; only the action differs. For "show" the
// result is ui_action=show and scene=endPanel.
Korvo::KVItems EndPanelUi(const char* action) {
    return Korvo::KVItems{{"ui_action", std::string(action)}, {"scene", std::string("endPanel")}};
}
}  // namespace

void VerticalSettlementPanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    if (auto* button = m_ReplayButton.Get()) {
        // Removing before adding keeps one registration even if this setup runs again; two would
        // make a single click restart the game twice.
        button->onClick.RemoveListener(this, &VerticalSettlementPanel::OnReplayClicked);
        button->onClick.AddListener(this, &VerticalSettlementPanel::OnReplayClicked);
    }
    if (auto* button = m_ReturnHomeButton.Get()) {
        button->onClick.RemoveListener(this, &VerticalSettlementPanel::OnReturnHomeClicked);
        button->onClick.AddListener(this, &VerticalSettlementPanel::OnReturnHomeClicked);
    }
}

// The handlers are detached before the base class tears the panel down. Each button is checked
// because it may be unset or already gone.
void VerticalSettlementPanel::OnPanelDestroy() {
    if (auto* button = m_ReplayButton.Get()) button->onClick.RemoveListener(this, &VerticalSettlementPanel::OnReplayClicked);
    if (auto* button = m_ReturnHomeButton.Get())
        button->onClick.RemoveListener(this, &VerticalSettlementPanel::OnReturnHomeClicked);
    UIPanel::OnPanelDestroy();
}

void VerticalSettlementPanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    // Has to come before ScheduleInters reads intersShowDelay, which happens only after the
    // opening has completed.
    ApplyRemoteInterDelay(intersShowDelay);
    // Prepares the button while the panel is still opening, so that the delayed reveal in
    // OnPanelOpenComplete starts from the fader's initial state.
    if (auto* button = m_ReturnHomeButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance())
            fader->InitializeButtonForDelayedShow(&button->GetGameObject());
    MySDKManager::Track("UI", EndPanelUi("show"));
}

VerticalLevelManager::HeightRecordSnapshot VerticalSettlementPanel::CommitThisRun() {
    const VerticalLevelManager* climb = VerticalLevelManager::TryGet();
    // A second opening for the same run (after a revive or a repeated end) shows the same
    // records: committing again would add the run to the total twice and pay its rewards again.
    if (climb && climb->RunSerial() == committedRunSerial) return committedSnapshot;
    // Without a level manager the height counts as 0 and the serial is stored as -1. With one, a
    // run of serial 3 at height 120 commits 120 and stores 3; the next opening for serial 3
    // returns the stored snapshot from the check above.
    const int height = climb ? climb->CurrentHeight() : 0;
    committedSnapshot = VerticalLevelManager::CommitRunHeightRecords(height);
    // -1 is also the member's starting value, so a real run must never carry it: the check above
    // would then return the empty snapshot without committing.
    committedRunSerial = climb ? climb->RunSerial() : -1;
    return committedSnapshot;
}

void VerticalSettlementPanel::OnPanelOpenComplete() {
    UIPanel::OnPanelOpenComplete();
    // Must be worked out before CommitThisRun, which overwrites committedRunSerial. Read
    // afterwards, the serials would match and the first-showing steps below would be skipped.
    const bool firstShowing =
        !VerticalLevelManager::TryGet() || VerticalLevelManager::TryGet()->RunSerial() != committedRunSerial;
    const auto snapshot = CommitThisRun();
    if (auto* text = m_HeightText.Get())
        text->SetText((snapshot.IsNewBest ? "New Record: " : "Height: ") + std::to_string(snapshot.CurrentHeight) + "m");
    if (auto* text = m_TotalHeightText.Get()) text->SetText("Total Height: " + std::to_string(snapshot.TotalHeight) + "m");
    if (LoopSkinRewardPanel* bar = m_LoopSkinRewardPanel.Get()) {
        if (!bar->GetGameObject().ActiveSelf()) bar->GetGameObject().SetActive(true);
        // The bar gets the total before this run and the total after it. With a total of 500 and a
        // run of 120 it receives 380 and 500; the clamps keep either end from going below 0.
        bar->RefreshDisplayForVerticalTotalHeight(std::max(0, snapshot.TotalHeight - snapshot.CurrentHeight),
                                                  std::max(0, snapshot.TotalHeight));
    }
    // Completion marking and the review step belong to the run, not to the opening, so a repeated
    // showing leaves them out.
    if (firstShowing) {
        if (auto* levels = Managers::LevelManager::TryGet()) levels->MarkVerticalFirstCompleted();
        ReviewPanel::OnLevelSettlement();
    }
    engine::Button* home = m_ReturnHomeButton.Get();
    if (!home) return;
    if (auto* fader = ::Framework::UIPanelFaderService::Instance()) {
        // The callback fires after a delay, when the panel may already be destroyed, so it holds a
        // Ref and checks it instead of capturing this.
        engine::Ref<VerticalSettlementPanel> self(this);
        fader->ShowButtonAfterDelay(&home->GetGameObject(), returnHomeButtonDelay, returnHomeButtonFadeDuration, [self] {
            if (auto* panel = self.Get()) panel->ScheduleInters();
        });
    } else {
        // With no fader nothing else would reveal the button, so it is made usable at once and the
        // player can still leave.
        MakeButtonUsable(*home);
        ScheduleInters();
    }
}

// The method is named by a string, which has to stay equal to the name given to Method in
// Register.
void VerticalSettlementPanel::ScheduleInters() { Invoke("ShowIntersAd", intersShowDelay); }

void VerticalSettlementPanel::ShowIntersAd() { MySDKManager::ShowInters("specialPanel_inter"); }

void VerticalSettlementPanel::OnPanelCloseComplete() {
    UIPanel::OnPanelCloseComplete();
    if (auto* button = m_ReturnHomeButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance()) fader->ResetButtonState(&button->GetGameObject());
}

void VerticalSettlementPanel::OnReplayClicked() {
    engine::Log::Info("[VerticalSettlementPanel] 重新游玩垂直模式");
    // The restart waits in the close callback. The lambda captures nothing, so it does not depend
    // on the panel still existing.
    Close([] {
        if (auto* state = Managers::GameStateManager::TryGet()) state->RestartVerticalModeGame();
    });
}

void VerticalSettlementPanel::OnReturnHomeClicked() {
    engine::Log::Info("[VerticalSettlementPanel] 返回主界面");
    Close([] {
        MySDKManager::Track("UI", EndPanelUi("click_home"));
        // Revive state and game state are set before the mode is left. The two lookups are
        // independent, so ExitVerticalMode still runs when there is no state manager.
        if (auto* state = Managers::GameStateManager::TryGet()) {
            state->ResetVerticalReviveState();
            state->SetGameState(Managers::GameStateManager::GameState::Playing);
        }
        if (auto* controller = Managers::VerticalModeController::TryGet()) controller->ExitVerticalMode();
    });
}

void VerticalSettlementPanel::Register(engine::TypeRegistry& registry) {
    // Fields are registered under string names, which do not follow when a member is renamed in
    // code.
    registry.Register<VerticalSettlementPanel>("Tarrowin::Panels::VerticalSettlementPanel")
        .Base<::Framework::UIPanel>()
        .Field("m_ReplayButton", &VerticalSettlementPanel::m_ReplayButton)
        .Field("m_ReturnHomeButton", &VerticalSettlementPanel::m_ReturnHomeButton)
        .Field("m_HeightText", &VerticalSettlementPanel::m_HeightText)
        .Field("m_TotalHeightText", &VerticalSettlementPanel::m_TotalHeightText)
        .Field("m_LoopSkinRewardPanel", &VerticalSettlementPanel::m_LoopSkinRewardPanel)
        .Field("returnHomeButtonDelay", &VerticalSettlementPanel::returnHomeButtonDelay)
        .Field("returnHomeButtonFadeDuration", &VerticalSettlementPanel::returnHomeButtonFadeDuration)
        .Field("intersShowDelay", &VerticalSettlementPanel::intersShowDelay)
        .Method("ShowIntersAd", &VerticalSettlementPanel::ShowIntersAd);
}

}  // namespace Tarrowin::Panels

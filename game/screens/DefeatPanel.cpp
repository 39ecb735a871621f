/*
 * Runs the screen for a lost level and leads to one of two ways out. ShowPanel shows the content,
 * schedules an interstitial advert, reports the event and brings in the home button late through
 * the fader service. HidePanel undoes the visible part and resets that button for the next loss.
 * Both click handlers hide first and then pass control to GameStateManager, for home or for a
 * restart.
 */
#include "screens/DefeatPanel.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelFaderService.h"
#include "foundation/UIShowManager.h"
#include "screens/EndPanelSupport.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {

void DefeatPanel::Start() {
    // Falls back to this component's own object. It has to come before HidePanel, which does
    // nothing to the content while the reference is empty.
    if (!defeatPanel) defeatPanel.Reset(&GetGameObject());
    HidePanel();
    if (auto* button = confirmButton.Get()) {
        if (auto* fader = ::Framework::UIPanelFaderService::Instance())
            fader->InitializeButtonForDelayedShow(&button->GetGameObject());
        // Remove before add, so that a repeated Start does not leave two listeners on the button.
        button->onClick.RemoveListener(this, &DefeatPanel::OnConfirmButtonClicked);
        button->onClick.AddListener(this, &DefeatPanel::OnConfirmButtonClicked);
    }
    if (auto* button = adButton.Get()) {
        button->onClick.RemoveListener(this, &DefeatPanel::OnAdButtonClicked);
        button->onClick.AddListener(this, &DefeatPanel::OnAdButtonClicked);
    }
}

void DefeatPanel::OnDestroy() {
    if (auto* button = confirmButton.Get()) button->onClick.RemoveAllListeners();
    if (auto* button = adButton.Get()) button->onClick.RemoveAllListeners();
}

void DefeatPanel::ShowPanel() {
    // Must precede the Invoke below, which reads the delay. The value is written into the field,
    // so it carries over to later shows.
    ApplyRemoteInterDelay(intersShowDelay);
    engine::GameObject* content = defeatPanel.Get();
    if (!content) {
        engine::Log::Error("[DefeatPanel] 失败面板对象未设置！");
        return;
    }
    if (UIShowManager* show = UIShowManager::Instance())
        show->ShowUIImmediate(content);
    else
        content->SetActive(true);
    // Invoke finds the method by its string, so this name has to match the one given to Method in
    // Register. Renaming only one of them breaks the advert call.
    Invoke("ShowIntersAd", intersShowDelay);

    Korvo::KVItems items{{"ui_action", std::string("show")}, {"scene", std::string("failPanel")}};
    // The level id is added only when a LevelManager exists; otherwise the event goes out without
    // it.
    if (auto* levels = Managers::LevelManager::TryGet()) items.Set("level_id", levels->CurrentLevelId());
    MySDKManager::Track("UI", items);

    engine::Button* button = confirmButton.Get();
    if (auto* fader = ::Framework::UIPanelFaderService::Instance()) {
        if (button) fader->ShowButtonAfterDelay(&button->GetGameObject(), confirmButtonDelay, confirmButtonFadeDuration);
    } else if (button) {
        MakeButtonUsable(*button);
    }
}

void DefeatPanel::HidePanel() {
    if (engine::GameObject* content = defeatPanel.Get()) {
        if (UIShowManager* show = UIShowManager::Instance()) {
            show->HideUIImmediate(content);
        } else {
            content->SetActive(false);
            engine::Log::Warning("[DefeatPanel] 尝试使用UIShowManager隐藏失败面板失败，已使用备用方案");
        }
    }
    // Resets the button's fade so that the next ShowPanel starts its delay afresh.
    if (auto* button = confirmButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance()) fader->ResetButtonState(&button->GetGameObject());
}

void DefeatPanel::ShowIntersAd() { MySDKManager::ShowInters("endPanel_inter"); }

void DefeatPanel::OnConfirmButtonClicked() {
    HidePanel();
    if (auto* state = Managers::GameStateManager::TryGet()) state->ReturnToHome();
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("failPanel")}});
}

void DefeatPanel::OnAdButtonClicked() {
    HidePanel();
    if (auto* state = Managers::GameStateManager::TryGet()) {
        // The request has to be made before RestartGame, so that it is already in place when the
        // restart runs and the level starts by itself.
        state->RequestAutoStartAfterRestartOnce();
        state->RestartGame();
    }
}

void DefeatPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<DefeatPanel>("Tarrowin::Panels::DefeatPanel")
        .Field("confirmButton", &DefeatPanel::confirmButton)
        .Field("defeatPanel", &DefeatPanel::defeatPanel)
        .Field("adButton", &DefeatPanel::adButton)
        .Field("confirmButtonDelay", &DefeatPanel::confirmButtonDelay)
        .Field("confirmButtonFadeDuration", &DefeatPanel::confirmButtonFadeDuration)
        .Field("intersShowDelay", &DefeatPanel::intersShowDelay)
        .Method("ShowIntersAd", &DefeatPanel::ShowIntersAd);
}

}  // namespace Tarrowin::Panels

/*
 * Shows a notice once the vertical mode is unlocked and remembers in the stored preferences that
 * it has been seen. Callers go through TryShowUnlockPanel, which tests the conditions and asks the
 * panel manager to open the panel; the opening itself writes the flag that stops later showings.
 * The play button closes the panel first and then starts the mode through the home panel.
 */
#include "screens/VerticalUnlockPanel.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "flow/LevelManager.h"
#include "foundation/UIPanelManager.h"
#include "screens/HomePanel.h"

namespace Tarrowin::Panels {

bool VerticalUnlockPanel::ShouldShowUnlockPanel() {
    const auto* levels = Managers::LevelManager::TryGet();
    // A missing key reads as 0, so a new player counts as not having seen the notice. Without a
    // level manager the answer is false.
    return levels && levels->IsVerticalModeUnlocked() && engine::Prefs().GetInt(VERTICAL_UNLOCK_PANEL_SHOWN_KEY, 0) != 1;
}

void VerticalUnlockPanel::TryShowUnlockPanel() {
    if (!ShouldShowUnlockPanel()) return;
    // If the manager is missing only an error is logged; the flag stays unset, so a later call can
    // try again.
    if (auto* manager = ::Framework::UIPanelManager::TryGet()) manager->OpenPanel("VerticalUnlockPanel", true, false);
    else engine::Log::Error("[VerticalUnlockPanel] UIPanelManager实例未找到，无法显示解锁面板");
}

void VerticalUnlockPanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    if (auto* button = m_PlayButton.Get()) {
        button->onClick.RemoveListener(this, &VerticalUnlockPanel::OnPlayButtonClicked);
        button->onClick.AddListener(this, &VerticalUnlockPanel::OnPlayButtonClicked);
    }
    if (auto* button = m_CloseButton.Get()) {
        button->onClick.RemoveListener(this, &VerticalUnlockPanel::OnCloseButtonClicked);
        button->onClick.AddListener(this, &VerticalUnlockPanel::OnCloseButtonClicked);
    }
}

void VerticalUnlockPanel::OnPanelDestroy() {
    if (auto* button = m_PlayButton.Get()) button->onClick.RemoveListener(this, &VerticalUnlockPanel::OnPlayButtonClicked);
    if (auto* button = m_CloseButton.Get()) button->onClick.RemoveListener(this, &VerticalUnlockPanel::OnCloseButtonClicked);
    UIPanel::OnPanelDestroy();
}

void VerticalUnlockPanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    // Written on opening rather than on closing, and saved at once, so quitting the game while the
    // notice is up still counts as having seen it.
    engine::Prefs().SetInt(VERTICAL_UNLOCK_PANEL_SHOWN_KEY, 1);
    engine::Prefs().Save();
    engine::Log::Info("[VerticalUnlockPanel] 垂直模式解锁提示面板已显示");
}

void VerticalUnlockPanel::OnPlayButtonClicked() {
    engine::Log::Info("[VerticalUnlockPanel] 开始游玩垂直模式");
    // The home panel is looked up when the callback runs, not at the click, so a missing one is
    // logged instead of used.
    Close([] {
        if (auto* home = HomePanel::TryGet()) home->StartVerticalModeDirectly();
        else engine::Log::Error("[VerticalUnlockPanel] HomePanel实例未找到，无法启动垂直模式");
    });
}

void VerticalUnlockPanel::OnCloseButtonClicked() { Close(); }

void VerticalUnlockPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<VerticalUnlockPanel>("Tarrowin::Panels::VerticalUnlockPanel")
        .Base<::Framework::UIPanel>()
        .Field("m_PlayButton", &VerticalUnlockPanel::m_PlayButton)
        .Field("m_CloseButton", &VerticalUnlockPanel::m_CloseButton);
}

}  // namespace Tarrowin::Panels

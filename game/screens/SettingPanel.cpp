/*
 * Keeps three switches and their icons in step with SettingsManager, in both directions. A flip by
 * the player goes through OnSwitched, which asks the manager to toggle; the manager's events come
 * back through the redraw handlers, which set the switch and its icon. Those subscriptions last
 * only while the component is enabled, so RefreshAllUI reads the current values again when the
 * panel is shown. Setup wires the controls first, draws them, and then leaves the panel hidden.
 */
#include "screens/SettingPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "foundation/AudioManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/SettingsManager.h"
#include "foundation/UIShowManager.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {

using Managers::SettingsManager;

void PlayClick() {
    if (auto* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::ButtonClick);
}

}  // namespace

void SettingPanel::Start() { InitializePanel(); }

void SettingPanel::InitializePanel() {
    if (auto* button = closeButton.Get()) {
        button->onClick.RemoveListener(this, &SettingPanel::OnCloseButtonClicked);
        button->onClick.AddListener(this, &SettingPanel::OnCloseButtonClicked);
    }
    const auto listen = [this](engine::Ref<engine::Toggle>& toggle, void (SettingPanel::*handler)(bool)) {
        if (!toggle) return;
        // Clears every listener on the switch, not just this panel's, so anything else that
        // listens to it has to be added after this setup.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(this, handler);
    };
    listen(backgroundMusicToggle, &SettingPanel::OnBackgroundMusicSwitched);
    listen(soundEffectsToggle, &SettingPanel::OnSoundEffectsSwitched);
    listen(vibrationToggle, &SettingPanel::OnVibrationSwitched);
    // The switches are drawn while isInitialized is still false, so the change callbacks this sets
    // off can't reach the manager.
    if (SettingsManager::TryGet()) RefreshAllUI();
    if (engine::GameObject* root = panelRoot.Get()) {
        // Brings the root to the active state first, so hiding starts from the same point whether
        // the root was left on or off.
        if (!root->ActiveSelf()) root->SetActive(true);
        HidePanel();
    }
    isInitialized = true;
}

void SettingPanel::OnEnable() {
    engine::Ref<SettingPanel> self(this);
    // Wraps a member function in a callback that looks the panel up again on each event and does
    // nothing if it has gone.
    const auto redraw = [self](void (SettingPanel::*handler)(bool)) {
        return [self, handler](bool isOn) {
            if (SettingPanel* panel = self.Get()) (panel->*handler)(isOn);
        };
    };
    musicSubscription = SettingsManager::OnBackgroundMusicToggled.SubscribeScoped(redraw(&SettingPanel::OnBGMToggleChanged));
    effectsSubscription =
        SettingsManager::OnSoundEffectsToggled.SubscribeScoped(redraw(&SettingPanel::OnSoundEffectsToggleChanged));
    vibrationSubscription = SettingsManager::OnVibrationToggled.SubscribeScoped(redraw(&SettingPanel::OnVibrationToggleChanged));
}

// Changes made while disabled are not seen here; the next RefreshAllUI catches up with them.
void SettingPanel::OnDisable() {
    musicSubscription.Reset();
    effectsSubscription.Reset();
    vibrationSubscription.Reset();
}

void SettingPanel::OnDestroy() {
    if (auto* button = closeButton.Get()) button->onClick.RemoveListener(this, &SettingPanel::OnCloseButtonClicked);
    // Matches the setup, where these switches were given over to this panel. The manager
    // subscriptions are released in OnDisable.
    for (auto* toggle : {backgroundMusicToggle.Get(), soundEffectsToggle.Get(), vibrationToggle.Get()})
        if (toggle) toggle->onValueChanged.RemoveAllListeners();
}

void SettingPanel::ShowPanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    root->SetActive(true);
    if (UIShowManager* show = UIShowManager::Instance()) show->ShowUIImmediate(root);
    // Redrawn on every showing, since the values may have changed while nothing was subscribed.
    RefreshAllUI();
}

void SettingPanel::HidePanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    // Without a show manager, plain deactivation does the hiding. ShowPanel activates the root in
    // either case, so it can undo both ways.
    if (UIShowManager* show = UIShowManager::Instance()) show->HideUIImmediate(root);
    else root->SetActive(false);
}

void SettingPanel::OnCloseButtonClicked() {
    HidePanel();
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("settingPanel")}});
}

void SettingPanel::RefreshAllUI() {
    SettingsManager* settings = SettingsManager::TryGet();
    if (!settings) return;
    OnBGMToggleChanged(settings->IsBackgroundMusicEnabled());
    OnSoundEffectsToggleChanged(settings->IsSoundEffectsEnabled());
    OnVibrationToggleChanged(settings->IsVibrationEnabled());
}

// Redraws the icons alone. Unlike RefreshAllUI it leaves the switches as they are, so no change
// callbacks are set off.
void SettingPanel::ForceRefreshToggleIcons() {
    SettingsManager* settings = SettingsManager::TryGet();
    if (!settings) return;
    SetIcon(bgmToggleIcon.Get(), settings->IsBackgroundMusicEnabled());
    SetIcon(soundEffectsToggleIcon.Get(), settings->IsSoundEffectsEnabled());
    SetIcon(vibrationToggleIcon.Get(), settings->IsVibrationEnabled());
}

void SettingPanel::OnBGMToggleChanged(bool isOn) { ShowSwitch(backgroundMusicToggle.Get(), bgmToggleIcon.Get(), isOn); }
void SettingPanel::OnSoundEffectsToggleChanged(bool isOn) {
    ShowSwitch(soundEffectsToggle.Get(), soundEffectsToggleIcon.Get(), isOn);
}
void SettingPanel::OnVibrationToggleChanged(bool isOn) { ShowSwitch(vibrationToggle.Get(), vibrationToggleIcon.Get(), isOn); }

void SettingPanel::ShowSwitch(engine::Toggle* toggle, engine::Image* icon, bool isOn) {
    // Setting the switch calls back into the change handler, which sees the manager's own value
    // and does nothing: redraws never loop.
    if (toggle) toggle->SetIsOn(isOn);
    SetIcon(icon, isOn);
}

void SettingPanel::SetIcon(engine::Image* icon, bool isOn) {
    const auto& sprite = isOn ? OnIcon : OffIcon;
    // With no sprite assigned for this state, the icon keeps the picture it had.
    if (icon && sprite) icon->SetSprite(sprite);
}

// The manager offers a flip and not a setter, so the comparison decides whether a flip is right.
// If the switch turns on while the manager says off, one flip makes them agree; if both already
// say on, a flip would turn the setting off. The two member pointers let all three settings share
// this rule, and they must name the same setting.
void SettingPanel::OnSwitched(bool isOn, bool (SettingsManager::*current)() const, void (SettingsManager::*toggle)()) {
    SettingsManager* settings = SettingsManager::TryGet();
    if (!isInitialized || !settings || isOn == (settings->*current)()) return;
    (settings->*toggle)();
    // Comes after the flip, so the click is requested with the new setting already in place.
    PlayClick();
}

void SettingPanel::OnBackgroundMusicSwitched(bool isOn) {
    OnSwitched(isOn, &SettingsManager::IsBackgroundMusicEnabled, &SettingsManager::ToggleBackgroundMusic);
}
void SettingPanel::OnSoundEffectsSwitched(bool isOn) {
    OnSwitched(isOn, &SettingsManager::IsSoundEffectsEnabled, &SettingsManager::ToggleSoundEffects);
}
void SettingPanel::OnVibrationSwitched(bool isOn) {
    OnSwitched(isOn, &SettingsManager::IsVibrationEnabled, &SettingsManager::ToggleVibration);
}

void SettingPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<SettingPanel>("Tarrowin::Panels::SettingPanel")
        .Field("panelRoot", &SettingPanel::panelRoot)
        .Field("closeButton", &SettingPanel::closeButton)
        .Field("backgroundMusicToggle", &SettingPanel::backgroundMusicToggle)
        .Field("soundEffectsToggle", &SettingPanel::soundEffectsToggle)
        .Field("vibrationToggle", &SettingPanel::vibrationToggle)
        .Field("bgmToggleIcon", &SettingPanel::bgmToggleIcon)
        .Field("soundEffectsToggleIcon", &SettingPanel::soundEffectsToggleIcon)
        .Field("vibrationToggleIcon", &SettingPanel::vibrationToggleIcon)
        .Field("OnIcon", &SettingPanel::OnIcon)
        .Field("OffIcon", &SettingPanel::OffIcon);
}

}  // namespace Tarrowin::Panels

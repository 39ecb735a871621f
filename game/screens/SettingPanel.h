#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {
class SettingsManager;
}

namespace Tarrowin::Panels {

// The settings page: music, sound effects and vibration switches mirroring SettingsManager,
// which owns and saves the values. Shown and hidden at once, not through the panel stack.
class SettingPanel : public engine::Component {
public:
    void ShowPanel();
    void HidePanel();
    void RefreshAllUI();
    void ForceRefreshToggleIcons();

    // Redraw of one switch from the manager's value.
    void OnBGMToggleChanged(bool isOn);
    void OnSoundEffectsToggleChanged(bool isOn);
    void OnVibrationToggleChanged(bool isOn);

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializePanel();
    void OnCloseButtonClicked();
    // The player flipped a switch.
    void OnBackgroundMusicSwitched(bool isOn);
    void OnSoundEffectsSwitched(bool isOn);
    void OnVibrationSwitched(bool isOn);
    // Acts only on a change from the manager's value, so redraws never toggle or click.
    void OnSwitched(bool isOn, bool (Managers::SettingsManager::*current)() const, void (Managers::SettingsManager::*toggle)());
    void ShowSwitch(engine::Toggle* toggle, engine::Image* icon, bool isOn);
    void SetIcon(engine::Image* icon, bool isOn);

    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Toggle> backgroundMusicToggle;
    engine::Ref<engine::Toggle> soundEffectsToggle;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Image> bgmToggleIcon;
    engine::Ref<engine::Image> soundEffectsToggleIcon;
    engine::Ref<engine::Image> vibrationToggleIcon;
    std::shared_ptr<engine::Sprite> OnIcon;
    std::shared_ptr<engine::Sprite> OffIcon;
    bool isInitialized = false;
    engine::Subscription musicSubscription;
    engine::Subscription effectsSubscription;
    engine::Subscription vibrationSubscription;
};

}  // namespace Tarrowin::Panels

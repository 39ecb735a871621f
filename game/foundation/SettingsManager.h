#pragma once
#include "engine/events/Event.h"
#include "foundation/MonoSingleton.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// The player's three switches (music, sound effects, vibration): saved at every toggle and
// announced by events, to which the audio and vibration managers listen.
class SettingsManager : public Framework::MonoSingleton<SettingsManager> {
public:
    static constexpr const char* PREF_BGM_ENABLED = "BGM_Enabled";
    static constexpr const char* PREF_SOUND_EFFECTS_ENABLED = "SoundEffects_Enabled";
    static constexpr const char* PREF_VIBRATION_ENABLED = "Vibration_Enabled";

    static inline engine::Event<bool> OnBackgroundMusicToggled;
    static inline engine::Event<bool> OnSoundEffectsToggled;
    static inline engine::Event<bool> OnVibrationToggled;

    bool IsBackgroundMusicEnabled() const { return backgroundMusicEnabled; }
    bool IsSoundEffectsEnabled() const { return soundEffectsEnabled; }
    bool IsVibrationEnabled() const { return vibrationEnabled; }

    void ToggleBackgroundMusic();
    void ToggleSoundEffects();
    void ToggleVibration();
    void LoadSettings();
    // Raises the three events with the current values.
    void ApplyAllSettings();
    void SaveSettings();

    static void Register(engine::TypeRegistry& registry);

protected:
    // Loads when the manager registers, so that anyone who finds it reads the saved switches.
    void OnSingletonInit() override { LoadSettings(); }

private:
    bool backgroundMusicEnabled = true;
    bool soundEffectsEnabled = true;
    bool vibrationEnabled = true;
};

}  // namespace Tarrowin::Managers

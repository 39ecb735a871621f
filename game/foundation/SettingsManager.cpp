/*
 * Holds the three switches in memory between the preference store and the listeners. Loading reads
 * the store and announces the result; a toggle flips one switch, raises its event, then writes the
 * whole set back.
 */
#include "foundation/SettingsManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"

namespace Tarrowin::Managers {
namespace {

// A missing key is on; any stored value but 1 is off.
bool ReadSwitch(const char* key) { return engine::Prefs().GetInt(key, 1) == 1; }

void LogSwitch(const char* what, bool on) { engine::Log::Info(std::string(what) + (on ? "开启" : "关闭")); }

}  // namespace

void SettingsManager::LoadSettings() {
    backgroundMusicEnabled = ReadSwitch(PREF_BGM_ENABLED);
    soundEffectsEnabled = ReadSwitch(PREF_SOUND_EFFECTS_ENABLED);
    vibrationEnabled = ReadSwitch(PREF_VIBRATION_ENABLED);
    // The events wait until all three fields are loaded, so a listener that reads another switch
    // sees its saved value, not the default.
    ApplyAllSettings();
}

void SettingsManager::ApplyAllSettings() {
    OnBackgroundMusicToggled(backgroundMusicEnabled);
    OnSoundEffectsToggled(soundEffectsEnabled);
    OnVibrationToggled(vibrationEnabled);
}

// Writes all three switches, changed or not, and flushes once.
void SettingsManager::SaveSettings() {
    engine::KeyValueStore& prefs = engine::Prefs();
    prefs.SetInt(PREF_BGM_ENABLED, backgroundMusicEnabled ? 1 : 0);
    prefs.SetInt(PREF_SOUND_EFFECTS_ENABLED, soundEffectsEnabled ? 1 : 0);
    prefs.SetInt(PREF_VIBRATION_ENABLED, vibrationEnabled ? 1 : 0);
    prefs.Save();
}

void SettingsManager::ToggleBackgroundMusic() {
    backgroundMusicEnabled = !backgroundMusicEnabled;
    // The field already holds the new value, so a listener that asks the getter gets the same
    // answer as the event.
    OnBackgroundMusicToggled(backgroundMusicEnabled);
    SaveSettings();
    LogSwitch("背景音乐 ", backgroundMusicEnabled);
}

void SettingsManager::ToggleSoundEffects() {
    soundEffectsEnabled = !soundEffectsEnabled;
    OnSoundEffectsToggled(soundEffectsEnabled);
    SaveSettings();
    LogSwitch("音效 ", soundEffectsEnabled);
}

void SettingsManager::ToggleVibration() {
    vibrationEnabled = !vibrationEnabled;
    OnVibrationToggled(vibrationEnabled);
    SaveSettings();
    LogSwitch("震动反馈 ", vibrationEnabled);
}

void SettingsManager::Register(engine::TypeRegistry& registry) {
    registry.Register<SettingsManager>("Tarrowin::Managers::SettingsManager");
}

}  // namespace Tarrowin::Managers

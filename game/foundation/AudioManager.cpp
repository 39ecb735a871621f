/*
 * Connects the player's sound switches to two audio sources, one for looping music and one for
 * effects. Enabling subscribes to the settings' events; Start then builds the lookup from sound
 * type to clip, copies the saved switches and begins the music. The two switches act differently:
 * music off mutes a source that has been started, while effects off makes PlaySound return early.
 * PlaySound depends on the lookup, so before Start has run it finds no clip.
 */
#include "foundation/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFieldCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/SettingsManager.h"

namespace Tarrowin::Audio {
namespace {

// The settings manager when the scene has one. Asking through Instance makes sure it has
// loaded the saved switches, whichever of the two managers wakes first.
Managers::SettingsManager* Settings() {
    return Managers::SettingsManager::TryGet() ? Managers::SettingsManager::Instance() : nullptr;
}

}  // namespace

void AudioManager::OnEnable() {
    musicToggleSubscription =
        Managers::SettingsManager::OnBackgroundMusicToggled.SubscribeScoped([this](bool on) { OnBGMToggled(on); });
    effectsToggleSubscription =
        Managers::SettingsManager::OnSoundEffectsToggled.SubscribeScoped([this](bool on) { OnSoundEffectsToggled(on); });
}

void AudioManager::OnDisable() {
    // The callbacks capture this object by raw pointer, so they must be dropped before it can go
    // away. OnEnable makes fresh ones.
    musicToggleSubscription.Reset();
    effectsToggleSubscription.Reset();
}

void AudioManager::Start() {
    InitializeSoundDictionary();
    Managers::SettingsManager* settings = Settings();
    // The saved switch overrides the configured soundEffectsEnabled; without a settings manager
    // the configured value stands.
    if (settings) soundEffectsEnabled = settings->IsSoundEffectsEnabled();
    // Started even when music is saved as off, and before the mute below, so a later toggle finds
    // the source set up with its clip, loop and volume.
    PlayBackgroundMusic();
    // The settings announced their saved values when they loaded, possibly before this manager
    // listened: a saved "off" must not wait for the next toggle.
    if (settings && !settings->IsBackgroundMusicEnabled()) OnBGMToggled(false);
}

void AudioManager::InitializeSoundDictionary() {
    // Makes the method repeatable: entries from an earlier build do not linger.
    soundDictionary.clear();
    for (const SoundClipData& entry : soundClips) {
        // An entry without a clip is reported and skipped, so it cannot displace a valid earlier
        // entry of the same type.
        if (entry.audioClip)
            soundDictionary[entry.soundType] = entry;  // a later entry of a type replaces an earlier one
        else
            engine::Log::Warning("<color=yellow>音效配置缺少音频剪辑: " + SoundTypeName(entry.soundType) + "</color>");
    }
}

void AudioManager::PlayBackgroundMusic() {
    engine::AudioSource* source = musicAudioSource.Get();
    // A missing source or clip means silence without a log line.
    if (!source || !backgroundMusic) return;
    source->SetClip(backgroundMusic);
    source->SetLoop(true);
    // The volume is handed over only here; changing backgroundMusicVolume afterwards has no effect
    // on the source until this method runs again.
    source->SetVolume(backgroundMusicVolume);
    source->Play();
}

void AudioManager::OnBGMToggled(bool isEnabled) {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    if (!isEnabled) {
        // Mutes instead of stopping, which leaves the playback started for the next switch-on.
        source->SetMute(true);
        return;
    }
    // Covers a source that is not running at switch-on. One that is still playing is only unmuted,
    // so the track does not start over.
    if (!source->IsPlaying()) source->Play();
    source->SetMute(false);
}

void AudioManager::OnSoundEffectsToggled(bool isEnabled) { soundEffectsEnabled = isEnabled; }

void AudioManager::PlaySound(SoundType soundType) {
    engine::AudioSource* source = soundEffectAudioSource.Get();
    // Checked before the lookup, so with effects off even an unconfigured type returns without a
    // warning.
    if (!soundEffectsEnabled || !source) return;
    const auto found = soundDictionary.find(soundType);
    if (found == soundDictionary.end()) {
        engine::Log::Warning("<color=yellow>未找到音效类型: " + SoundTypeName(soundType) + "，请检查音效配置列表</color>");
        std::string available;
        // Lists the configured types in enum order, since the map is sorted by key, for example
        // "ButtonClick, HeroKick". The separator goes in front of each name but the first.
        for (const auto& [type, entry] : soundDictionary) {
            if (!available.empty()) available += ", ";
            available += SoundTypeName(type);
        }
        engine::Log::Info("<color=cyan>当前可用音效: " + available + "</color>");
        return;
    }
    const SoundClipData& entry = found->second;
    // InitializeSoundDictionary admits only entries with a clip, so this is a second guard in
    // front of playback.
    if (!entry.audioClip) {
        engine::Log::Error("<color=red>音效播放失败: " + SoundTypeName(soundType) + " 的音频剪辑为空</color>");
        return;
    }
    // The two volumes multiply: a master of 0.5 and an entry of 0.8 play at 0.4.
    source->PlayOneShot(entry.audioClip, soundEffectsVolume * entry.volume);
}

void AudioManager::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<SoundType>("Tarrowin::Audio::SoundType",
                                     {{"ButtonClick", SoundType::ButtonClick},
                                      {"HeroKick", SoundType::HeroKick},
                                      {"HeroDeath", SoundType::HeroDeath},
                                      {"EnemyHit", SoundType::EnemyHit},
                                      {"Victory", SoundType::Victory},
                                      {"Defeat", SoundType::Defeat},
                                      {"GlassBreak", SoundType::GlassBreak},
                                      {"WoodBreak", SoundType::WoodBreak},
                                      {"GateRetract", SoundType::GateRetract},
                                      {"SpiderWebShoot", SoundType::SpiderWebShoot},
                                      {"BombExplosion", SoundType::BombExplosion},
                                      {"BombThrow", SoundType::BombThrow},
                                      {"CoinCollect", SoundType::CoinCollect}});
    registry.Register<SoundClipData>("Tarrowin::Audio::SoundClipData")
        .Field("soundType", &SoundClipData::soundType)
        .Field("audioClip", &SoundClipData::audioClip)
        .Field("volume", &SoundClipData::volume);
    // soundDictionary and the subscriptions are left out because they are runtime state, rebuilt
    // from soundClips in Start and renewed in OnEnable.
    registry.Register<AudioManager>("Tarrowin::Audio::AudioManager")
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("backgroundMusic", &AudioManager::backgroundMusic)
        .Field("backgroundMusicVolume", &AudioManager::backgroundMusicVolume)
        .Field("soundEffectAudioSource", &AudioManager::soundEffectAudioSource)
        .Field("soundEffectsEnabled", &AudioManager::soundEffectsEnabled)
        .Field("soundEffectsVolume", &AudioManager::soundEffectsVolume)
        .Field("soundClips", &AudioManager::soundClips);
}

}  // namespace Tarrowin::Audio

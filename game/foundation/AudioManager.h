#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "foundation/MonoSingleton.h"
#include "foundation/SoundClipData.h"

namespace engine {
class AudioClip;
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Audio {

// Loops the background music on one source and plays the sound effects, by type, on another;
// follows the player's music and sound switches.
class AudioManager : public Framework::MonoSingleton<AudioManager> {
public:
    void PlaySound(SoundType soundType);

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void InitializeSoundDictionary();
    void PlayBackgroundMusic();
    void OnBGMToggled(bool isEnabled);
    void OnSoundEffectsToggled(bool isEnabled);

    engine::Ref<engine::AudioSource> musicAudioSource;
    std::shared_ptr<engine::AudioClip> backgroundMusic;
    float backgroundMusicVolume = 0.7f;
    engine::Ref<engine::AudioSource> soundEffectAudioSource;
    bool soundEffectsEnabled = true;
    float soundEffectsVolume = 1.0f;
    std::vector<SoundClipData> soundClips;
    std::map<SoundType, SoundClipData> soundDictionary;

    engine::Subscription musicToggleSubscription;
    engine::Subscription effectsToggleSubscription;
};

}  // namespace Tarrowin::Audio

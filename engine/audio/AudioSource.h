#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class TypeRegistry;

// Plays a clip, once or looping, and overlapping one-shots. Sound runs on real time: the time
// scale does not slow it, and IsPlaying is true until the clip's length has passed (always
// while looping) or Stop. Muting keeps it playing silently. Disabling the source stops it; with
// playOnAwake its clip starts whenever it is enabled.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    void Play();
    void Stop();
    // Plays `clip` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioBackend::Voice voice;
        double end;
        float scale;
    };
    float Effective(float scale) const { return mute ? 0.0f : volume * scale; }
    void StopAll();

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = true;

    AudioBackend::Voice voice = 0;
    bool playing = false;
    double startedAt = 0.0;
    std::vector<OneShot> oneShots;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer: every source's sound plays on a channel of its own, so effects overlap. The library
// (and the dozen codec libraries behind it) is loaded when a sound device is asked for, so that
// headless runs, which never play a sound, do not pay for loading it at start-up.
class MixerAudioBackend : public AudioBackend {
public:
    // Null when there is no sound device, the reason in `why` (logged when not given).
    static std::unique_ptr<MixerAudioBackend> Create(std::string* why = nullptr);
    ~MixerAudioBackend() override;

    bool Audible() const override { return true; }
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

private:
    struct Library;
    explicit MixerAudioBackend(std::unique_ptr<Library> library);
    // The channel still playing `voice`, or -1.
    int ChannelOf(Voice voice) const;

    std::unordered_map<std::uint64_t, Mix_Chunk*> chunks;  // by clip id
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::unordered_map<Voice, Playing> voices;
    Voice last = 0;
    std::unique_ptr<Library> mix;
};

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// Where sounds go: SDL2_mixer on a sound device, or nowhere (headless runs, no device).
class AudioBackend {
public:
    using Voice = std::uint64_t;  // 0: none

    virtual ~AudioBackend() = default;
    virtual bool Audible() const = 0;
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Once a frame, on the main thread.
    virtual void Update() {}
};

}  // namespace engine

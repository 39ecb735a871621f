#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; sources still keep time, so "is it playing" answers as with a device.
class SilentAudioBackend : public AudioBackend {
public:
    bool Audible() const override { return false; }
    Voice Play(const AudioClip&, float, bool) override { return ++last; }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}

private:
    Voice last = 0;
};

}  // namespace engine

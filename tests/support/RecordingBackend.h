#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testsupport {

// A sound device that writes down what reaches it.
class RecordingBackend : public engine::AudioBackend {
public:
    struct Sound {
        std::string name;
        float volume;
        bool loop;
    };

    bool Audible() const override { return true; }
    Voice Play(const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override { stopped.push_back(voice); }
    void SetVolume(Voice voice, float volume) override { volumes.emplace_back(voice, volume); }

    int Count(const std::string& name) const;
    // Each sound played as "name volume", with "loop" between for a looping one.
    std::vector<std::string> Lines() const;

    std::vector<Sound> played;
    std::vector<Voice> stopped;
    std::vector<std::pair<Voice, float>> volumes;
    Voice last = 0;
};

}  // namespace testsupport

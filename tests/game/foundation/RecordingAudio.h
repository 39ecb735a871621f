/*
 * Takes the place of the sound device in tests: each Play is written down with its clip name,
 * volume and loop flag, so a test can count what was started.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace audiotest {

// What reaches the sound device.
class RecordingBackend : public engine::AudioBackend {
public:
    struct Sound {
        std::string name;
        float volume;
        bool loop;
    };

    bool Audible() const override { return true; }
    Voice Play(const engine::AudioClip& clip, float volume, bool loop) override {
        played.push_back({clip.Name(), volume, loop});
        // Counts up from 0, so the first voice is 1.
        return ++last;
    }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : played) n += s.name == name;
        return n;
    }

    std::vector<Sound> played;
    Voice last = 0;
};

}  // namespace audiotest

#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound device that opens on a thread of its own: probing for one can take longer than the
// first frame (over 0.1 s without any), so the game starts silent and the device takes over when
// it answers. Looping sounds started meanwhile (music) carry on on the device; short ones are
// dropped; without a device everything stays silent.
class OpeningAudioBackend : public AudioBackend {
public:
    // Runs on the opening thread: the device, or null with the reason in `why`. It must not log.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& why)>;
    // `OnOpen` waits for Open(): loading the mixer's libraries holds the dynamic loader's lock,
    // which a window still finding its SDL functions would wait on.
    enum class Start { Now, OnOpen };
    explicit OpeningAudioBackend(Opener open, Start start = Start::Now);
    ~OpeningAudioBackend() override;

    // Starts opening the device of a backend made with `Start::OnOpen`; later calls do nothing.
    void Open();

    bool Audible() const override { return device && device->Audible(); }
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    // Takes the device once it has answered; the audio system asks once a frame.
    void Update() override;
    bool Opening() const { return opening.valid(); }

private:
    struct Opened {
        std::unique_ptr<AudioBackend> device;
        std::string why;
    };
    // Voices given out before the device answered keep their numbers; later ones are the device's, shifted.
    std::optional<Voice> OnDevice(Voice voice) const;

    Opener opener;  // until the opening starts
    std::future<Opened> opening;
    std::unique_ptr<AudioBackend> device;
    struct Waiting {
        std::shared_ptr<AudioClip> clip;
        float volume;
    };
    std::unordered_map<Voice, Waiting> loops;  // started before the device answered
    std::unordered_map<Voice, Voice> carried;  // those loops on the device
    Voice last = 0;
    Voice firstOnDevice = 1;
};

}  // namespace engine

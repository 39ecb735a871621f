/*
 * Stands in front of a device that opens on another thread and passes calls on once it is there.
 * Until then Play hands out its own voice numbers and keeps loops with their latest volume. Update
 * polls for the result, takes the device and starts those loops on it. OnDevice translates
 * callers' numbers into the device's.
 */
#include "engine/audio/OpeningAudioBackend.h"

#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

OpeningAudioBackend::OpeningAudioBackend(Opener open, Start start) : opener(std::move(open)) {
    if (start == Start::Now) Open();
}

void OpeningAudioBackend::Open() {
    if (!opener) return;
    opening = std::async(std::launch::async, [open = std::move(opener)] {
        Opened opened;
        opened.device = open(opened.why);
        return opened;
    });
    // A moved-from std::function has no specified content; null makes later Open calls return
    // early.
    opener = nullptr;
}

// A run shorter than the probe still says why it had no sound.
OpeningAudioBackend::~OpeningAudioBackend() {
    if (!opening.valid()) return;
    // get() waits for the opening thread, so destruction can last as long as the probe.
    Opened opened = opening.get();
    if (!opened.why.empty()) Log::Info("[Audio] " + opened.why);
}

void OpeningAudioBackend::Update() {
    // A zero wait only polls and never holds up the frame. get() then leaves the future invalid,
    // so the handover happens once.
    if (!opening.valid() || opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opened opened = opening.get();
    if (!opened.why.empty()) Log::Info("[Audio] " + opened.why);
    device = std::move(opened.device);
    // With `last` at 3 this is 4: the device's voice 1 goes out as 4, and OnDevice turns 4 back
    // into 1.
    firstOnDevice = last + 1;
    if (device)
        for (auto& [voice, waiting] : loops)
            if (const Voice played = device->Play(*waiting.clip, waiting.volume, true)) carried[voice] = played;
    loops.clear();
}

AudioBackend::Voice OpeningAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (device) {
        const Voice played = device->Play(clip, volume, loop);
        return played ? played + firstOnDevice - 1 : 0;
    }
    const Voice voice = ++last;
    // The same living clip, held until the device can take it.
    if (loop && (opening.valid() || opener))
        if (auto held = AudioClip::Load(clip.Path())) loops[voice] = {std::move(held), volume};
    return voice;
}

std::optional<AudioBackend::Voice> OpeningAudioBackend::OnDevice(Voice voice) const {
    if (!device || voice == 0) return std::nullopt;
    if (voice >= firstOnDevice) return voice - firstOnDevice + 1;
    if (auto it = carried.find(voice); it != carried.end()) return it->second;
    return std::nullopt;
}

void OpeningAudioBackend::Stop(Voice voice) {
    // A loop stopped before the device answers must not be started by Update.
    loops.erase(voice);
    if (auto on = OnDevice(voice)) device->Stop(*on);
    carried.erase(voice);
}

void OpeningAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = loops.find(voice); it != loops.end()) it->second.volume = volume;
    if (auto on = OnDevice(voice)) device->SetVolume(*on, volume);
}

}  // namespace engine

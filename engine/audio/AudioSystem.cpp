/*
 * Owns the backend and publishes the most recently made system through a static pointer. A null
 * backend is replaced by the silent one, so Backend() has an object to return.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> b) : backend(b ? std::move(b) : std::make_unique<SilentAudioBackend>()) {
    current = this;
}

AudioSystem::~AudioSystem() {
    // A newer system may have replaced this one, and must stay current.
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

std::unique_ptr<OpeningAudioBackend> AudioSystem::CreateDeviceBackend() {
    return std::make_unique<OpeningAudioBackend>(
        [](std::string& why) -> std::unique_ptr<AudioBackend> { return MixerAudioBackend::Create(&why); },
        OpeningAudioBackend::Start::OnOpen);
}

}  // namespace engine

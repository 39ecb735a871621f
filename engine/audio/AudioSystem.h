#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class OpeningAudioBackend;

// Owns the application's audio backend, which audio sources play through.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // The running application's audio system, or null (sources then stay silent).
    static AudioSystem* Current();

    // SDL2_mixer when a sound device opens, else silent; it opens on a thread while the game
    // starts, from the backend's Open().
    static std::unique_ptr<OpeningAudioBackend> CreateDeviceBackend();

    AudioBackend& Backend() { return *backend; }

    void BeginFrame() override { backend->Update(); }

private:
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Owns the application's audio backend, which audio sources play through.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // The running application's audio system, or null (sources then stay silent).
    static AudioSystem* Current();

    // SDL2_mixer when a sound device opens, else silent; it opens while the game starts.
    static std::unique_ptr<AudioBackend> CreateDeviceBackend();

    AudioBackend& Backend() { return *backend; }

    void BeginFrame() override { backend->Update(); }

private:
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

// Owns the application's audio backend, which audio sources play through.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // The running application's audio system, or null (sources then stay silent).
    static AudioSystem* Current();

    // SDL2_mixer when a sound device opens, else silent.
    static std::unique_ptr<AudioBackend> CreateDeviceBackend();

    AudioBackend& Backend() { return *backend; }

private:
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace engine

/*
 * Binds the settings of AudioSource to names in the type registry, leaving its playback state out.
 * The codec header is included because it specialises how the type of `clip` is read and written.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipFieldCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) { AudioSource::Register(registry); }

void AudioSource::Register(TypeRegistry& registry) {
    registry.Register<AudioSource>("engine::AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine

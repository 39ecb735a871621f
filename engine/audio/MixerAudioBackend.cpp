/*
 * Plays sounds through SDL2_mixer functions that are looked up at run time. Create loads the
 * library, starts SDL audio and opens the device, in that order, and returns null with a reason at
 * the first step that fails. Play decodes a clip on first use, keeps the chunk by clip id, and
 * maps a new voice number to the channel and chunk. Stop and SetVolume find the channel again
 * through ChannelOf, which turns away voices whose sound has ended.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// 0.5 becomes 64 of MIX_MAX_VOLUME's 128. The clamp matters below zero too: Mix_Volume takes a
// negative value as a query and changes nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";
}  // namespace

// The functions of SDL2_mixer this backend calls, looked up in the library when it is loaded.
struct MixerAudioBackend::Library {
    void* handle = nullptr;
    // decltype copies the signature from the header without evaluating the name, so these members
    // need no linking against the library.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;

    // The library stays loaded for the rest of the process, as a linked one would: the sound
    // drivers it brings in keep threads and allocations of their own past Mix_CloseAudio.

    // False, with the reason, when the library or one of its functions is missing.
    bool Load(std::string& why) {
        handle = SDL_LoadObject(kLibraryFile);
        if (!handle) {
            why = std::string("no SDL2_mixer: ") + SDL_GetError();
            return false;
        }
        bool ok = true;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(handle, name));
            // `ok` keeps the first missing name in `why`; later misses do not overwrite it.
            if (!function && ok) {
                why = std::string("SDL2_mixer lacks ") + name;
                ok = false;
            }
        };
        find(OpenAudio, "Mix_OpenAudio");
        find(AllocateChannels, "Mix_AllocateChannels");
        find(CloseAudio, "Mix_CloseAudio");
        find(LoadWAV, "Mix_LoadWAV");
        find(FreeChunk, "Mix_FreeChunk");
        find(PlayChannel, "Mix_PlayChannel");
        find(Volume, "Mix_Volume");
        find(HaltChannel, "Mix_HaltChannel");
        find(Playing, "Mix_Playing");
        find(GetChunk, "Mix_GetChunk");
        return ok;
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::string* why) {
    auto fail = [why](std::string reason) {
        reason += "; sounds are silent";
        if (why) *why = std::move(reason);
        else Log::Info("[Audio] " + reason);
        return nullptr;
    };
    auto library = std::make_unique<Library>();
    if (std::string reason; !library->Load(reason)) return fail(std::move(reason));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio: ") + SDL_GetError());
    if (library->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // SDL2_mixer reports through SDL's error.
        std::string reason = std::string("no sound device: ") + SDL_GetError();
        // Balances SDL_InitSubSystem above. The reason is copied before this, as further SDL calls
        // may change the error text.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    // Up to 32 sounds can overlap; Play drops one more while all are busy.
    library->AllocateChannels(32);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(library)));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Library> library) : mix(std::move(library)) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Halts all channels first, because a chunk must not be freed while it is being played. The
    // device closes after the chunks are freed.
    mix->HaltChannel(-1);
    for (auto& [id, chunk] : chunks) mix->FreeChunk(chunk);
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // A new id gets a null entry here, filled through the reference. A failed decode erases it
    // again, so the map keeps only decoded chunks.
    Mix_Chunk*& chunk = chunks[clip.Id()];
    if (!chunk) {
        chunk = mix->LoadWAV(clip.File().string().c_str());
        if (!chunk) {
            Log::Error("[Audio] cannot decode " + clip.File().string() + ": " + SDL_GetError());
            chunks.erase(clip.Id());
            return 0;
        }
    }
    // Channel -1 takes a free one. The last argument counts repeats after the first pass: 0 plays
    // once, -1 loops without end.
    const int channel = mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    // Volume belongs to the channel and outlasts its sound, so without this the new sound would
    // inherit the previous one's.
    mix->Volume(channel, MixVolume(volume));
    // A channel is reused once free; forget voices that were playing on it.
    std::erase_if(voices, [channel](const auto& v) { return v.second.channel == channel; });
    // Incremented before use, so voices start at 1 and 0 is left to mean that nothing plays.
    voices[++last] = {channel, chunk};
    return last;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    const int ch = it->second.channel;
    // Mix_GetChunk can still return the last chunk after a channel has finished, so Mix_Playing is
    // asked as well.
    return mix->Playing(ch) && mix->GetChunk(ch) == it->second.chunk ? ch : -1;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) mix->HaltChannel(ch);
    voices.erase(voice);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) mix->Volume(ch, MixVolume(volume));
}

}  // namespace engine

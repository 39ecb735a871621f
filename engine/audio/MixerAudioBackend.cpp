#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        else Log::Info("[Audio] " + reason);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio: ") + SDL_GetError() + "; sounds are silent");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = std::string("no sound device: ") + Mix_GetError() + "; sounds are silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk*& chunk = chunks[clip.Id()];
    if (!chunk) {
        chunk = Mix_LoadWAV(clip.File().string().c_str());
        if (!chunk) {
            Log::Error("[Audio] cannot decode " + clip.File().string() + ": " + Mix_GetError());
            chunks.erase(clip.Id());
            return 0;
        }
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    // A channel is reused once free; forget voices that were playing on it.
    std::erase_if(voices, [channel](const auto& v) { return v.second.channel == channel; });
    voices[++last] = {channel, chunk};
    return last;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    const int ch = it->second.channel;
    return Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk ? ch : -1;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    voices.erase(voice);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace engine

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include <SDL.h>

#include "engine/assets/AssetFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
std::unordered_map<std::string, std::weak_ptr<AudioClip>> loaded;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* why) {
    const std::filesystem::path file = AssetFile(path);
    if (auto it = loaded.find(file.string()); it != loaded.end())
        if (auto alive = it->second.lock()) return alive;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) {
        const std::string reason = "cannot load " + file.string() + ": " + SDL_GetError();
        if (why) *why = reason;
        else Log::Error("[Audio] " + reason);
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = file.stem().string();
    clip->path = path;
    clip->file = file;
    clip->frequency = spec.freq;
    clip->channels = spec.channels;
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<int>(1, spec.channels);
    clip->length = spec.freq > 0 && frameBytes > 0 ? static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(spec.freq) : 0.0f;
    clip->id = nextId++;
    loaded[file.string()] = clip;
    return clip;
}

}  // namespace engine

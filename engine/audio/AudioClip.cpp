#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>

#include <SDL.h>

#include "engine/assets/AssetFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
std::unordered_map<std::string, std::weak_ptr<AudioClip>> loaded;
}  // namespace

namespace {

// The frames of an IMA ADPCM data chunk of `bytes`, as SDL decodes it: whole blocks only (a
// truncated last block is dropped, the fact chunk ignored). Nullopt for a layout SDL would check
// or reject itself.
std::optional<std::uint64_t> AdpcmFrames(std::uint32_t chans, std::uint32_t blockAlign, std::uint32_t samplesPerBlock,
                                         std::uint64_t bytes) {
    if (chans == 0 || chans > 2 || blockAlign < 4 * chans || (blockAlign - 4 * chans) % (4 * chans) != 0) return std::nullopt;
    // A block header holds one frame, then each byte two nibbles of one channel.
    const std::uint32_t most = 1 + (blockAlign - 4 * chans) * 2 / chans;
    if (samplesPerBlock == 0) samplesPerBlock = most;
    if (samplesPerBlock > most) return std::nullopt;
    return bytes / blockAlign * samplesPerBlock;
}

// Format and length from the header alone, for plain 8- or 16-bit PCM and IMA ADPCM (the game's
// sounds and music): SDL would read and decode every sample only to be told the length. False
// for anything else, which SDL then reads.
bool ReadHeader(const std::filesystem::path& file, int& frequency, int& channels, float& length) {
    std::ifstream in(file, std::ios::binary);
    auto u16 = [](const unsigned char* b) { return static_cast<std::uint32_t>(b[0] | (b[1] << 8)); };
    auto u32 = [&](const unsigned char* b) { return u16(b) | (u16(b + 2) << 16); };
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    constexpr std::uint32_t kPcm = 1, kImaAdpcm = 0x11;
    std::uint32_t tag = 0, chans = 0, rate = 0, blockAlign = 0, bits = 0, samplesPerBlock = 0;
    bool extended = false;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        const std::uint32_t size = u32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char f[20];
            const std::uint32_t wanted = size >= 20 ? 20 : 16;
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), wanted)) return false;
            tag = u16(f), chans = u16(f + 2), rate = u32(f + 4), blockAlign = u16(f + 12), bits = u16(f + 14);
            extended = wanted == 20 && u16(f + 16) >= 2;
            if (extended) samplesPerBlock = u16(f + 18);
            in.seekg(static_cast<std::streamoff>(size - wanted + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (chans == 0 || rate == 0) return false;
            // A data chunk may claim more than the file holds; what is there plays.
            const auto start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto held = static_cast<std::uint64_t>(in.tellg() - start);
            const std::uint64_t bytes = std::min<std::uint64_t>(size, held);
            std::uint64_t frames = 0;
            if (tag == kPcm && (bits == 8 || bits == 16)) {
                frames = bytes / (bits / 8 * chans);
            } else if (tag == kImaAdpcm && bits == 4 && extended) {
                const auto adpcm = AdpcmFrames(chans, blockAlign, samplesPerBlock, bytes);
                if (!adpcm) return false;
                frames = *adpcm;
            } else {
                return false;
            }
            frequency = static_cast<int>(rate);
            channels = static_cast<int>(chans);
            length = static_cast<float>(frames) / static_cast<float>(rate);
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* why) {
    const std::filesystem::path file = AssetFile(path);
    if (auto it = loaded.find(file.string()); it != loaded.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    if (!ReadHeader(file, clip->frequency, clip->channels, clip->length)) {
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
        clip->frequency = spec.freq;
        clip->channels = spec.channels;
        const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<int>(1, spec.channels);
        clip->length = spec.freq > 0 && frameBytes > 0
                           ? static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(spec.freq)
                           : 0.0f;
    }
    clip->name = file.stem().string();
    clip->path = path;
    clip->file = file;
    clip->id = nextId++;
    loaded[file.string()] = clip;
    return clip;
}

}  // namespace engine

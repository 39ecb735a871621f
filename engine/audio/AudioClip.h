#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound file (WAV) the audio sources play. The silent backend needs only its length, so a
// clip loads the same with or without an audio device.
class AudioClip {
public:
    // By asset path; the same path gives the same clip while it is alive. Null, with an error
    // naming the file, when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& Name() const { return name; }
    const std::filesystem::path& File() const { return file; }
    // Seconds.
    float Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    std::uint64_t Id() const { return id; }

private:
    AudioClip() = default;
    std::string name;
    std::filesystem::path file;
    float length = 0.0f;
    int frequency = 0;
    int channels = 0;
    std::uint64_t id = 0;
};

}  // namespace engine

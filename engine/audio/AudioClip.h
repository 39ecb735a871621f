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
    // By asset path; the same path gives the same clip while it is alive. Null when it cannot
    // be read: the reason goes to `why` when given, else to the error log.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* why = nullptr);

    const std::string& Name() const { return name; }
    // The asset path it was loaded by, and the file that is.
    const std::string& Path() const { return path; }
    const std::filesystem::path& File() const { return file; }
    // Seconds.
    float Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    std::uint64_t Id() const { return id; }

private:
    AudioClip() = default;
    std::string name;
    std::string path;
    std::filesystem::path file;
    float length = 0.0f;
    int frequency = 0;
    int channels = 0;
    std::uint64_t id = 0;
};

}  // namespace engine

/*
 * Keeps a list of the sounds played and answers from it, without touching a device.
 */
#include "support/RecordingBackend.h"

#include "engine/audio/AudioClip.h"

namespace testsupport {

RecordingBackend::Voice RecordingBackend::Play(const engine::AudioClip& clip, float volume, bool loop) {
    played.push_back({clip.Name(), volume, loop});
    // `last` starts at 0, so the first voice is 1.
    return ++last;
}

int RecordingBackend::Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : played) n += s.name == name;
    return n;
}

std::vector<std::string> RecordingBackend::Lines() const {
    std::vector<std::string> lines;
    // std::to_string writes six decimals: a looping sound at 0.5 ends in " loop 0.500000".
    for (const auto& s : played) lines.push_back(s.name + (s.loop ? " loop " : " ") + std::to_string(s.volume));
    return lines;
}

}  // namespace testsupport

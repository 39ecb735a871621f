/*
 * Drives one main voice and a list of one-shots through the current AudioSystem's backend, which
 * is looked up on each call because there may be none. Timing is kept here, from unscaled time and
 * clip lengths, without asking the backend, so IsPlaying answers the same with or without sound.
 * Disabling the source ends both kinds of sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
AudioBackend* Backend() {
    AudioSystem* s = AudioSystem::Current();
    return s ? &s->Backend() : nullptr;
}
double Now() { return Time::UnscaledTimeAsDouble(); }
}  // namespace

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (AudioBackend* b = Backend()) {
        if (voice) b->SetVolume(voice, Effective(1.0f));
        for (const auto& s : oneShots) b->SetVolume(s.voice, Effective(s.scale));
    }
}

void AudioSource::SetMute(bool value) {
    mute = value;
    // Sending the unchanged volume again pushes the new mute state to the voices, since Effective
    // reads `mute`.
    SetVolume(volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("[Audio] cannot play a disabled audio source on " + GetGameObject().Name());
        return;
    }
    if (!clip) return;
    AudioBackend* b = Backend();
    // Stopped before its number is overwritten; a looping voice could not be reached afterwards.
    if (b && voice) b->Stop(voice);
    voice = b ? b->Play(*clip, Effective(1.0f), loop) : 0;
    playing = true;
    startedAt = Now();
}

void AudioSource::Stop() {
    if (AudioBackend* b = Backend(); b && voice) b->Stop(voice);
    voice = 0;
    playing = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("[Audio] cannot play a disabled audio source on " + GetGameObject().Name());
        return;
    }
    const double now = Now();
    // One-shots that have ended leave the list here, when the next one starts.
    std::erase_if(oneShots, [now](const OneShot& s) { return s.end <= now; });
    AudioBackend* b = Backend();
    const AudioBackend::Voice v = b ? b->Play(*shot, Effective(volumeScale), false) : 0;
    oneShots.push_back({v, now + shot->Length(), volumeScale});
}

bool AudioSource::IsPlaying() const {
    if (!playing || !clip) return false;
    // A 2 s clip started at 10.0 plays until 12.0; `playing` itself stays true until Stop.
    return loop || Now() - startedAt < static_cast<double>(clip->Length());
}

void AudioSource::StopAll() {
    Stop();
    if (AudioBackend* b = Backend())
        for (const auto& s : oneShots) b->Stop(s.voice);
    oneShots.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

}  // namespace engine

/*
 * Keeps a clock for each track and moves queued entries into play as that clock passes their
 * delays. Tracks come into being when an animation is first set or added on them. Callers get the
 * same entry object the track holds, so both see its changes.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<TrackEntry> SkeletonAnimationState::Make(std::string_view name, bool loop) const {
    const SkeletonData::Animation* animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Error("[Skeleton] animation not found: " + std::string(name));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName = animation->name;
    entry->duration = animation->duration;
    entry->loop = loop;
    return entry;
}

SkeletonAnimationState::Track* SkeletonAnimationState::TrackAt(int index, bool create) {
    // Indices 0 to 64 are accepted, which bounds the resize below. That resize may move the
    // tracks, so a returned pointer holds only until the next one.
    if (index < 0 || index > 64) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (i >= tracks.size()) {
        if (!create) return nullptr;
        tracks.resize(i + 1);
    }
    return &tracks[i];
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = Make(name, loop);
    // The entry is made first, so an unknown name neither creates a track nor disturbs one.
    Track* t = entry ? TrackAt(track, true) : nullptr;
    if (!t) return nullptr;
    t->current = entry;
    t->queue.clear();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = Make(name, loop);
    Track* t = entry ? TrackAt(track, true) : nullptr;
    if (!t) return nullptr;
    const std::shared_ptr<TrackEntry>& last = t->queue.empty() ? t->current : t->queue.back();
    if (!last) {
        t->current = entry;  // an empty track plays it at once
        return entry;
    }
    // After a 2 second entry, a delay of -0.5 becomes 1.5, 0 becomes 2, and -3 is held at 0.
    entry->delay = delay > 0.0f ? delay : std::max(0.0f, last->duration + delay);
    t->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<std::size_t>(track)].current;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (Track* t = TrackAt(track, false)) *t = Track{};
}

void SkeletonAnimationState::Update(float deltaTime) {
    for (Track& t : tracks) {
        if (!t.current) continue;
        t.current->trackTime += deltaTime * timeScale * t.current->timeScale;
        // Queued entries take over once their delay has passed, keeping the time left over.
        while (!t.queue.empty() && t.current->trackTime >= t.queue.front()->delay) {
            // At track time 2.3 with a delay of 2, the next entry starts at 0.3. That remainder is
            // tested against the following entry, so one long step can pass through several. A
            // looping entry gives way just the same.
            const float over = t.current->trackTime - t.queue.front()->delay;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current->trackTime = over;
        }
    }
}

}  // namespace engine

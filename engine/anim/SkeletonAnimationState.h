#pragma once
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

// The tracks of a skeletal player: each plays one animation at a time, with more queued
// behind it. An animation the data does not have logs an error and changes nothing.
class SkeletonAnimationState {
public:
    void SetData(std::shared_ptr<const SkeletonData> value) { data = std::move(value); }

    // Replaces what the track plays (and empties its queue).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation; it starts `delay` seconds after the previous one started, or, for a
    // delay of 0 or less, that much before the previous one ends.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks() { tracks.clear(); }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }

    void Update(float deltaTime);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(std::string_view name, bool loop) const;
    Track* TrackAt(int index, bool create);

    std::shared_ptr<const SkeletonData> data;
    std::vector<Track> tracks;
    float timeScale = 1.0f;
};

}  // namespace engine

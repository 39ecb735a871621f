#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named animations of a skeletal 2D character as data (a JSON asset), and the picture
// that stands in for its skeleton. An animation may draw itself: pictures shown in turn over
// its length, a tint, and a sway (degrees), pulse (scale fraction) and bob (units) that run one
// cycle per length about the object's rest pose:
//
//     { "sprite": "sprites/deadzone",
//       "animations": [ {"name": "gongji1", "duration": 1.2, "frames": ["a", "b"], "color": "#FF8080",
//                        "sway": 4, "pulse": 0.05, "bob": 0.1}, ... ] }
class SkeletonData {
public:
    struct Animation {
        std::string name;
        float duration = 0.0f;
        std::vector<std::string> frames;
        bool hasColor = false;
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float sway = 0.0f;
        float pulse = 0.0f;
        float bob = 0.0f;

        bool Moves() const { return sway != 0.0f || pulse != 0.0f || bob != 0.0f; }
    };

    // Loads (once) the data at an assets path (".json" optional); null with an error naming the
    // file and the field when it is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& source);
    static std::shared_ptr<const SkeletonData> Make(std::vector<Animation> animations, std::string sprite = {});

    const std::vector<Animation>& Animations() const { return animations; }
    const Animation* FindAnimation(std::string_view name) const;
    const std::string& Sprite() const { return sprite; }

private:
    std::vector<Animation> animations;
    std::string sprite;
};

}  // namespace engine

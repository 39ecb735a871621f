#pragma once
#include <vector>

#include <glm/glm.hpp>

// The level the other engine's benchmark plays, shared by our benchmarks of it: 10 floors and 50
// walls and pillars (60 static boxes), 20 static triggers, 30 enemies and the hero.
namespace peer {

constexpr int kFloors = 10;
constexpr int kEnemiesPerFloor = 3;
constexpr float kFloorGap = 4.0f;

struct Placement {
    glm::vec3 position;
    glm::vec3 size;
};

struct Level {
    std::vector<Placement> statics, triggers;
    std::vector<glm::vec3> enemies;
    glm::vec3 hero{-2, 0.9f, 0};

    Level() {
        for (int f = 0; f < kFloors; ++f) {
            const float y = static_cast<float>(f) * kFloorGap;
            statics.push_back({{0, y - 0.5f, 0}, {14, 1, 2}});
            statics.push_back({{-7.5f, y + 1.5f, 0}, {1, 4, 2}});
            statics.push_back({{7.5f, y + 1.5f, 0}, {1, 4, 2}});
            statics.push_back({{-3.5f, y + 3.2f, 0}, {2, 0.4f, 2}});
            statics.push_back({{3.5f, y + 3.2f, 0}, {2, 0.4f, 2}});
            statics.push_back({{0, y + 2.8f, 0}, {0.6f, 0.6f, 2}});
            triggers.push_back({{-5.5f, y + 0.5f, 0}, {1, 1, 1}});
            triggers.push_back({{5.5f, y + 0.5f, 0}, {1, 1, 1}});
            for (int e = 0; e < kEnemiesPerFloor; ++e) enemies.push_back({-4.0f + 4.0f * static_cast<float>(e), y + 0.6f, 0});
        }
    }
};

inline const Level& TheLevel() {
    static const Level level;
    return level;
}

// Back and forth 1.5 units either side of the start, as the patrol strategy walks.
inline float PatrolSpeed(float& direction, float x, float startX) {
    if (x >= startX + 1.5f) direction = -1.0f;
    if (x <= startX - 1.5f) direction = 1.0f;
    return direction * 1.2f;
}

}  // namespace peer

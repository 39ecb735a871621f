#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The one random source of a run. Every draw of the game goes through it, so a run started
// with the same seed and the same input replays exactly.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t Seed();

    static float Value();                       // [0, 1]
    static float Range(float min, float max);   // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
    static std::uint32_t Bits();                // 32 uniform bits
    static glm::vec3 InsideUnitSphere();
};

}  // namespace engine

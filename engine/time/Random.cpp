/*
 * Draws all values from one process-wide generator, created with a random seed on first use and
 * restarted by InitState.
 */
#include "engine/time/Random.h"

#include <random>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct State {
    // Must stay declared before the generator, whose initializer reads it.
    std::uint32_t seed = std::random_device{}();
    std::mt19937 generator{seed};
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Current().seed = seed;
    Current().generator.seed(seed);
}

std::uint32_t Random::Seed() { return Current().seed; }

std::uint32_t Random::Bits() { return static_cast<std::uint32_t>(Current().generator()); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Current().generator); }

float Random::Range(float min, float max) {
    if (max < min) return min;
    return std::uniform_real_distribution<float>(min, max)(Current().generator);
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so it does not advance the generator.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Current().generator);
}

glm::vec3 Random::InsideUnitSphere() {
    // Draws points in the enclosing cube until one lies in the sphere, which keeps the
    // distribution even. About 52% of points pass, so the number of draws used varies from call to
    // call.
    for (;;) {
        const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine

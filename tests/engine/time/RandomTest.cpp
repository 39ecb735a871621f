/*
 * Checks that the static generator replays its draws from a seed and keeps ranges within their
 * bounds. Both tests seed it first, because its state is shared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Random.h"

using engine::Random;

namespace {
std::vector<float> Draws(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Value());
    return out;
}
}  // namespace

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random::InitState(7);
    const auto first = Draws(16);
    Random::InitState(7);
    EXPECT_EQ(Draws(16), first);
    EXPECT_EQ(Random::Seed(), 7u);
    Random::InitState(8);
    EXPECT_NE(Draws(16), first);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::InitState(3);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer upper bound is exclusive, so only 2, 3 and 4 can come up; the float bound
        // below may be reached.
        const int n = Random::Range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        sawMin |= n == 2;
        sawMax |= n == 4;
        const float f = Random::Range(-1.5f, 0.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 0.5f);
        const glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // A reversed range returns its first argument, as the empty one above does.
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/time/Random.h"
#include "support/TempDir.h"

namespace testsupport {

// A running application on a data folder of the test's own, stepped on the injected clock in
// frames of one exact length (a binary fraction keeps sums of frames exact). Random draws start
// from one fixed seed, so a test replays the same way every run.
class SceneFixture : public ::testing::Test {
protected:
    explicit SceneFixture(double frameSeconds = 1.0 / 60.0) : frameLength(frameSeconds) { engine::Random::InitState(1); }

    engine::Scene& scene() { return app.GetScene(); }

    void Frames(int count) { app.StepFrames(count, frameLength); }
    // Whole frames nearest to `seconds`.
    void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / frameLength + 0.5)); }
    // Steps frames until `done` holds; the seconds stepped, or -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10.0);

    const double frameLength;
    TempDir data;
    engine::Application app{engine::Application::Options{data.Path(), true, true}};  // with the testing tools
};

}  // namespace testsupport

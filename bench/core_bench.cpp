/*
 * Times single 1/60 s frames of a scene under two loads: many components, and many waiting tasks.
 * Both benchmarks build their load first and then time only Application::Step.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Mover : Component {
    float phase = 0;
    void Update() override { phase += 0.016f; }
};
struct Idle : Component {};

// 2,000 objects with two components each; half of the components have an Update.
void BM_FrameOf2000Objects(benchmark::State& state) {
    Application app;
    for (int i = 0; i < 2000; ++i) {
        auto& go = app.GetScene().CreateGameObject("obj");
        go.AddComponent<Mover>();
        go.AddComponent<Idle>();
    }
    // One untimed step keeps the work of the objects' first frame out of the measurement.
    app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

Task EveryTenFrames() {
    // The wait is about 0.1657 s, just under ten frames (0.1667 s) and well over nine (0.15 s), so
    // rounding cannot push the resume to an eleventh frame.
    for (;;) co_await Seconds(10.0f / 60.0f - 0.001f);
}

// 10,000 pending tasks, staggered so that a tenth of them resume each frame.
void BM_TenThousandTasks(benchmark::State& state) {
    Application app;
    auto& owner = app.GetScene().CreateGameObject("owner").AddComponent<Idle>();
    // Starting 1000 tasks before each of ten steps spreads their wake-ups over ten consecutive
    // frames. The tasks loop forever, so the load stays at 10,000.
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 1000; ++i) owner.StartTask(EveryTenFrames());
        app.Step(1.0 / 60);
    }
    for (auto _ : state) app.Step(1.0 / 60);
    state.counters["pending"] = static_cast<double>(app.GetScene().Tasks().PendingCount());
}
BENCHMARK(BM_TenThousandTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of a level-sized scene (150 meshes, 5 lines, 3 particle bursts), drawn by the
// OpenGL renderer offscreen (Mesa's software rasteriser on a machine without a GPU) and by the
// null renderer of headless runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

void BuildLevel(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetOrthographic(true);

    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder};
    for (int i = 0; i < 150; ++i) {
        GameObject& go = scene.CreateGameObject("Mesh");
        const float x = static_cast<float>(i % 10) - 4.5f, y = static_cast<float>(i / 10) * 0.65f - 4.8f;
        go.GetTransform().SetPosition({x * 0.6f, y, static_cast<float>(i % 3)});
        go.GetTransform().SetLocalScale(glm::vec3(0.5f));
        go.AddComponent<MeshFilter>().SetPrimitive(shapes[i % 5]);
        auto& r = go.AddComponent<MeshRenderer>();
        auto m = Material::Create("Standard");
        m->SetColor({0.2f + 0.005f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
        r.SetSharedMaterial(m);
    }
    for (int l = 0; l < 5; ++l) {
        auto& line = scene.CreateGameObject("Web").AddComponent<LineRenderer>();
        std::vector<glm::vec3> points;
        for (int p = 0; p <= 40; ++p)
            points.push_back({-2.5f + 0.125f * static_cast<float>(p), static_cast<float>(l) - 2.0f + 0.3f * std::sin(static_cast<float>(p) * 0.4f), -1.0f});
        line.SetPositions(points);
        line.SetStartWidth(0.06f);
        line.SetEndWidth(0.03f);
    }
    for (int b = 0; b < 3; ++b) {
        GameObject& go = scene.CreateGameObject("Hit");
        go.GetTransform().SetPosition({static_cast<float>(b) - 1.0f, 1.0f, -2.0f});
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.SetLoop(true);
        ps.SetBurstCount(30);
        ps.SetRateOverTime(20.0f);
    }
}

// With TARROWIN_COUNTED_FRAMES=N, each run draws N frames here before its timed loop: the same
// frames in every process, for instruction counts that compare from build to build (the
// rasteriser's threads included: count the whole process at two values of N). With
// TARROWIN_FRAME_PNG=FILE, the frame after those is written to FILE, so that what a build draws
// can be compared byte for byte with another's.
[[gnu::noinline]] void CountedFrames(Application& app, int frames) {
    for (int i = 0; i < frames; ++i) app.Step(1.0 / 60);
}

void Frames(benchmark::State& state, std::unique_ptr<RenderDevice> device) {
    Application app;
    auto& render = app.AddSystem<RenderSystem>(std::move(device));
    BuildLevel(app.GetScene());
    app.StepFrames(30);  // uploads done, bursts in full flight
    if (const char* frames = std::getenv("TARROWIN_COUNTED_FRAMES")) CountedFrames(app, std::atoi(frames));
    if (const char* png = std::getenv("TARROWIN_FRAME_PNG"); png && render.Device().DrawsPixels()) {
        render.RequestScreenshot(png);
        app.Step(1.0 / 60);
    }
    for (auto _ : state) app.Step(1.0 / 60);
}

void BM_LevelFrameOpenGL(benchmark::State& state) {
    auto device = GlRenderDevice::CreateOffscreen({540, 960});
    if (!device) {
        state.SkipWithError("no OpenGL context (EGL or an X display)");
        return;
    }
    Frames(state, std::move(device));
}
BENCHMARK(BM_LevelFrameOpenGL)->Unit(benchmark::kMillisecond);

void BM_LevelFrameNull(benchmark::State& state) { Frames(state, std::make_unique<NullRenderDevice>()); }
BENCHMARK(BM_LevelFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace

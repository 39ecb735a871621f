// Whole frames of the scene the other engine's benchmark plays headless: 60 static boxes, 30
// enemies patrolling their floors, 20 trigger areas and the hero casting 5 rays a physics step,
// every object with a mesh, through the headless platform (input, UI, silent audio, the null
// renderer), on frames of 1/60 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "PeerLevel.h"
#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

// With TARROWIN_COUNTED_FRAMES=N, the first run plays N frames here before its timed loop, so
// that instruction counts compare from build to build
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CountedFrames*').
[[gnu::noinline]] void CountedFrames(int frames, Application& app) {
    for (int i = 0; i < frames; ++i) app.Step(1.0 / 60.0);
}

class Patrol : public Component {
public:
    float startX = 0.0f;

protected:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        const glm::vec3 v = body->Velocity();
        body->SetVelocity({peer::PatrolSpeed(direction, body->Position().x, startX), v.y, 0});
    }

private:
    float direction = 1.0f;
};

// Five rays fanned out ahead of the hero, as its aiming looks for a wall.
class Looker : public Component {
public:
    long hits = 0;

protected:
    void FixedUpdate() override {
        const glm::vec3 from = GetTransform().Position();
        for (int i = 0; i < 5; ++i) {
            const float angle = glm::radians(30.0f * static_cast<float>(i) + 30.0f);
            hits += Physics::Raycast(from, {std::cos(angle), std::sin(angle), 0.0f}, 20.0f).has_value();
        }
    }
};

class Zone : public Component {
public:
    long entered = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++entered; }
};

GameObject& Solid(Scene& scene, const char* name, const glm::vec3& at, PrimitiveType shape) {
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetPrimitive(shape);
    go.AddComponent<MeshRenderer>();
    return go;
}

void BM_FrameOfThePeerScene(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const auto data = std::filesystem::temp_directory_path() / ("tarrowin-peer-" + std::to_string(::getpid()));
    {
        Application app(Application::Options{data, true});
        Platform::AddSystems(app, PlatformOptions{});
        Scene& scene = app.GetScene();
        GameObject& camera = scene.CreateGameObject("Camera");
        camera.GetTransform().SetPosition({0, 18, -40});
        camera.AddComponent<Camera>();
        const peer::Level& level = peer::TheLevel();
        for (const auto& s : level.statics) {
            GameObject& go = Solid(scene, "Wall", s.position, PrimitiveType::Cube);
            go.GetTransform().SetLocalScale(s.size);
            go.AddComponent<BoxCollider>();
        }
        for (const auto& t : level.triggers) {
            GameObject& go = scene.CreateGameObject("Zone");
            go.GetTransform().SetPosition(t.position);
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize(t.size);
            box.SetIsTrigger(true);
            go.AddComponent<Zone>();
        }
        auto character = [&](const char* name, const glm::vec3& at) -> GameObject& {
            GameObject& go = Solid(scene, name, at, PrimitiveType::Capsule);
            auto& rb = go.AddComponent<Rigidbody>();
            rb.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.2f);
            return go;
        };
        character("Hero", level.hero).AddComponent<Looker>();
        for (const auto& e : level.enemies) character("Enemy", e).AddComponent<Patrol>().startX = e.x;
        app.StepSeconds(1.0);  // standing on their floors
        static bool counted = false;
        if (const char* frames = std::getenv("TARROWIN_COUNTED_FRAMES"); frames && !counted) {
            counted = true;
            CountedFrames(std::atoi(frames), app);
        }
        for (auto _ : state) app.Step(1.0 / 60.0);
        long entered = 0;
        for (Zone* zone : scene.FindObjectsOfType<Zone>()) entered += zone->entered;
        state.counters["zone entries"] = static_cast<double>(entered);
        app.Shutdown();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FrameOfThePeerScene)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

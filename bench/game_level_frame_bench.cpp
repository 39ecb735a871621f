#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "GameTypes.h"
#include "characters/GhostAfterimageController.h"
#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"

namespace {

// Copies of the level's walls (ten a copy) and enemies in lanes behind it, `walls` walls and
// `enemies` enemies in all, each copied enemy patrolling the copied walls of its lane.
void Scale(engine::Transform& level, int enemies, int walls) {
    engine::Transform* geometry = level.Find("Geometry");
    engine::Transform* group = level.Find("Enemies");
    if (!geometry || !group) return;
    const std::vector<engine::Transform*> originals = group->Children();
    const int perLane = static_cast<int>(originals.size());
    const int lanes = std::max(1, walls / std::max(1, geometry->ChildCount()));
    auto laneOffset = [](int lane) { return glm::vec3(0.0f, 0.0f, 10.0f * static_cast<float>(lane)); };
    for (int lane = 1; lane < lanes; ++lane)
        if (engine::GameObject* copy = engine::Instantiate(geometry->GetGameObject(), &level))
            copy->GetTransform().SetPosition(geometry->Position() + laneOffset(lane));
    for (int i = perLane; i < enemies; ++i) {
        const engine::Transform* original = originals[static_cast<std::size_t>(i % perLane)];
        if (engine::GameObject* copy = engine::Instantiate(original->GetGameObject(), group))
            copy->GetTransform().SetPosition(original->Position() + laneOffset((i / perLane) % lanes));
    }
}

// One frame of Level10, the level with the most enemies, in play: the game scene's managers, the
// hero flying up and down between the floor and the platform above it, every enemy patrolling
// or attacking, physics on, the null renderer. The hero's web lines, its speed afterimages and a
// hit burst with its word every half second run too, as in the busiest moments of play. The hero
// is invincible so that the level neither ends nor loses its enemies while it is measured. Scaled,
// the level's enemies and walls are copied up to the arguments (enemies, walls); drawn, every
// frame is drawn by OpenGL offscreen at 540 x 960 (Mesa's software rasteriser without a GPU), as a
// screenshot run does.
enum class Run { Headless, Scaled, Drawn };

// With TARROWIN_COUNTED_FRAMES=N, the first run plays N frames here before its timed loop: the
// same frames in every process, for instruction counts that compare from build to build
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CountedFrames*').
[[gnu::noinline]] void CountedFrames(int frames, const std::function<void()>& playFrame) {
    for (int i = 0; i < frames; ++i) playFrame();
}

void PlayLevel(benchmark::State& state, Run run) {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    const auto data = std::filesystem::temp_directory_path() / ("tarrowin-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        auto store = engine::KeyValueStore::Open(data / engine::KeyValueStore::kFileName);
        store->SetInt("CurrentLevel", 9);
        store->SetInt("UnlockedMaxLevel", 9);
        store->Save();
    }
    {
        engine::Application app(engine::Application::Options{data, true});
        engine::PlatformOptions platform;
        if (run == Run::Drawn) platform.screenshot = data / "first.png";
        if (!engine::Platform::AddSystems(app, platform)) {
            state.SkipWithError("no offscreen OpenGL here");
            return;
        }
        engine::Resources::LoadScene(app.GetScene(), "scenes/Game");
        app.StepSeconds(2.0);  // loaded, the camera settled
        if (auto* gate = Tarrowin::Managers::PlayerControlAggregator::TryGet()) gate->SetAllowFromUI(true);
        auto* hero = Tarrowin::Characters::Hero::Instance();
        auto* levels = Tarrowin::Managers::LevelManager::TryGet();
        if (!hero || !levels || !levels->CurrentLevel()) {
            state.SkipWithError("no hero in the level");
            return;
        }
        if (run == Run::Scaled) {
            Scale(levels->CurrentLevel()->GetTransform(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
            app.StepSeconds(0.5);  // the copies on their feet
        }
        hero->SetInvincible(true);
        hero->SetSpeedAfterimageActive(true);
        auto* effects = Tarrowin::Managers::HitEffectPool::Instance();
        float up = 1.0f;
        int frame = 0;
        int afterimages = 0;
        auto* ghosts = hero->GetComponent<Tarrowin::Characters::GhostAfterimageController>();
        auto playFrame = [&] {
            if (!hero->IsMoving()) {
                hero->HandleMove({0.0f, up, 0.0f});
                up = -up;
            }
            if (effects && ++frame % 30 == 0) effects->PlayHitEffect(hero->GetChestTransform(), true);
            app.Step(1.0 / 60.0);
            if (ghosts) afterimages = std::max(afterimages, ghosts->ActiveAfterimageCount());
        };
        static bool counted = false;
        if (const char* frames = std::getenv("TARROWIN_COUNTED_FRAMES"); frames && !counted) {
            counted = true;
            CountedFrames(std::atoi(frames), playFrame);
        }
        for (auto _ : state) playFrame();
        int enemies = 0;
        for (auto* enemy : app.GetScene().FindObjectsOfType<Tarrowin::Characters::Enemies::EnemyBase>())
            enemies += !enemy->IsHit();
        state.counters["enemies"] = enemies;
        state.counters["bodies"] = static_cast<double>(app.GetScene().FindObjectsOfType<engine::Rigidbody>().size());
        state.counters["joints"] = static_cast<double>(app.GetScene().FindObjectsOfType<engine::Joint>().size());
        state.counters["colliders"] = static_cast<double>(app.GetScene().FindObjectsOfType<engine::Collider>().size());
        state.counters["afterimages"] = afterimages;  // the most alive at once
        app.Shutdown();
    }
    engine::Resources::Clear();
    std::filesystem::remove_all(data);
}
void BM_FrameOfALevelInPlay(benchmark::State& state) { PlayLevel(state, Run::Headless); }
BENCHMARK(BM_FrameOfALevelInPlay)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FrameOfAScaledLevel(benchmark::State& state) { PlayLevel(state, Run::Scaled); }
// The level's 7 enemies and 10 walls (the run above) times 2, 5, 10 and 20, and 100 enemies with 200 walls.
BENCHMARK(BM_FrameOfAScaledLevel)
    ->ArgNames({"enemies", "walls"})
    ->Args({14, 20})
    ->Args({35, 50})
    ->Args({70, 100})
    ->Args({140, 200})
    ->Args({100, 200})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

void BM_DrawnFrameOfALevelInPlay(benchmark::State& state) { PlayLevel(state, Run::Drawn); }
BENCHMARK(BM_DrawnFrameOfALevelInPlay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

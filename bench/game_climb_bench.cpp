#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "GameTypes.h"
#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Random.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"

namespace {

// Ten minutes of a climb in the game scene, headless, one iteration a frame of 1/60 s: the hero
// zigzags up the shaft every 1.1 s as a player does, segments stream in and are recycled, their
// enemies come from and go back to the pools, and the hazard chases. The hero is invincible, so
// the hazard lifts it rather than ending the run. Counters: the live objects at the first and the
// last minute and the most at once, the slowest frame (over the run and after its first minute),
// the frames over the level-frame goal, the height reached and the most segments in play.
void BM_TenMinuteClimb(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    const auto data = std::filesystem::temp_directory_path() / ("tarrowin-climb-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        auto store = engine::KeyValueStore::Open(data / engine::KeyValueStore::kFileName);
        store->SetInt("CurrentLevel", 10);
        store->SetInt("UnlockedMaxLevel", 10);
        store->SetInt("VerticalModeUnlocked", 1);
        store->SetInt("VerticalUnlockPanel_Shown", 1);
        store->Save();
    }
    {
        engine::Application app(engine::Application::Options{data, true});
        if (!engine::Platform::AddSystems(app, engine::PlatformOptions{})) {
            state.SkipWithError("no platform");
            return;
        }
        engine::Resources::LoadScene(app.GetScene(), "scenes/Game");
        app.StepSeconds(2.0);
        if (auto* gate = Tarrowin::Managers::PlayerControlAggregator::TryGet()) gate->SetAllowFromUI(true);
        auto* controller = Tarrowin::Managers::VerticalModeController::TryGet();
        auto* climb = Tarrowin::Managers::VerticalLevelManager::TryGet();
        if (!controller || !climb) {
            state.SkipWithError("no climbing mode in the scene");
            return;
        }
        engine::Random::InitState(1);  // the same climb each run
        controller->EnterVerticalMode();
        app.StepSeconds(6.0);  // the intro
        auto* hero = Tarrowin::Characters::Hero::Instance();
        if (!hero || !climb->IsVerticalModeActive()) {
            state.SkipWithError("the climb did not start");
            return;
        }
        hero->SetInvincible(true);
        constexpr double kFrame = 1.0 / 60.0;
        constexpr int kMinute = 3600;
        int frame = 0;
        float side = 1.0f;
        double slowest = 0.0, slowestAfterFirstMinute = 0.0;
        int overGoal = 0;
        double slowestSteady = 0.0;  // after the first minute, on frames that neither place nor recycle a segment  // frames
                                     // above the level-frame goal of 0.3 ms
        std::size_t firstMinute = 0, mostObjects = 0;
        std::size_t mostSegments = 0;
        for (auto _ : state) {
            if (frame % 66 == 0) {
                hero->HandleMove({side, 1.4f, 0.0f});
                side = -side;
            }
            const auto segmentsBefore = climb->ActiveSegments().size();
            const float nextBefore = climb->NextGenerateHeight();
            const auto start = std::chrono::steady_clock::now();
            app.Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            if (frame > kMinute) slowestAfterFirstMinute = std::max(slowestAfterFirstMinute, ms);
            overGoal += ms > 0.3 ? 1 : 0;
            const bool streamed = climb->ActiveSegments().size() != segmentsBefore || climb->NextGenerateHeight() != nextBefore;
            if (frame > kMinute && !streamed) slowestSteady = std::max(slowestSteady, ms);
            const std::size_t objects = app.GetScene().ObjectCount();
            mostObjects = std::max(mostObjects, objects);
            if (frame == kMinute) firstMinute = objects;
            mostSegments = std::max(mostSegments, climb->ActiveSegments().size());
            ++frame;
        }
        state.counters["objects_1min"] = static_cast<double>(firstMinute);
        state.counters["objects_end"] = static_cast<double>(app.GetScene().ObjectCount());
        state.counters["objects_most"] = static_cast<double>(mostObjects);
        state.counters["slowest_ms"] = slowest;
        state.counters["slowest_after_1min_ms"] = slowestAfterFirstMinute;
        state.counters["frames_over_0.3ms"] = overGoal;
        state.counters["slowest_unstreamed_ms"] = slowestSteady;
        state.counters["height_m"] = climb->CurrentHeight();
        state.counters["segments_in_play_most"] = static_cast<double>(mostSegments);
        if (auto* enemies = Tarrowin::Managers::EnemyPoolManager::TryGet())
            state.counters["enemies_active"] = enemies->ActiveCount();
        app.Shutdown();
    }
    engine::Resources::Clear();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TenMinuteClimb)->Unit(benchmark::kMicrosecond)->Iterations(36000);

}  // namespace

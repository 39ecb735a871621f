#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "GameTypes.h"
#include "characters/GhostAfterimageController.h"
#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"

namespace {

// One frame of Level10, the level with the most enemies, in play: the game scene's managers, the
// hero flying up and down between the floor and the platform above it, every enemy patrolling
// or attacking, physics on, the null renderer. The hero's web lines, its speed afterimages and a
// hit burst with its word every half second run too, as in the busiest moments of play. The hero
// is invincible so that the level neither ends nor loses its enemies while it is measured.
void BM_FrameOfALevelInPlay(benchmark::State& state) {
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
        engine::Platform::AddSystems(app, engine::PlatformOptions{});
        engine::Resources::LoadScene(app.GetScene(), "scenes/Game");
        app.StepSeconds(2.0);  // loaded, the camera settled
        if (auto* gate = Tarrowin::Managers::PlayerControlAggregator::TryGet()) gate->SetAllowFromUI(true);
        auto* hero = Tarrowin::Characters::Hero::Instance();
        if (!hero) {
            state.SkipWithError("no hero in the level");
            return;
        }
        hero->SetInvincible(true);
        hero->SetSpeedAfterimageActive(true);
        auto* effects = Tarrowin::Managers::HitEffectPool::Instance();
        float up = 1.0f;
        int enemies = 0;
        int frame = 0;
        int afterimages = 0;
        auto* ghosts = hero->GetComponent<Tarrowin::Characters::GhostAfterimageController>();
        for (auto _ : state) {
            if (!hero->IsMoving()) {
                hero->HandleMove({0.0f, up, 0.0f});
                up = -up;
            }
            if (effects && ++frame % 30 == 0) effects->PlayHitEffect(hero->GetChestTransform(), true);
            app.Step(1.0 / 60.0);
            if (ghosts) afterimages = std::max(afterimages, ghosts->ActiveAfterimageCount());
        }
        for (auto* enemy : app.GetScene().FindObjectsOfType<Tarrowin::Characters::Enemies::EnemyBase>())
            enemies += !enemy->IsHit();
        state.counters["enemies"] = enemies;
        state.counters["afterimages"] = afterimages;  // the most alive at once
        app.Shutdown();
    }
    engine::Resources::Clear();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FrameOfALevelInPlay)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

/*
 * Plays the real game scene in the test's own process and reports how it stood when the run ended.
 * RunGame steps the application in fixed frames and notes state, level and living enemies after
 * each one, so the last note made is the result. The other functions read what a run leaves
 * behind: saved integers, pictures and the level order it followed.
 */
#include "PlayRun.h"

#include <stb/stb_image.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Random.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"

namespace playtest {
namespace {

// Values are overwritten frame by frame. With no level loaded it returns early, so the name and
// enemy count of the last level seen stay while the state still moves on.
void Observe(PlayResult& result) {
    if (auto* state = Tarrowin::Managers::GameStateManager::TryGet()) result.state = state->CurrentGameState();
    auto* levels = Tarrowin::Managers::LevelManager::TryGet();
    Tarrowin::Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    if (!level) return;
    result.levelName = level->GetGameObject().Name();
    result.enemiesLeft = 0;
    for (auto* enemy : level->GetComponentsInChildren<Tarrowin::Characters::Enemies::EnemyBase>(true))
        result.enemiesLeft += !enemy->IsHit();
}

}  // namespace

PlayResult RunGame(const std::filesystem::path& dataDir, const std::filesystem::path& script, double seconds,
                   const std::function<void()>& eachFrame) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    // The same seed as a headless run's, so a scripted play replays exactly.
    engine::Random::InitState(1);
    PlayResult result;
    {
        engine::Application app(engine::Application::Options{dataDir, true});
        engine::PlatformOptions platform;
        platform.script = script;
        if (!engine::Platform::AddSystems(app, platform) || !engine::Resources::LoadScene(app.GetScene(), "scenes/Game"))
            return result;
        result.loaded = true;
        // Adding 0.5 rounds to the nearest frame, as the cast alone would cut a product just under
        // a whole number: 30.0 seconds give 1800 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames && engine::Application::IsPlaying(); ++i) {
            app.Step(1.0 / 60.0);
            // This check must come before the callback and Observe, which both look into the
            // scene. The result then keeps what the frame before the quit showed.
            if (!engine::Application::IsPlaying()) break;  // the script quit: the scene is gone
            if (eachFrame) eachFrame();
            Observe(result);
        }
        app.Shutdown();
    }
    engine::Resources::Clear();
    return result;
}

std::shared_ptr<Tarrowin::Managers::LevelOrderConfig> LevelOrder() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    auto config = engine::Resources::Load<Tarrowin::Managers::LevelOrderConfig>("configs/LevelOrderConfig");
    // The returned shared pointer keeps the config alive once the resources are cleared.
    engine::Resources::Clear();
    return config;
}

// A key that was never saved gives nullopt, so a caller can tell it from a stored 0.
std::optional<int> SavedInt(const std::filesystem::path& dataDir, const std::string& key) {
    auto store = engine::KeyValueStore::Open(dataDir / engine::KeyValueStore::kFileName);
    if (!store || !store->HasKey(key)) return std::nullopt;
    return store->GetInt(key, 0);
}

Picture ReadPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return Picture{};
    // The 4 passed to stbi_load forces RGBA whatever the file holds, hence four bytes a pixel
    // here.
    picture.pixels.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

}  // namespace playtest

#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "flow/GameStateManager.h"

namespace playtest {

// What a whole-game run left behind.
struct PlayResult {
    bool loaded = false;
    std::optional<Tarrowin::Managers::GameStateManager::GameState> state;  // when the run ended
    int enemiesLeft = -1;  // living enemies of the loaded level at the end
    std::string levelName;
};

// Runs the game scene headless, as tarrowin-headless does, on frames of 1/60 s, with the touches
// and commands of `script`, for at most `seconds` of real time or until the script quits. Play is
// handed over at once, as the home screen does when the player taps start. `eachFrame`, when
// given, sees every frame (for tracing a run while writing its script).
PlayResult RunGame(const std::filesystem::path& dataDir, const std::filesystem::path& script, double seconds,
                   const std::function<void()>& eachFrame = {});

// A saved integer as the next start of the game would read it.
std::optional<int> SavedInt(const std::filesystem::path& dataDir, const std::string& key);

}  // namespace playtest

#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// and commands of `script`, for at most `seconds` of real time or until the script quits. The
// first level starts by itself; later ones wait for the script to press the home screen's start
// button. `eachFrame`, when given, sees every frame.
PlayResult RunGame(const std::filesystem::path& dataDir, const std::filesystem::path& script, double seconds,
                   const std::function<void()>& eachFrame = {});

// An RGBA picture read from a PNG file; empty when the file cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    template <class F> int Count(F&& match) const {
        int n = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) n += match(pixels[i], pixels[i + 1], pixels[i + 2]) ? 1 : 0;
        return n;
    }
};
Picture ReadPicture(const std::filesystem::path& file);

// One entry of the authored level order (assets/configs/LevelOrderConfig.json), in order.
struct OrderEntry {
    std::string name;
    bool skinReward = false;
};
std::vector<OrderEntry> LevelOrder();

// A saved integer as the next start of the game would read it.
std::optional<int> SavedInt(const std::filesystem::path& dataDir, const std::string& key);

}  // namespace playtest

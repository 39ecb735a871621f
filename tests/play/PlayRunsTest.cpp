#include <gtest/gtest.h>

#include <string>

#include "PlayRun.h"
#include "game/flow/FlowTestSupport.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;

namespace {

std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }

}  // namespace

// One player's first three levels, each run starting from the progress the one before saved.
TEST(PlayRuns, TheFirstThreeLevelsAreWonByStrikingEveryEnemy) {
    flowtest::LogCapture log;
    flowtest::TempDir data;
    const char* scripts[] = {"level1_win.script", "level2_win.script", "level3_win.script"};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(scripts[level - 1]);
        const playtest::PlayResult run = playtest::RunGame(data.Path(), Script(scripts[level - 1]), 20.0);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(level));
        EXPECT_EQ(run.enemiesLeft, 0);
        EXPECT_EQ(run.state, GameState::Victory);
        EXPECT_EQ(playtest::SavedInt(data.Path(), "CurrentLevel"), level);
    }
}

TEST(PlayRuns, LandingInFrontOfTheBatonLosesTheFirstLevel) {
    flowtest::LogCapture log;
    flowtest::TempDir data;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("level1_lose.script"), 20.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.levelName, "Level1");
    EXPECT_EQ(run.enemiesLeft, 1);
    EXPECT_EQ(run.state, GameState::Defeat);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "CurrentLevel"), 0);
}

/*
 * Plays levels 11 to 14 from script files in the real game and judges them by what comes out. One
 * test takes a picture of each level and counts its red pixels; the other compares the final state
 * and the enemies left after a winning and a losing script. Both go through RunLevel, which
 * prepares the saved progress before the game starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayRun.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;

namespace {

std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }

struct BossLevel {
    int level;
    const char* boss;
};
constexpr BossLevel kBossLevels[] = {{11, "Rhino runner"}, {12, "Venom"}, {13, "Hulk"}, {14, "Electro"}};

// Levels count from 1 here but from 0 in the saved values, so level 11 is seeded as 10. Both keys
// are written to the folder the game then runs on, and so before RunGame.
playtest::PlayResult RunLevel(const testsupport::TempDir& data, int level, const std::string& script, double seconds) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", level - 1}, {"UnlockedMaxLevel", level - 1}});
    return playtest::RunGame(data.Path(), Script(script), seconds);
}

}  // namespace

// Each boss level in play, written next to the test for looking at: the boss under its three
// red pips and its charge bar.
TEST(BossPlayRuns, ScreenshotsOfEachBossLevelInPlay) {
    testsupport::LogCapture log;
    for (const BossLevel& b : kBossLevels) {
        SCOPED_TRACE(b.boss);
        testsupport::TempDir data;
        const std::string name = "level" + std::to_string(b.level);
        const std::string png = name + "_in_play.png";
        // A picture left by an earlier run would otherwise pass for this one's.
        std::filesystem::remove(png);
        const playtest::PlayResult run = RunLevel(data, b.level, name + "_screenshot.script", 10.0);
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here: " << (log.entries.empty() ? "" : log.entries.back().second);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(b.level));
        const playtest::Picture picture = playtest::ReadPicture(png);
        ASSERT_GT(picture.width, 0) << png;
        EXPECT_GT(picture.Count([](int r, int g, int bl) { return r > 200 && g < 70 && bl < 80; }), 300) << "no health pips";
    }
}

// The bosses beaten by playing, with aims at each between its attacks, and lost to each attack.
TEST(BossPlayRuns, EachBossIsBeatenByPlayingAndEachAttackCanLose) {
    struct Run {
        int level;
        const char* script;
        GameState state;
        int enemiesLeft;
    };
    // Each level has a pair: a win leaves no enemies, a defeat leaves one.
    const Run runs[] = {
        {11, "level11_win.script", GameState::Victory, 0}, {11, "level11_lose.script", GameState::Defeat, 1},
        {12, "level12_win.script", GameState::Victory, 0}, {12, "level12_lose.script", GameState::Defeat, 1},
        {13, "level13_win.script", GameState::Victory, 0}, {13, "level13_lose.script", GameState::Defeat, 1},
        {14, "level14_win.script", GameState::Victory, 0}, {14, "level14_lose.script", GameState::Defeat, 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.script);
        // A new folder for each run, so progress saved by one script cannot reach the next.
        testsupport::TempDir data;
        const playtest::PlayResult run = RunLevel(data, r.level, r.script, 30.0);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(r.level));
        EXPECT_EQ(run.state, r.state);
        EXPECT_EQ(run.enemiesLeft, r.enemiesLeft);
    }
}

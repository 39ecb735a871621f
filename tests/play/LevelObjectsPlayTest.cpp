/*
 * Plays single levels from scripts and checks how they end and how they look. Each run gets its
 * own temporary directory and a save seeded to stand on the wanted level, so no progress carries
 * over from one run to the next. The win and lose tests go through RunLevel and compare the level
 * name, the enemies left and the final state. The screenshot test seeds and runs for itself with a
 * shorter time, then counts pixels by colour in the pictures.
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

// A run of `script` from a save that stands on the level `level` (1-based).
playtest::PlayResult RunLevel(const testsupport::TempDir& data, int level, const std::string& script) {
    // The saved level numbers count from 0 while `level` counts from 1: level 15 is stored as 14
    // and comes back as "Level15".
    testsupport::Seed(data.Path(), {{"CurrentLevel", level - 1}, {"UnlockedMaxLevel", level - 1}});
    return playtest::RunGame(data.Path(), Script(script), 30.0);
}

}  // namespace

TEST(LevelObjectsPlay, EachLevelOfBreakablesBombsLasersFliersAndBlocksIsWonByAWellAimedRun) {
    testsupport::LogCapture log;
    for (int level : {15, 16, 17, 18, 19, 20, 21}) {
        // The file name is built from the number, so a level added to the list also needs its own
        // level<N>_win.script.
        const std::string script = "level" + std::to_string(level) + "_win.script";
        SCOPED_TRACE(script);
        testsupport::TempDir data;
        const playtest::PlayResult run = RunLevel(data, level, script);
        // A failed load ends the whole test, whereas the EXPECTs below let the remaining levels
        // still run.
        ASSERT_TRUE(run.loaded);
        // Confirms that the seed led to the intended level, so a win on another one does not pass.
        EXPECT_EQ(run.levelName, "Level" + std::to_string(level));
        EXPECT_EQ(run.enemiesLeft, 0);
        EXPECT_EQ(run.state, GameState::Victory);
    }
}

TEST(LevelObjectsPlay, TheBombTheLaserAndTheSpikesEachLoseARun) {
    testsupport::LogCapture log;
    const struct {
        int level;
        const char* script;
    } cases[] = {{15, "level15_lose_bomb.script"}, {15, "level15_lose_laser.script"}, {16, "level16_lose_spikes.script"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir data;
        const playtest::PlayResult run = RunLevel(data, c.level, c.script);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(c.level));
        EXPECT_GT(run.enemiesLeft, 0);
        // The losing state is not named: the run must have left play without a victory, so one
        // still in Playing when time runs out fails.
        EXPECT_NE(run.state, GameState::Victory);
        EXPECT_NE(run.state, GameState::Playing);
    }
}

// The new objects on screen: the pane's pieces flying, the red beam, the bomb, the flier, the
// turning bars, the falling crates and the guarding lasers.
TEST(LevelObjectsPlay, ScreenshotsOfTheLevelsOfObjects) {
    testsupport::LogCapture log;
    const std::pair<int, const char*> runs[] = {{15, "level15_screenshot.script"}, {15, "level15_bomb_screenshot.script"},
                                                {16, "level16_screenshot.script"}, {17, "level17_screenshot.script"},
                                                {18, "level18_screenshot.script"}, {19, "level19_screenshot.script"},
                                                {20, "level20_screenshot.script"}};
    // All the scripts run before any picture is read, and the first run that does not load skips
    // the whole test.
    for (auto [level, script] : runs) {
        testsupport::TempDir data;
        testsupport::Seed(data.Path(), {{"CurrentLevel", level - 1}, {"UnlockedMaxLevel", level - 1}});
        const playtest::PlayResult run = playtest::RunGame(data.Path(), Script(script), 10.0);
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    }
    const playtest::Picture bomb = playtest::ReadPicture("level15_bomb.png");
    ASSERT_GT(bomb.width, 0);
    EXPECT_GT(bomb.Count([](int r, int g, int b) { return r > 220 && g < 80 && b < 80; }), 150) << "no beam";
    EXPECT_GT(bomb.Count([](int r, int g, int b) { return r < 40 && g < 40 && b < 45; }), 300) << "no bomb";
    const playtest::Picture flier = playtest::ReadPicture("level16_splinter.png");
    ASSERT_GT(flier.width, 0);
    // Red is bounded on both sides: (120, 50, 200) counts as the flier, (160, 50, 200) does not.
    EXPECT_GT(flier.Count([](int r, int g, int b) { return r > 90 && r < 150 && g < 70 && b > 160; }), 300) << "no flier";
    EXPECT_GT(flier.Count([](int r, int g, int b) { return r > 140 && g > 80 && g < 140 && b < 80; }), 1000)
        << "no wooden pieces";
    // Only a readable picture is asked for here; its colours are not checked.
    EXPECT_GT(playtest::ReadPicture("level17_crate.png").width, 0);

    const auto orange = [](int r, int g, int b) { return r > 220 && g > 140 && g < 185 && b > 70 && b < 120; };
    // Wood needs red below 220 and orange needs it above, so no pixel counts as both: (200, 140,
    // 75) is wood only.
    const auto wooden = [](int r, int g, int b) { return r > 180 && r < 220 && g > 120 && g < 160 && b > 55 && b < 95; };
    const auto red = [](int r, int g, int b) { return r > 220 && g < 80 && b < 80; };
    const struct {
        const char* file;
        // A plain function pointer can hold the lambdas above because they capture nothing; adding
        // a capture to one would stop this table compiling.
        bool (*match)(int, int, int);
        int least;
        const char* what;
    } looks[] = {{"level18_bar.png", orange, 4000, "no turning bar"},
                 {"level19_crates.png", wooden, 4000, "no crates"},
                 {"level20_beams.png", red, 300, "no beams"}};
    for (const auto& look : looks) {
        const playtest::Picture picture = playtest::ReadPicture(look.file);
        ASSERT_GT(picture.width, 0) << look.file;
        EXPECT_GT(picture.Count(look.match), look.least) << look.what;
    }
}

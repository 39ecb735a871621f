#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "PlayRun.h"
#include "characters/Hero.h"
#include "engine/time/Time.h"
#include "screens/HomePanel.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;

namespace {

std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }

}  // namespace

// One player's run through the ordinary levels, each run starting from the progress the one before
// saved; the boss levels after them have runs of their own.
TEST(PlayRuns, EveryLevelIsWonByStrikingEveryEnemy) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    for (int level = 1; level <= 10; ++level) {
        const std::string script = "level" + std::to_string(level) + "_win.script";
        SCOPED_TRACE(script);
        const playtest::PlayResult run = playtest::RunGame(data.Path(), Script(script), 30.0);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(level));
        EXPECT_EQ(run.enemiesLeft, 0);
        EXPECT_EQ(run.state, GameState::Victory);
        ASSERT_EQ(playtest::SavedInt(data.Path(), "CurrentLevel"), level);  // the next run starts from here
    }
    EXPECT_EQ(playtest::SavedInt(data.Path(), "VerticalModeUnlocked"), 1) << "level 10 unlocks climbing";
}

TEST(PlayRuns, LandingInFrontOfTheBatonLosesTheFirstLevel) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("level1_lose.script"), 20.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.levelName, "Level1");
    EXPECT_EQ(run.enemiesLeft, 1);
    EXPECT_EQ(run.state, GameState::Defeat);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "CurrentLevel"), 0);
}

// Pictures of two levels in play (written next to the test, for looking at), with the hero drawn.
TEST(PlayRuns, ScreenshotsOfLevel2AndLevel5InPlay) {
    testsupport::LogCapture log;
    const std::pair<int, const char*> shots[] = {{2, "level2"}, {5, "level5"}};
    for (auto [level, name] : shots) {
        SCOPED_TRACE(name);
        testsupport::TempDir data;
        testsupport::Seed(data.Path(), {{"CurrentLevel", level - 1}, {"UnlockedMaxLevel", level - 1}});
        const std::string png = std::string(name) + "_in_play.png";
        std::filesystem::remove(png);
        const playtest::PlayResult run = playtest::RunGame(data.Path(), Script(std::string(name) + "_screenshot.script"), 10.0);
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here: " << (log.entries.empty() ? "" : log.entries.back().second);
        EXPECT_EQ(run.levelName, "Level" + std::to_string(level));
        const playtest::Picture picture = playtest::ReadPicture(png);
        ASSERT_GT(picture.width, 0) << png;
        EXPECT_EQ(picture.width * 16, picture.height * 9);  // portrait, as on a phone
        EXPECT_GT(picture.Count([](int r, int g, int b) { return r > 150 && g < 70 && b < 90; }), 200) << "no hero";
        EXPECT_GT(picture.Count([](int r, int g, int b) { return r > 170 && g > 120 && b < 90; }), 500) << "no baton enemy";
    }
}

// Enemies patrol behind the home screen. A hit there would leave a dead hero in a level that can
// be neither lost nor won; the hero is only hittable once play is handed over.
TEST(PlayRuns, TheHeroCannotDieBehindTheHomeScreen) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    testsupport::Seed(data.Path(), {{"CurrentLevel", 6}, {"UnlockedMaxLevel", 6}});
    bool hitBeforeStart = false;
    bool aliveAtEnd = false;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("level7_wait_at_home.script"), 20.0, [&] {
        auto* hero = Tarrowin::Characters::Hero::Instance();
        if (hero && hero->IsHit() && engine::Time::UnscaledTime() < 6.0f) hitBeforeStart = true;
        aliveAtEnd = hero && !hero->IsHit();
    });
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.levelName, "Level7");
    EXPECT_FALSE(hitBeforeStart);
    EXPECT_EQ(run.state, GameState::Playing);
    EXPECT_TRUE(aliveAtEnd) << "the player, handed the level, can still win or lose it";
}

namespace {

std::optional<std::string> SavedText(const std::filesystem::path& dataDir, const std::string& key) {
    auto store = testsupport::OpenSaved(dataDir);
    if (!store || !store->HasKey(key)) return std::nullopt;
    return store->GetString(key);
}

}  // namespace

// From a save on the last authored level: its victory enters endless mode, and the level drawn
// for it loads behind the home screen and is played.
TEST(PlayRuns, WinningTheLastLevelPlaysOnIntoAnEndlessLevel) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    const auto config = playtest::LevelOrder();
    ASSERT_TRUE(config);
    const int last = config->TotalLevels() - 1;
    testsupport::Seed(data.Path(), {{"CurrentLevel", last}, {"UnlockedMaxLevel", last}});
    std::string lastName = config->GetLevelBySequenceIndex(last)->prefabName;
    std::transform(lastName.begin(), lastName.end(), lastName.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool won = false;
    bool playingAfterWin = false;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script(lastName + "_endless.script"), 40.0, [&] {
        auto* state = Tarrowin::Managers::GameStateManager::TryGet();
        auto* home = Tarrowin::Panels::HomePanel::TryGet();
        if (state && state->CurrentGameState() == GameState::Victory) won = true;
        if (won && home && home->CanControlPlayer()) playingAfterWin = true;
    });
    ASSERT_TRUE(run.loaded);
    EXPECT_TRUE(won);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "EndlessMode"), 1);
    const auto drawn = playtest::SavedInt(data.Path(), "CurrentLevel");
    ASSERT_TRUE(drawn.has_value());
    EXPECT_GE(*drawn, 1);         // neither the tutorial level
    EXPECT_LE(*drawn, last - 1);  // nor the level just won
    EXPECT_EQ(SavedText(data.Path(), "EndlessPlayedLevels"), std::to_string(*drawn));
    // Only ordinary levels count towards the endless number shown.
    const bool ordinary = !config->IsSpecialRescueLevel(*drawn) && !config->IsCoinCollectLevel(*drawn);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "EndlessNormalLevelCount"), ordinary ? 1 : 0);
    EXPECT_EQ(run.levelName, config->GetLevelBySequenceIndex(*drawn)->prefabName);
    EXPECT_EQ(run.state, GameState::Playing);
    EXPECT_TRUE(playingAfterWin) << "the endless level was handed to the player";
}

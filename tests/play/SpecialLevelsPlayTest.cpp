/*
 * Plays the rescue levels, the coin level and the first level's lesson by script, and checks the
 * outcome together with what was saved or drawn. The special levels go through RunLevel, which
 * looks up the level's place in the order, seeds a save on it and runs the script. The lesson
 * starts from an empty data folder instead and is watched frame by frame through RunGame's
 * callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/TutorialManager.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;

namespace {

constexpr int kCoinsInCoinLevel = 9;

std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }

// Where the level stands in the order: it is found by name, as the order may be rearranged.
int IndexOf(const std::string& prefab) {
    const auto config = playtest::LevelOrder();
    // A missing config and an unknown name are meant to look alike to RunLevel, which expects an
    // index of 0 or more.
    return config ? config->GetSequenceIndexByPrefabName(prefab) : -1;
}

// The data folder belongs to the caller, so it can still be read with SavedInt after the run. The
// index check is an EXPECT because GoogleTest's fatal assertions need a function returning void;
// it records a failure but does not stop the run.
playtest::PlayResult RunLevel(const testsupport::TempDir& data, const std::string& level, const std::string& script,
                              double seconds) {
    const int index = IndexOf(level);
    EXPECT_GE(index, 0) << level << " is not in the level order";
    testsupport::Seed(data.Path(), {{"CurrentLevel", index}, {"UnlockedMaxLevel", index}});
    return playtest::RunGame(data.Path(), Script(script), seconds);
}

}  // namespace

TEST(SpecialLevelsPlay, ReachingTheCaptiveWinsARescueLevelAndTheCountdownLosesIt) {
    testsupport::LogCapture log;
    const struct {
        const char* level;
        const char* script;
        GameState state;
    } cases[] = {{"Level22", "level22_win.script", GameState::Victory},
                 {"Level22", "level22_lose.script", GameState::Defeat},
                 {"Level24", "level24_win.script", GameState::Victory},
                 {"Level24", "level24_lose.script", GameState::Defeat}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder for each case leaves the shown flag unset at the start, so the check below
        // proves that this very run set it, won or lost.
        testsupport::TempDir data;
        const playtest::PlayResult run = RunLevel(data, c.level, c.script, 40.0);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, c.level);
        EXPECT_EQ(run.state, c.state);
        // The rescue panel of the first rescue level the player meets is shown once, ever.
        EXPECT_EQ(playtest::SavedInt(data.Path(), "SpecialRescueTutorialShown"), 1);
    }
}

TEST(SpecialLevelsPlay, CoinsGatheredInTheCoinLevelAreAddedWhenItsCountdownWinsIt) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    const playtest::PlayResult run = RunLevel(data, "Level23", "level23_win.script", 40.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.levelName, "Level23");
    EXPECT_EQ(run.state, GameState::Victory);
    // A key that was never written counts as 0 coins here, so a run that saved nothing fails with
    // a plain 0 against 9.
    EXPECT_EQ(playtest::SavedInt(data.Path(), "PlayerCoins").value_or(0), kCoinsInCoinLevel);
}

TEST(SpecialLevelsPlay, TheSpikesLoseTheCoinLevelAndAddNoCoins) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    const playtest::PlayResult run = RunLevel(data, "Level23", "level23_lose.script", 20.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.state, GameState::Defeat);
    // Passes both when the key is absent and when 0 was stored; the seed in RunLevel sets no
    // coins, so any other number was added by the lost run.
    EXPECT_EQ(playtest::SavedInt(data.Path(), "PlayerCoins").value_or(0), 0);
}

// The captive in her cage and the rescue panel; the coins up the wall.
TEST(SpecialLevelsPlay, ScreenshotsOfTheRescueAndCoinLevels) {
    testsupport::LogCapture log;
    const std::pair<const char*, const char*> runs[] = {{"Level22", "level22_screenshot.script"},
                                                        {"Level23", "level23_screenshot.script"}};
    // The pictures are read after the loop, when both data folders are gone, so they have to lie
    // outside them. A skip in here ends the whole test, not just one round.
    for (auto [level, script] : runs) {
        testsupport::TempDir data;
        const playtest::PlayResult run = RunLevel(data, level, script, 20.0);
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    }
    const playtest::Picture cage = playtest::ReadPicture("level22_cage.png");
    ASSERT_GT(cage.width, 0);
    // Counts pixels inside a colour range, not one exact colour: (240, 80, 160) counts, while
    // (240, 80, 210) is too blue. More than 300 must match.
    EXPECT_GT(cage.Count([](int r, int g, int b) { return r > 220 && g < 120 && b > 120 && b < 200; }), 300) << "no dress";
    // ReadPicture gives width 0 for a file it cannot read, so this only asks that the panel's
    // picture was written and decodes.
    EXPECT_GT(playtest::ReadPicture("level22_panel.png").width, 0);
    const playtest::Picture coins = playtest::ReadPicture("level23_coins.png");
    ASSERT_GT(coins.width, 0);
    EXPECT_GT(coins.Count([](int r, int g, int b) { return r > 220 && g > 170 && b < 60; }), 300) << "no coins";
}

// A new player's first level: the lesson's two taps fly the hero up and back down, its hints
// change with each step, and play is handed over for the winning flight.
TEST(SpecialLevelsPlay, TheFirstLevelsLessonPlaysFromAFreshInstall) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    std::vector<std::string> hints;  // each hint, in the order they first show
    bool blockedDuringLesson = false;
    // The callback runs after each frame that did not end the game, before RunGame notes its own
    // result. What it finds is kept in the captured locals, since the scene is gone once RunGame
    // returns.
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("level1_win.script"), 30.0, [&] {
        engine::Scene* scene = engine::Scene::Active();
        auto* tutorial = Tarrowin::Managers::TutorialManager::TryGet();
        auto* gate = Tarrowin::Managers::PlayerControlAggregator::TryGet();
        // Both must hold in the same frame: the lesson playing and the gate closed. One such frame
        // is enough, and the flag is never reset.
        if (tutorial && tutorial->IsTutorialPlaying() && gate && !gate->IsControlEnabled()) blockedDuringLesson = true;
        for (const char* name : {"TipText", "FinalTipText"}) {
            engine::GameObject* object = scene ? scene->Find(name) : nullptr;
            // Hidden objects are passed over, so a text counts only from the frame in which it is
            // really shown.
            const engine::Text* text = object && object->ActiveInHierarchy() ? object->GetComponent<engine::Text>() : nullptr;
            // The search covers the whole list, not just its last entry. A hint that stays for
            // many frames is stored once, and one that returns later is not stored again: A, A, B,
            // A leaves A, B.
            if (text && std::find(hints.begin(), hints.end(), text->GetText()) == hints.end()) hints.push_back(text->GetText());
        }
    });
    ASSERT_TRUE(run.loaded);
    EXPECT_TRUE(blockedDuringLesson);
    // Compares the whole list, so a missing, extra or reordered hint fails as well as a changed
    // wording.
    EXPECT_EQ(hints, (std::vector<std::string>{"DRAG TO AIM", "DRAG TO AIM AGAIN", "START TRYING TO PLAY"}));
    EXPECT_EQ(run.levelName, "Level1");
    EXPECT_EQ(run.state, GameState::Victory) << "the lesson leaves the hero where the level's own flight starts";
}

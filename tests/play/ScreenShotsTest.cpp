#include <gtest/gtest.h>

#include <string>

#include "PlayRun.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

namespace {

bool Green(int r, int g, int b) { return r < 90 && g > 160 && b < 120; }    // play, retry, advert buttons
bool Blue(int r, int g, int b) { return r < 80 && g > 90 && g < 140 && b > 200; }  // the HUD's speed button
bool Red(int r, int g, int b) { return r > 190 && g < 80 && b < 90; }       // the defeat title

struct Shot {
    const char* name;     // <name>_screenshot.script writes <picture>
    const char* picture;
    int level;            // 0-based level the player is on
    bool (*colour)(int, int, int);
    int atLeast;          // pixels of that colour a readable screen has
};

}  // namespace

// The screens a player sees around a level, written next to the test for looking at.
TEST(ScreenShots, HomeHudVictoryAndDefeatAreDrawn) {
    testsupport::LogCapture log;
    const Shot shots[] = {
        {"home", "home_screen.png", 4, Green, 15000},  // the start button keeps to the middle column
        {"hud", "hud_in_play.png", 4, Blue, 8000},
        {"victory", "victory_panel.png", 0, Green, 20000},
        {"defeat", "defeat_panel.png", 0, Red, 1500},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testsupport::TempDir data;
        if (shot.level > 0) testsupport::Seed(data.Path(), {{"CurrentLevel", shot.level}, {"UnlockedMaxLevel", shot.level}});
        std::filesystem::remove(shot.picture);
        const auto script = std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / (std::string(shot.name) + "_screenshot.script");
        // The first level's lesson comes before its flights: 12 s cover it and the end panels.
        const playtest::PlayResult run = playtest::RunGame(data.Path(), script, 12.0);
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here: " << (log.entries.empty() ? "" : log.entries.back().second);
        const playtest::Picture picture = playtest::ReadPicture(shot.picture);
        ASSERT_GT(picture.width, 0) << shot.picture;
        EXPECT_GT(picture.Count(shot.colour), shot.atLeast) << shot.picture;
    }
}

// The saved skin is what the player sees in play: skin 16's pink body.
TEST(ScreenShots, TheHeroWearsTheSavedSkin) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    testsupport::Seed(
        data.Path(),
        {{"CurrentLevel", 4}, {"UnlockedMaxLevel", 4}, {"tarrowin.skin.selectedIndex", 16}, {"tarrowin.skin.owned.16", 1}});
    std::filesystem::remove("hero_skin.png");
    const auto script = std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / "skin_screenshot.script";
    const playtest::PlayResult run = playtest::RunGame(data.Path(), script, 10.0);
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here: " << (log.entries.empty() ? "" : log.entries.back().second);
    const playtest::Picture picture = playtest::ReadPicture("hero_skin.png");
    ASSERT_GT(picture.width, 0);
    // About 650 pink pixels; the default skin's red and blue give some 20.
    EXPECT_GT(picture.Count([](int r, int g, int b) { return r > 200 && g > 40 && g < 120 && b > 90 && b < 170; }), 300)
        << "pink body";
}

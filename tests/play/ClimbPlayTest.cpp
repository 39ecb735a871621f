/*
 * Plays the vertical climb from a seeded save and judges it in two ways: by game state sampled
 * while it runs, and by the pictures it leaves behind. Both tests write the preferences into a
 * temporary directory first and then hand that directory and a script to playtest::RunGame. The
 * first test passes a callback that gathers maxima and first-time moments into locals, which are
 * checked once the run has returned. The second passes no callback and counts coloured pixels in
 * the screenshots afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayRun.h"
#include "blocks/VerticalDeadZoneMovement.h"
#include "characters/Hero.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "flow/VerticalLevelManager.h"
#include "foundation/UIPanel.h"
#include "foundation/UIPanelManager.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;
using Tarrowin::Managers::VerticalLevelManager;

namespace {
std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }
}  // namespace

// From the home screen into the climb, up the streaming shaft by scripted aims for over a minute,
// caught by the rising hazard, and the settlement with the run's height in the store.
TEST(ClimbPlay, AClimbFromTheHomeScreenStreamsSegmentsAndEndsCaughtByTheHazard) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    // Level 10 won: the climb is unlocked (and its notice already seen).
    testsupport::Seed(
        data.Path(),
        {{"CurrentLevel", 10}, {"UnlockedMaxLevel", 10}, {"VerticalModeUnlocked", 1}, {"VerticalUnlockPanel_Shown", 1}});
    // Negative means not seen yet: the callback sets each time once, and the asserts after the run
    // reject one that is still negative.
    double climbStart = -1.0, death = -1.0;
    // The gap starts huge so that a death with no hazard instance to measure against fails the
    // check for a gap below 1.
    float deathGap = 1e9f, topHeight = 0.0f;
    int heightAtDeath = -1;
    std::size_t mostSegments = 0, objectsAt30 = 0, mostObjects = 0;
    bool settlementOpen = false;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("climb_run.script"), 240.0, [&] {
        const double now = engine::Time::TimeSinceStart();
        auto* climb = VerticalLevelManager::TryGet();
        auto* hero = Tarrowin::Characters::Hero::Instance();
        if (!climb || !climb->IsVerticalModeActive() || !hero) return;
        // The clock starts once the intro has ended and the first segment exists, so the intro
        // does not count towards the minute of climbing.
        if (climbStart < 0.0 && !climb->IsIntroSequencePlaying() && climb->InitialSegment()) climbStart = now;
        mostSegments = std::max(mostSegments, climb->ActiveSegments().size());
        topHeight = std::max(topHeight, hero->GetTransform().Position().y);
        const std::size_t objects = engine::Scene::Active()->ObjectCount();
        // The baseline is the first sampled frame at or after 30 s of engine time, with 0 standing
        // for not taken yet.
        if (now >= 30.0 && objectsAt30 == 0) objectsAt30 = objects;
        if (now >= 30.0) mostObjects = std::max(mostObjects, objects);
        // Height and gap are taken on the first hit frame only, so later movement of the hero or
        // the hazard cannot change them.
        if (death < 0.0 && hero->IsHit()) {
            death = now;
            heightAtDeath = climb->CurrentHeight();
            if (auto* zone = Tarrowin::Blocks::VerticalDeadZoneMovement::Instance())
                deathGap = hero->GetTransform().Position().y - zone->GetTransform().Position().y;
        }
        // Each sampled frame with a current panel overwrites this, so the last such frame decides:
        // a settlement panel that opened and then gave way to another ends as false.
        if (auto* panels = ::Framework::UIPanelManager::TryGet(); panels && panels->CurrentPanel())
            settlementOpen = panels->CurrentPanel()->PanelId() == "VerticalSettlementPanel" && panels->CurrentPanel()->IsOpen();
    });
    ASSERT_TRUE(run.loaded);
    ASSERT_GE(climbStart, 0.0) << "the climb never started";
    ASSERT_GE(death, 0.0) << "the hero was never caught";
    EXPECT_GE(death - climbStart, 60.0) << "climbed for at least a minute of game time";
    EXPECT_GT(topHeight, 150.0f) << "well past the first segments, so many were placed and recycled";
    EXPECT_LE(mostSegments, 4u) << "pooled segments in play stay bounded";
    // Integer division gives the slack: a baseline of 205 objects allows 205 + 20 = 225.
    EXPECT_LE(mostObjects, objectsAt30 + objectsAt30 / 10) << "the scene does not grow while climbing";
    EXPECT_LT(deathGap, 1.0f) << "caught by the rising hazard, not by an enemy";
    EXPECT_EQ(run.state, GameState::VerticalSettlement);
    EXPECT_TRUE(settlementOpen);
    EXPECT_GT(heightAtDeath, 150);
    // The seed holds no earlier height, so after a single climb the best and the total are both
    // this run's height.
    EXPECT_EQ(playtest::SavedInt(data.Path(), "VerticalMode_BestHeight"), heightAtDeath);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "VerticalMode_TotalHeight"), heightAtDeath);
}

// The climb on screen: the intro's look at the hazard, the shaft, the hazard closing on a hero
// that stopped climbing (its close loop, red), and the settlement.
TEST(ClimbPlay, ScreenshotsOfAShortClimb) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    testsupport::Seed(
        data.Path(),
        {{"CurrentLevel", 10}, {"UnlockedMaxLevel", 10}, {"VerticalModeUnlocked", 1}, {"VerticalUnlockPanel_Shown", 1}});
    const char* shots[] = {"climb_intro.png", "climb_shaft.png", "climb_caught.png", "climb_settlement.png"};
    // Old pictures go first, so one left by an earlier run cannot stand in for a screenshot this
    // run did not take.
    for (const char* shot : shots) std::filesystem::remove(shot);
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("climb_screenshots.script"), 120.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.state, GameState::VerticalSettlement);
    // Blue must lead by a margin as well as be bright: (90, 40, 130) counts, while (120, 40, 130)
    // does not, as 130 is not above 120 + 25.
    const auto purple = [](int r, int g, int b) { return b > 100 && b > r + 25 && b > g + 40; };
    const auto red = [](int r, int g, int b) { return r > 160 && g < 80 && b < 80; };
    const auto gold = [](int r, int g, int b) { return r > 230 && g > 180 && b < 90; };
    const playtest::Picture intro = playtest::ReadPicture("climb_intro.png");
    const playtest::Picture caught = playtest::ReadPicture("climb_caught.png");
    const playtest::Picture settlement = playtest::ReadPicture("climb_settlement.png");
    ASSERT_FALSE(intro.pixels.empty());
    ASSERT_FALSE(caught.pixels.empty());
    ASSERT_FALSE(settlement.pixels.empty());
    // Thresholds are shares of the picture, so they follow its size. The intro's area serves for
    // all three pictures, which relies on them being equally large.
    const int area = intro.width * intro.height;
    EXPECT_GT(intro.Count(purple), area / 20) << "the intro looks at the hazard in its calm, purple loop";
    EXPECT_GT(caught.Count(red), area / 40) << "close to the hero it snaps in red";
    // With little red in the intro, the red counted in the later picture must come from a change
    // during the climb.
    EXPECT_LT(intro.Count(red), area / 200);
    EXPECT_GT(settlement.Count(gold), area / 200) << "the settlement's title";
}

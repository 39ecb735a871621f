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
    testsupport::Seed(data.Path(), {{"CurrentLevel", 10}, {"UnlockedMaxLevel", 10}, {"VerticalModeUnlocked", 1},
                                    {"VerticalUnlockPanel_Shown", 1}});
    double climbStart = -1.0, death = -1.0;
    float deathGap = 1e9f, topHeight = 0.0f;
    int heightAtDeath = -1;
    std::size_t mostSegments = 0, objectsAt30 = 0, mostObjects = 0;
    bool settlementOpen = false;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("climb_run.script"), 240.0, [&] {
        const double now = engine::Time::TimeSinceStart();
        auto* climb = VerticalLevelManager::TryGet();
        auto* hero = Tarrowin::Characters::Hero::Instance();
        if (!climb || !climb->IsVerticalModeActive() || !hero) return;
        if (climbStart < 0.0 && !climb->IsIntroSequencePlaying() && climb->InitialSegment()) climbStart = now;
        mostSegments = std::max(mostSegments, climb->ActiveSegments().size());
        topHeight = std::max(topHeight, hero->GetTransform().Position().y);
        const std::size_t objects = engine::Scene::Active()->ObjectCount();
        if (now >= 30.0 && objectsAt30 == 0) objectsAt30 = objects;
        if (now >= 30.0) mostObjects = std::max(mostObjects, objects);
        if (death < 0.0 && hero->IsHit()) {
            death = now;
            heightAtDeath = climb->CurrentHeight();
            if (auto* zone = Tarrowin::Blocks::VerticalDeadZoneMovement::Instance())
                deathGap = hero->GetTransform().Position().y - zone->GetTransform().Position().y;
        }
        if (auto* panels = ::Framework::UIPanelManager::TryGet(); panels && panels->CurrentPanel())
            settlementOpen = panels->CurrentPanel()->PanelId() == "VerticalSettlementPanel" && panels->CurrentPanel()->IsOpen();
    });
    ASSERT_TRUE(run.loaded);
    ASSERT_GE(climbStart, 0.0) << "the climb never started";
    ASSERT_GE(death, 0.0) << "the hero was never caught";
    EXPECT_GE(death - climbStart, 60.0) << "climbed for at least a minute of game time";
    EXPECT_GT(topHeight, 150.0f) << "well past the first segments, so many were placed and recycled";
    EXPECT_LE(mostSegments, 4u) << "pooled segments in play stay bounded";
    EXPECT_LE(mostObjects, objectsAt30 + objectsAt30 / 10) << "the scene does not grow while climbing";
    EXPECT_LT(deathGap, 1.0f) << "caught by the rising hazard, not by an enemy";
    EXPECT_EQ(run.state, GameState::VerticalSettlement);
    EXPECT_TRUE(settlementOpen);
    EXPECT_GT(heightAtDeath, 150);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "VerticalMode_BestHeight"), heightAtDeath);
    EXPECT_EQ(playtest::SavedInt(data.Path(), "VerticalMode_TotalHeight"), heightAtDeath);
}

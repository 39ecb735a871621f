/*
 * Tests the Level component alone on a bare scene object: its one-time initialisation, its check
 * for descendants and its completion event.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "support/SceneFixture.h"

using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::Level;

namespace {

struct LevelComponentFixture : testsupport::SceneFixture {
    // Members are initialised in declaration order, so root has to stay above level, which is
    // added to it.
    engine::GameObject& root = scene().CreateGameObject("Level1");
    Level& level = root.AddComponent<Level>();
};

}  // namespace

TEST_F(LevelComponentFixture, InitialisesOncePerCleanUp) {
    level.InitializeLevel(2, "LV 3");
    // Ignored, because the level is already initialised; only CleanupLevel makes it accept new
    // values.
    level.InitializeLevel(5, "LV 6");
    EXPECT_EQ(level.LevelIndex(), 2);
    EXPECT_EQ(level.LevelName(), "LV 3");

    level.CleanupLevel();
    level.InitializeLevel(5, "");
    EXPECT_EQ(level.LevelIndex(), 5);
    // An empty name falls back to "Level " and the index plus one, so index 5 gives 6.
    EXPECT_EQ(level.LevelName(), "Level 6");
}

TEST_F(LevelComponentFixture, KnowsItsOwnDescendants) {
    auto& child = app.GetScene().CreateGameObject("Floor", &root.GetTransform());
    auto& grandchild = app.GetScene().CreateGameObject("Edge", &child.GetTransform());
    auto& stranger = app.GetScene().CreateGameObject("Other");
    // The search climbs through all parents, not just the direct one, and the root counts as part
    // of its own level.
    EXPECT_TRUE(level.IsChildOfLevel(&grandchild.GetTransform()));
    EXPECT_TRUE(level.IsChildOfLevel(&root.GetTransform()));
    EXPECT_FALSE(level.IsChildOfLevel(&stranger.GetTransform()));
    EXPECT_FALSE(level.IsChildOfLevel(nullptr));
}

TEST_F(LevelComponentFixture, ALevelWithoutEnemiesIsNeverWon) {
    auto& state = app.GetScene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
    int completions = 0;
    level.InitializeLevel(0, "LV 1");
    level.OnLevelComplete.Subscribe([&] { ++completions; });
    app.StepSeconds(5.0);
    EXPECT_EQ(level.TotalEnemyCount(), 0);
    // With no enemies this is trivially true, so completion must not rest on it alone; otherwise
    // an empty level would be won at once.
    EXPECT_TRUE(level.AllEnemiesDefeated());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(state.CurrentGameState(), GameStateManager::GameState::Playing);
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "engine/app/Application.h"
#include "flow/GameStateManager.h"
#include "flow/PlayerControlAggregator.h"

using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::PlayerControlAggregator;
using State = GameStateManager::GameState;

namespace {

constexpr const char* kVictoryPanelShown = "[GameStateManager] 胜利面板未找到！";
constexpr const char* kDefeatPanelShown = "[GameStateManager] 失败面板未找到！";

// The managers of the game scene without a level: no level manager, no panels, no hero.
struct StateFixture : ::testing::Test {
    flowtest::TempDir data;
    flowtest::LogCapture log;
    std::unique_ptr<engine::Application> app;
    PlayerControlAggregator* gate = nullptr;
    GameStateManager* state = nullptr;
    std::vector<State> changes;

    void Boot() {
        app = std::make_unique<engine::Application>(engine::Application::Options{data.Path(), true});
        auto& managers = app->GetScene().CreateGameObject("Managers");
        gate = &managers.AddComponent<PlayerControlAggregator>();
        state = &managers.AddComponent<GameStateManager>();
        GameStateManager::OnGameStateChanged.Subscribe([this](State s) { changes.push_back(s); });
        app->Step(1.0 / 60);
    }
    void SetUp() override { Boot(); }
    void TearDown() override { GameStateManager::OnGameStateChanged.Clear(); }
};

}  // namespace

TEST_F(StateFixture, VictoryOnlyFromPlayingAndDefeatOnlyOnceControlWasGiven) {
    state->TriggerDefeat();  // the home screen has not handed over play
    EXPECT_EQ(state->CurrentGameState(), State::Playing);

    gate->SetAllowFromUI(true);
    gate->AddBlock(PlayerControlAggregator::Block_Tutorial);  // blocks do not stop a defeat
    state->TriggerDefeat();
    EXPECT_EQ(state->CurrentGameState(), State::Defeat);
    state->TriggerVictory();
    state->TriggerDefeat();
    EXPECT_EQ(state->CurrentGameState(), State::Defeat);

    state->RestartGame();
    state->TriggerVictory();
    state->TriggerVictory();
    state->TriggerDefeat();
    EXPECT_EQ(changes, (std::vector<State>{State::Defeat, State::Playing, State::Victory}));

    state->SetGameState(State::Victory);  // no real change: no event
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(StateFixture, EntryActionsRunBeforeListenersHear) {
    std::vector<bool> blockedWhenHeard;
    GameStateManager::OnGameStateChanged.Subscribe([this, &blockedWhenHeard](State) {
        blockedWhenHeard.push_back(gate->GetActiveBlocks().count(PlayerControlAggregator::Block_GameOver) > 0);
    });
    state->TriggerVictory();
    state->RestartGame();
    gate->SetAllowFromUI(true);
    state->TriggerDefeat();
    EXPECT_EQ(blockedWhenHeard, (std::vector<bool>{true, false, true}));
}

TEST_F(StateFixture, EndPanelsFollowTheirDelays) {
    // The close-up is on by default: 0.2 s, the close-up's 1.2 s, then 0.3 s.
    state->TriggerVictory();
    app->StepSeconds(1.66);
    EXPECT_FALSE(log.Has(kVictoryPanelShown));
    app->StepSeconds(0.08);
    EXPECT_EQ(log.Count(kVictoryPanelShown), 1);

    state->RestartGame();
    gate->SetAllowFromUI(true);
    state->TriggerDefeat();
    app->StepSeconds(0.56);
    EXPECT_FALSE(log.Has(kDefeatPanelShown));
    app->StepSeconds(0.08);
    EXPECT_EQ(log.Count(kDefeatPanelShown), 1);
}

TEST_F(StateFixture, ARestartDuringTheVictorySequenceCancelsThePanel) {
    state->TriggerVictory();
    app->StepSeconds(1.0);
    state->RestartGame();
    app->StepSeconds(3.0);
    EXPECT_FALSE(log.Has(kVictoryPanelShown));
    EXPECT_EQ(state->CurrentGameState(), State::Playing);
    EXPECT_TRUE(gate->GetActiveBlocks().empty());
}

TEST_F(StateFixture, PlayCountIsLoadedAndEveryIncrementIsOnDisk) {
    app.reset();
    flowtest::Seed(data.Path(), {{"TotalPlayCount", 4}});
    Boot();
    EXPECT_EQ(state->TotalPlayCount(), 4);
    state->IncrementPlayCount();
    state->RestartGame();
    EXPECT_EQ(state->TotalPlayCount(), 6);
    EXPECT_EQ(flowtest::OpenSaved(data.Path())->GetInt("TotalPlayCount"), 6);
}

TEST_F(StateFixture, QuitToHomeOnlyWhilePlaying) {
    state->TriggerVictory();
    state->QuitToHome();
    EXPECT_TRUE(log.Has("[GameStateManager] 当前不在游戏进行中状态，无法中途退出！"));
    EXPECT_EQ(state->CurrentGameState(), State::Victory);
}

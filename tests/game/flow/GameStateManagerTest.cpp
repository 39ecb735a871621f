/*
 * Drives the game-state manager in a booted app without a level and checks its states, timings,
 * saved play count and analytics records. SetUp() prepares the types and the SDK, then Boot()
 * opens the app, builds the manager object, subscribes to state changes and steps one frame. Tests
 * then call the manager, advance time by stepping the app, and look at the change list, the log,
 * the disk or the adapter's records. A test that needs another saved count destroys the app, seeds
 * the store and boots again, in that order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/Time.h"

#include "GameTypes.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/app/Application.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "foundation/MySDKManager.h"
#include "support/sdk/SdkFixture.h"
#include "support/SavedPrefs.h"

using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::PlayerControlAggregator;
using State = GameStateManager::GameState;

namespace {

// The scene has no panels, so the manager's message that one was not found marks the moment it
// tries to show it. The delay tests count these lines instead of looking at a panel.
constexpr const char* kVictoryPanelShown = "[GameStateManager] 胜利面板未找到！";
constexpr const char* kDefeatPanelShown = "[GameStateManager] 失败面板未找到！";

// The managers of the game scene without a level: no level manager, no panels, no hero; the
// SDK's adapter records what analytics receive.
struct StateFixture : testsupport::SdkFixture {
    // Both point into the running app's scene. After app.reset() they must not be used until
    // Boot() has assigned them again.
    PlayerControlAggregator* gate = nullptr;
    GameStateManager* state = nullptr;
    std::vector<State> changes;
    std::vector<engine::Subscription> subscriptions;

    void SetUp() override {
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        SdkFixture::SetUp();
        RegisterAdapter("Korvo.MovraGoogleSdk");
        SetChannel(Korvo::AppChannel::MovraGoogle);
        Boot();
    }
    void TearDown() override {
        MySDKManager::UnregisterErrorListener();
        SdkFixture::TearDown();
    }
    void Boot() {
        Open();
        auto& managers = app->GetScene().CreateGameObject("Managers");
        gate = &managers.AddComponent<PlayerControlAggregator>();
        state = &managers.AddComponent<GameStateManager>();
        subscriptions.push_back(GameStateManager::OnGameStateChanged.SubscribeScoped([this](State s) { changes.push_back(s); }));
        app->Step(0.25);
    }
    // Writes JSON values into the live manager by reflection, the way a template's fields are
    // read. A failed ASSERT here returns from this helper only; the calling test goes on.
    void Configure(const char* fields) {
        engine::FieldContext context("test fields");
        std::string error;
        const auto* type = engine::TypeRegistry::Instance().Find<GameStateManager>();
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(engine::ReadFields(*type, engine::FieldPointer(*state), nlohmann::json::parse(fields), context, error))
            << error;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries) n += e.second == text;
        return n;
    }
    // Returns the JSON text and not parsed values, so a comparison also covers the order of the
    // keys.
    std::vector<std::string> Records(const std::string& event) const {
        std::vector<std::string> records;
        for (const auto& [name, items] : testsupport::FakeAdapter::last->tracked)
            if (name == event) records.push_back(items.ToJson());
        return records;
    }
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

    // The restart leads back to Playing, the one state from which the victory below is accepted.
    // The second victory and the defeat after it must change nothing.
    state->RestartGame();
    state->TriggerVictory();
    state->TriggerVictory();
    state->TriggerDefeat();
    // Three entries for eight calls: the early defeat, the two triggers during Defeat and the two
    // after Victory leave no trace.
    EXPECT_EQ(changes, (std::vector<State>{State::Defeat, State::Playing, State::Victory}));

    state->SetGameState(State::Victory);  // no real change: no event
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(StateFixture, EntryActionsRunBeforeListenersHear) {
    // Declared before the subscription, so it is destroyed after it and the listener cannot write
    // to a dead vector.
    std::vector<bool> blockedWhenHeard;
    auto heard = GameStateManager::OnGameStateChanged.SubscribeScoped([this, &blockedWhenHeard](State) {
        // The gate is sampled inside the event. Looking after the call returned would not show
        // whether the block was set before or after listeners heard.
        blockedWhenHeard.push_back(gate->GetActiveBlocks().count(PlayerControlAggregator::Block_GameOver) > 0);
    });
    state->TriggerVictory();
    state->RestartGame();
    gate->SetAllowFromUI(true);
    state->TriggerDefeat();
    // Victory has set the block, the restart has lifted it, and defeat has set it again, each
    // before the event went out.
    EXPECT_EQ(blockedWhenHeard, (std::vector<bool>{true, false, true}));
}

TEST_F(StateFixture, EndPanelsFollowTheirDelays) {
    // Given once for the whole table. The defeat case comes after four restarts, so this
    // permission has to survive RestartGame().
    gate->SetAllowFromUI(true);
    const struct {
        const char* fields;  // as the game scene's template would set them
        bool victory;
        double seconds;
        const char* shown;
    } cases[] = {
        // 0.2 s, the close-up's 1.2 s (no camera manager gives its own), then 0.3 s
        {R"({"enableVictoryCloseup": true})", true, 1.7, kVictoryPanelShown},
        {R"({"enableVictoryCloseup": false})", true, 0.6, kVictoryPanelShown},
        {R"({"enableVictoryCloseup": false, "victoryPanelDelay": 1.25})", true, 1.25, kVictoryPanelShown},
        {"{}", false, 0.6, kDefeatPanelShown},
    };
    for (const auto& c : cases) {
        Configure(c.fields);
        state->RestartGame();
        // Cleared after the restart, so the previous case's panel message is not counted for this
        // one.
        log.Clear();
        if (c.victory) state->TriggerVictory();
        else state->TriggerDefeat();
        // Each delay is checked from both sides with 0.04 s to spare: for 1.7 s there is no
        // message at 1.66 s and exactly one at 1.74 s.
        app->StepSeconds(c.seconds - 0.04);
        EXPECT_EQ(Count(c.shown), 0) << c.fields;
        app->StepSeconds(0.08);
        EXPECT_EQ(Count(c.shown), 1) << c.fields;
    }
}

TEST_F(StateFixture, ARestartDuringTheVictorySequenceCancelsThePanel) {
    state->TriggerVictory();
    // One second falls inside the sequence only with the close-up on, where the panel is due at
    // 1.7 s. The 3 s after the restart run well past that point, so a panel still pending would
    // show up in the log.
    app->StepSeconds(1.0);
    state->RestartGame();
    app->StepSeconds(3.0);
    EXPECT_EQ(Count(kVictoryPanelShown), 0);
    EXPECT_EQ(state->CurrentGameState(), State::Playing);
    EXPECT_TRUE(gate->GetActiveBlocks().empty());
}

TEST_F(StateFixture, PlayCountIsLoadedAndEveryIncrementIsOnDisk) {
    // The app from SetUp() has to go first: the count is seeded while no app is running, and the
    // next start loads it.
    app.reset();
    testsupport::Seed(dataDir, {{"TotalPlayCount", 4}});
    Boot();
    EXPECT_EQ(state->TotalPlayCount(), 4);
    state->IncrementPlayCount();
    // A restart counts as a play too, so 4 becomes 5 by the direct call and 6 here.
    state->RestartGame();
    EXPECT_EQ(state->TotalPlayCount(), 6);
    // Read through a newly opened store while the app is still running, so a count written only at
    // shutdown would fail.
    EXPECT_EQ(testsupport::OpenSaved(dataDir)->GetInt("TotalPlayCount"), 6);
}

TEST_F(StateFixture, PlayCountStopsAtTheLargestCountInsteadOfTurningNegative) {
    app.reset();
    // One below the limit: the first increment reaches the maximum and the second must leave it
    // there, since signed overflow is undefined in C++.
    testsupport::Seed(dataDir, {{"TotalPlayCount", std::numeric_limits<int>::max() - 1}});
    Boot();
    state->IncrementPlayCount();
    state->IncrementPlayCount();
    EXPECT_EQ(state->TotalPlayCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(testsupport::OpenSaved(dataDir)->GetInt("TotalPlayCount"), std::numeric_limits<int>::max());
}

TEST_F(StateFixture, QuitToHomeOnlyWhilePlaying) {
    state->TriggerVictory();
    state->QuitToHome();
    // The message says that no game is in progress, so it cannot be left midway. The refusal is
    // logged once and the state stays as it was.
    EXPECT_EQ(Count("[GameStateManager] 当前不在游戏进行中状态，无法中途退出！"), 1);
    EXPECT_EQ(state->CurrentGameState(), State::Victory);
}

TEST_F(StateFixture, GameRecordsCarryTheirKeysInOrderAndTheLevelTimeRoundedHalfToEven) {
    // Frames of a quarter second keep the level times exact.
    state->TriggerVictory();  // no timer running: 0 s
    state->RestartGame();     // play 1, and the timer starts
    // Two halves are needed to pin the rounding: 2.5 must give 2, which rounding half up would
    // miss, and 3.5 must give 4, which cutting off would miss.
    app->StepSeconds(2.5, 0.25);
    gate->SetAllowFromUI(true);
    state->TriggerDefeat();
    state->RestartGame();  // play 2
    app->StepSeconds(3.5, 0.25);
    state->TriggerVictory();
    // Each restart sends "replay" and then "start", both already carrying the raised play number,
    // while the end of a round carries the number it was played under.
    EXPECT_EQ(Records("Game"), (std::vector<std::string>{
        R"({"game_action":"win","game_time":0,"game_number":0,"game_mode":"normal"})",
        R"({"game_action":"replay","game_number":1,"game_mode":"normal"})",
        R"({"game_action":"start","game_number":1,"game_mode":"normal"})",
        R"({"game_action":"fail","game_time":2,"game_number":1,"game_mode":"normal"})",
        R"({"game_action":"replay","game_number":2,"game_mode":"normal"})",
        R"({"game_action":"start","game_number":2,"game_mode":"normal"})",
        R"({"game_action":"win","game_time":4,"game_number":2,"game_mode":"normal"})",
    }));
}

TEST_F(StateFixture, FirstFrameCarriesTheRealTimeSinceTheProcessStarted) {
    Open();
    app->StepSeconds(2.0, 0.25);  // frame time, not real time: the record must not read it
    // The two readings bracket the creation of the manager. Both are cut to whole milliseconds, so
    // the recorded time has to lie between them, ends included; a time taken during the later
    // steps could exceed the upper one.
    const int before = static_cast<int>(engine::Time::ProcessSeconds() * 1000.0);
    app->GetScene().CreateGameObject("Managers").AddComponent<GameStateManager>();
    const int after = static_cast<int>(engine::Time::ProcessSeconds() * 1000.0);
    app->StepSeconds(1.0, 0.25);
    const auto records = Records("FirstFrame");
    ASSERT_EQ(records.size(), 1u);
    const auto record = nlohmann::json::parse(records[0]);
    EXPECT_EQ(record["frame"], 1);
    EXPECT_GE(record["time"].get<int>(), before);
    EXPECT_LE(record["time"].get<int>(), after);
    EXPECT_EQ(testsupport::FakeAdapter::last->calls,
              (std::vector<std::string>{"InitSdk", "Login", "ShowBanner"}));
}

TEST_F(StateFixture, WithALevelManagerTheRecordsNameTheLevelNumber) {
    // Added to the manager's own object after boot, so the level manager has to be found when a
    // record is made. The level number comes last in the end record but before the mode in the
    // other two.
    state->GetGameObject().AddComponent<Tarrowin::Managers::LevelManager>();
    gate->SetAllowFromUI(true);
    state->TriggerDefeat();
    state->RestartGame();
    EXPECT_EQ(Records("Game"), (std::vector<std::string>{
        R"({"game_action":"fail","game_time":0,"game_number":0,"game_mode":"normal","level_id":1})",
        R"({"game_action":"replay","game_number":1,"level_id":1,"game_mode":"normal"})",
        R"({"game_action":"start","game_number":1,"level_id":1,"game_mode":"normal"})",
    }));
}

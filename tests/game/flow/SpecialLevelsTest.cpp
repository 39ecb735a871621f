/*
 * Plays the timed rescue and coin levels from start to end in a real application, with small
 * scenes and levels written into a temporary copy of the assets. A test seeds the saved progress,
 * boots a level sequence, steps frames at 60 per second and starts play through the home screen.
 * Progress is judged by the home label, whose changes are logged with their engine time, and by
 * the managers' state. Seeding has to come before booting, since the level opened follows from the
 * saved progress. Several tests quit, reload or switch mode in the middle of an intro, to show
 * that no countdown, control block or camera lock is left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameTypes.h"
#include "blocks/BreakableBox.h"
#include "characters/Girl.h"
#include "characters/Hero.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "flow/CameraManager.h"
#include "flow/CoinRewardManager.h"
#include "flow/CoinTrigger.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/VerticalModeController.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using Tarrowin::Managers::CoinRewardManager;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::PlayerControlAggregator;
using GameState = GameStateManager::GameState;

namespace {

// Creates the parent folders first, because an output stream does not. The stream is a temporary,
// so the text is written out and the file closed when the statement ends, before anything loads
// it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

constexpr double kFrame = 1.0 / 60.0;

// A room with a floor, the hero on it, and the girl in her cage a little to its left.
const char* kRescueLevel = R"({ "name": "Rescue", "components": [{ "type": "Tarrowin::Managers::Level" }], "children": [
  { "name": "Floor", "layer": "Wall", "position": [0, -0.25, 0], "scale": [8, 0.5, 1],
    "components": [{ "type": "engine::BoxCollider" }] },
  { "name": "WallLeft", "layer": "Wall", "position": [-3, 2, 0], "scale": [0.3, 6, 1],
    "components": [{ "type": "engine::BoxCollider" }] },
  { "name": "HeroSpot", "position": [1.5, 0, 0], "children": [{ "template": "templates/characters/Hero" }] },
  { "name": "CageSpot", "position": [-1, 0, 0], "children": [{ "template": "templates/blocks/Cage" }] },
  { "name": "GirlSpot", "position": [-1, 0, 0], "children": [{ "template": "templates/characters/Girl" }] } ] })";

// Holds two coins and no hero, so no coin is picked up by itself. The tests count pickups by
// calling the reward manager directly.
const char* kCoinLevel = R"({ "name": "Coins", "components": [{ "type": "Tarrowin::Managers::Level" }], "children": [
  { "name": "Coin1", "children": [{ "template": "templates/blocks/Coin" }] },
  { "name": "Coin2", "position": [1, 0, 0], "children": [{ "template": "templates/blocks/Coin" }] } ] })";

// The game's managers with a home label and a countdown over a copy of the game's assets.
struct SpecialLevelsFixture : ::testing::Test {
    testsupport::TempDir data;
    testsupport::TempDir assets;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Application> app;
    std::vector<std::pair<double, std::string>> labels;  // each new home label, with its time
    std::vector<engine::Subscription> subscriptions;

    void SetUp() override {
        // The scenes and levels name their components by type, so the types have to be registered
        // before a scene is loaded.
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        // The tests add levels and overwrite configs, so they work on a copy and leave the real
        // assets untouched.
        std::filesystem::copy(TARROWIN_ASSETS_DIR, assets.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Write(assets.Path() / "tarrowin levels" / "Rescue.json", kRescueLevel);
        Write(assets.Path() / "tarrowin levels" / "Coins.json", kCoinLevel);
        Write(assets.Path() / "tarrowin levels" / "Plain.json", R"({ "name": "Plain" })");
    }
    void TearDown() override {
        MySDKManager::UnregisterErrorListener();
        // Handlers may refer to locals of a test body that has already returned. Dropping them
        // before the application keeps an event raised during shutdown from reaching them.
        subscriptions.clear();
        app.reset();
        // The resource root is global and points into the temporary copy, so it is set back for
        // the tests that run afterwards.
        engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    }

    // `order` is the level sequence's JSON; `camera` adds the camera manager.
    void Boot(const std::string& order, bool camera = false) {
        // The text goes between the brackets of an array, so it must be one or more JSON objects
        // separated by commas, without brackets of its own.
        Write(assets.Path() / "configs" / "Order.json", R"({ "levelSequence": [)" + order + "] }");
        std::string scene = R"([{ "name": "Managers", "components": [
            { "type": "Tarrowin::Managers::LevelManager", "levelOrderConfig": "configs/Order" },
            { "type": "Tarrowin::Managers::GameStateManager" }, { "type": "Tarrowin::Managers::PlayerControlAggregator" },
            { "type": "Tarrowin::Managers::CoinRewardManager" }, { "type": "CoinManager" } ] },
          { "name": "Home", "components": [{ "type": "Tarrowin::Panels::HomePanel", "levelNameText": "Home/Label" }],
            "children": [{ "name": "Label", "components": [{ "type": "engine::Text" }] }] },
          { "name": "Hud", "components": [{ "type": "Tarrowin::Panels::InGamePanel", "countdownText": "Hud/Countdown",
                                               "countdownPanel": "Hud/Panel" }],
            "children": [{ "name": "Countdown", "components": [{ "type": "engine::Text" }] }, { "name": "Panel" }] },
          { "name": "Tutorial", "components": [{ "type": "Tarrowin::Managers::TutorialManager",
                                                    "specialRescueTutorialPanel": "Tutorial/RescuePanel" }],
            "children": [{ "name": "RescuePanel" }] })";
        // The scene's array is still open here, so the camera can be appended with a leading
        // comma. The closing bracket is added when the file is written.
        if (camera)
            scene += R"(, { "name": "Main Camera", "position": [0, 0, -10], "components": [
                { "type": "engine::Camera", "orthographic": true }, { "type": "Tarrowin::Managers::CameraManager" }] })";
        Write(assets.Path() / "scenes" / "Flow.json", scene + "]");
        // The root has to point at the copy before the scene is loaded, or the order and the
        // levels written above would not be found.
        engine::Resources::SetRoot(assets.Path());
        app = std::make_unique<engine::Application>(engine::Application::Options{data.Path(), true});
        ASSERT_TRUE(engine::Resources::LoadScene(app->GetScene(), "scenes/Flow"));
    }

    // Steps frames, noting each change of the home label.
    void Step(double seconds) {
        // The added half rounds to the nearest whole frame. 0.1 s is 6 frames even if the division
        // gives 5.999, which plain truncation would turn into 5.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) {
            app->Step(kFrame);
            const std::string& now = Label();
            // Only changes are stored, each with the engine time after the frame that made it. The
            // log of a 3 s count-in is thus a handful of entries and not 180.
            if (labels.empty() || labels.back().second != now) labels.emplace_back(engine::Time::TimeAsDouble(), now);
        }
    }
    const std::string& Label() { return app->GetScene().Find("Label")->GetComponent<engine::Text>()->GetText(); }
    // The time the label first read `text`, -1 when it never did.
    double LabelAt(const std::string& text) const {
        // The earliest entry wins, so a text that comes back later, as after a reload, still
        // reports its first time.
        for (const auto& [time, label] : labels)
            if (label == text) return time;
        return -1.0;
    }
    // This and the accessors below use the managers' instances without a null check, so they may
    // be called only after Boot.
    void StartPlay() { Tarrowin::Panels::HomePanel::TryGet()->TriggerStartGame(); }
    LevelManager& levels() { return *LevelManager::TryGet(); }
    GameStateManager& state() { return *GameStateManager::TryGet(); }
    PlayerControlAggregator& gate() { return *PlayerControlAggregator::TryGet(); }
    bool Blocked(const char* block) { return gate().GetActiveBlocks().contains(block); }
};

// Plain has index 0 and Rescue index 1, so a seeded CurrentLevel of 1 opens the rescue level. The
// 5 s are the countdown that follows the intro.
const std::string kRescue =
    R"({ "prefabName": "Plain" }, { "prefabName": "Rescue", "isSpecialRescueLevel": true, "rescueCountdownSeconds": 5 })";

}  // namespace

TEST_F(SpecialLevelsFixture, TheRescueIntroWaitsForPlayThenHoldsCountsDownAndShowsSaveGirl) {
    // Marking the rescue tutorial as shown leaves its panel out of the intro, so the timings below
    // cover just the hold and the count-in.
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    Boot(kRescue);
    Step(3.0);  // behind the home screen the intro waits
    ASSERT_TRUE(levels().IsSpecialRescueActive());
    EXPECT_TRUE(levels().IsSpecialIntroRunning());
    EXPECT_EQ(LabelAt("3"), -1.0);
    // Taken from the same clock as the label log, so the differences below leave out the 3 s spent
    // behind the home screen.
    const double start = engine::Time::TimeAsDouble();
    StartPlay();
    Step(0.1);
    EXPECT_TRUE(Blocked(LevelManager::ControlBlock_SpecialIntroHold));
    // 4.1 s of play in all. The intro needs 0.3 + 0.8 + 0.8 + 0.6 + 0.5 = 3.0 s, so it is over and
    // about 1 s of the 5 s countdown has gone.
    Step(4.0);
    EXPECT_FALSE(Blocked(LevelManager::ControlBlock_SpecialIntroHold));
    // The hold of 0.3 s, then "3", "2", "1" and "GO!" for 0.8, 0.8, 0.6 and 0.5 s.
    const std::pair<const char*, double> ticks[] = {{"3", 0.3}, {"2", 1.1}, {"1", 1.9}, {"GO!", 2.5}, {"SAVE GIRL", 3.0}};
    // Each wait ends on the first frame past its time, so the ticks may run a frame late each.
    for (auto [text, at] : ticks) EXPECT_NEAR(LabelAt(text) - start, at, 0.1) << text;
    EXPECT_FALSE(levels().IsSpecialIntroRunning());
    EXPECT_TRUE(levels().IsSpecialCountdownRunning());
}

TEST_F(SpecialLevelsFixture, TheCountdownPausesBehindTheHomeScreenResumesAndRestartsOnAReload) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    Boot(kRescue);
    Step(2.0);
    StartPlay();
    Step(3.2 + 2.0);  // the intro, then about 2 s of the countdown
    const float left = levels().SpecialCountdownRemaining();
    EXPECT_NEAR(left, 3.0f, 0.2f);
    // Raises by hand the notice the home screen sends when control changes. The countdown listens
    // to it: false pauses it and true resumes it.
    Tarrowin::Panels::HomePanel::OnPlayerControlStateChanged(false);
    EXPECT_FALSE(levels().IsSpecialCountdownRunning());
    Step(1.0);
    EXPECT_FLOAT_EQ(levels().SpecialCountdownRemaining(), left) << "paused";
    Tarrowin::Panels::HomePanel::OnPlayerControlStateChanged(true);
    Step(1.0);
    EXPECT_NEAR(levels().SpecialCountdownRemaining(), left - 1.0f, 0.02f) << "resumed from where it was";
    levels().RestartCurrentLevel();
    // Too short for the new intro, whose hold and count-in take 3 s, so the countdown cannot have
    // started and still shows its full 5 s.
    Step(2.0);
    ASSERT_TRUE(levels().IsSpecialRescueActive());
    EXPECT_FLOAT_EQ(levels().SpecialCountdownRemaining(), 5.0f) << "a reload starts from the total";
}

TEST_F(SpecialLevelsFixture, TimeRunningOutBurstsTheCageAndLosesTheLevelAfterTheCutscene) {
    // Each case pairs the configured countdown with the seconds it should really last. Zero and a
    // negative value both run out as soon as the intro ends.
    const std::pair<const char*, double> cases[] = {{"1", 1.0}, {"0", 0.0}, {"-4", 0.0}};
    for (auto [countdown, seconds] : cases) {
        SCOPED_TRACE(countdown);
        testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
        Boot(
            std::string(
                R"({ "prefabName": "Plain" }, { "prefabName": "Rescue", "isSpecialRescueLevel": true, "rescueCountdownSeconds": )") +
            countdown + " }");
        Step(2.0);
        StartPlay();
        // Advances one frame at a time to stop on the very frame the countdown begins, so the late
        // frames of the count-in do not blur the times below. The limit of 600 frames, 10 s, ends
        // the loop if the label never comes.
        for (int i = 0; i < 600 && Label() != "SAVE GIRL"; ++i) Step(kFrame);
        ASSERT_EQ(Label(), "SAVE GIRL");
        // For the countdown of 1 s this steps 2.1 s of the 2.2 s until defeat, and the 0.2 s
        // further down cross that point. The state must stay Playing while the cut-scene runs,
        // with control blocked.
        Step(seconds + 1.1);  // the countdown, then all but the last 0.1 s of the cut-scene's 1.2 s
        EXPECT_EQ(state().CurrentGameState(), GameState::Playing);
        EXPECT_TRUE(Blocked(LevelManager::ControlBlock_SpecialFailCutscene));
        Tarrowin::Blocks::BreakableBox* cage = app->GetScene().FindObjectOfType<Tarrowin::Blocks::BreakableBox>();
        ASSERT_NE(cage, nullptr);
        EXPECT_TRUE(cage->IsBroken()) << "the cage bursts before the level is lost";
        Step(0.2);
        EXPECT_EQ(state().CurrentGameState(), GameState::Defeat);
        EXPECT_FALSE(Blocked(LevelManager::ControlBlock_SpecialFailCutscene));
        labels.clear();
        // The next turn of the loop boots again. Assigning over the old application would
        // construct the new one while the old still lived, and the managers are reached through
        // static accessors.
        app.reset();
    }
}

TEST_F(SpecialLevelsFixture, TheHerosTouchRescuesTheGirlOnceAndWinsWithADance) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    Boot(kRescue);
    Step(2.0);
    StartPlay();
    // Past the 3 s intro, with about 4.5 s of the countdown left, so its stopping at the touch
    // cannot be mistaken for its running out.
    Step(3.5);
    Tarrowin::Characters::Hero* hero = Tarrowin::Characters::Hero::Instance();
    ASSERT_NE(hero, nullptr);
    int victories = 0;
    // Counts the victories instead of looking at the final state alone, because a second rescue
    // from a repeated touch would leave the same state.
    subscriptions.push_back(GameStateManager::OnGameStateChanged.SubscribeScoped([&](GameState s) {
        if (s == GameState::Victory) ++victories;
    }));
    // The hero starts at x = 1.5 and the girl stands at x = -1, so a move to the left passes
    // through her before the wall at x = -3.
    hero->PerformMoveForTutorial(glm::vec3(-1.0f, 0.0f, 0.0f));  // along the floor, through her
    Step(0.5);
    Girl* girl = app->GetScene().FindObjectOfType<Girl>();
    ASSERT_NE(girl, nullptr);
    EXPECT_TRUE(girl->RescueSequenceStarted());
    EXPECT_FALSE(levels().IsSpecialCountdownRunning()) << "the touch stops the countdown";
    Step(4.0);
    EXPECT_EQ(state().CurrentGameState(), GameState::Victory);
    EXPECT_EQ(victories, 1);
    engine::Animator* dancing = girl->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(dancing, nullptr);
    const std::string dance = dancing->GetCurrentAnimatorStateInfo(0).name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Any clip whose name begins with Dance will do.
    EXPECT_EQ(dance.rfind("Dance", 0), 0u) << dance;
}

TEST_F(SpecialLevelsFixture, QuittingMidIntroLeavesNoCountdownNoBlocksAndAnUnlockedCamera) {
    // The tutorial key is left out of the seed on purpose: the intro then shows the rescue panel,
    // and the quit falls inside it.
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    Boot(kRescue, true);
    Step(2.0);
    StartPlay();
    Step(1.5);  // inside the rescue panel of a first rescue level
    ASSERT_TRUE(Blocked(PlayerControlAggregator::Block_Tutorial));
    // Quitting reloads the level, so two things are checked afterwards: the old intro has stopped
    // and given up its blocks, and the new one is waiting.
    state().QuitToHome();
    Step(40.0);  // long enough for an intro left running to start and finish the countdown
    EXPECT_EQ(state().CurrentGameState(), GameState::Playing) << "nothing ran out behind the home screen";
    EXPECT_FALSE(levels().IsSpecialCountdownRunning());
    EXPECT_TRUE(levels().IsSpecialIntroRunning()) << "the reloaded level's own intro waits for play";
    for (const char* block : {PlayerControlAggregator::Block_Tutorial, LevelManager::ControlBlock_SpecialIntroHold,
                              LevelManager::ControlBlock_SpecialFailCutscene})
        EXPECT_FALSE(Blocked(block)) << block;
    // Played again, the camera follows the hero once the new intro ends.
    StartPlay();
    Step(6.0);
    auto* camera = Tarrowin::Managers::CameraManager::TryGet();
    EXPECT_FALSE(camera->IsFollowLocked());
    // Compares addresses. The camera must follow the hero of the reloaded level, not one that went
    // away with the first load.
    EXPECT_EQ(camera->PlayerTransform(), &Tarrowin::Characters::Hero::Instance()->GetTransform());
}

TEST_F(SpecialLevelsFixture, EnteringTheClimbMidIntroLeavesNoCountdownAndAnUnlockedCamera) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    Boot(kRescue, true);
    // The booted scene has no climb controller, so the test adds one.
    auto& climb = app->GetScene().CreateGameObject("Climb").AddComponent<Tarrowin::Managers::VerticalModeController>();
    Step(2.0);
    // The camera is locked before play starts. Entering the climb therefore has to release a lock
    // that the interrupted intro can no longer release itself.
    ASSERT_TRUE(Tarrowin::Managers::CameraManager::TryGet()->IsFollowLocked()) << "the intro glides to the girl";
    climb.EnterVerticalMode();
    Step(0.1);
    StartPlay();
    // Longer than the 3 s intro and the 5 s countdown together, so either of them left running
    // would have shown itself.
    Step(10.0);
    EXPECT_FALSE(levels().IsSpecialIntroRunning());
    EXPECT_FALSE(levels().IsSpecialCountdownRunning());
    EXPECT_EQ(LabelAt("3"), -1.0) << "no count-in for a level the climb replaced";
    EXPECT_FALSE(Tarrowin::Managers::CameraManager::TryGet()->IsFollowLocked());
    // The same notice resumes a paused countdown in a rescue level. Here the level is gone, so it
    // must have nothing to resume.
    Tarrowin::Panels::HomePanel::OnPlayerControlStateChanged(true);
    EXPECT_FALSE(levels().IsSpecialCountdownRunning()) << "giving play back starts no countdown while climbing";
}

// ---- coin-collect levels ----

const std::string kCoins =
    R"({ "prefabName": "Plain" }, { "prefabName": "Coins", "isCoinCollectLevel": true, "coinCountdownSeconds": 2 })";

TEST_F(SpecialLevelsFixture, TheCoinIntroCountsDownShowsTheCoinsAndTheTimeoutWinsAddingThemOnce) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    Boot(kCoins);
    Step(2.0);
    auto* hud = Tarrowin::Panels::InGamePanel::TryGet();
    // The coin level lowers the HUD's threshold from 10 to 5 while it is open. The end of the test
    // checks that 10 comes back.
    EXPECT_EQ(hud->GetCountdownCriticalThreshold(), 5);
    // Later checks are made against this balance, so they hold whatever amount the player starts
    // with.
    const int before = ::CoinManager::TryGet()->CurrentCoins();
    const double start = engine::Time::TimeAsDouble();
    StartPlay();
    Step(2.5);
    // Unlike the rescue intro there is no hold before the first number: four ticks of 0.6 s put
    // the coin label at 2.4 s, just inside the 2.5 s stepped.
    const std::pair<const char*, double> ticks[] = {{"3", 0.0}, {"2", 0.6}, {"1", 1.2}, {"GO!", 1.8}, {"Coin:0", 2.4}};
    // Each wait ends on the first frame past its time, so the ticks may run a frame late each.
    for (auto [text, at] : ticks) EXPECT_NEAR(LabelAt(text) - start, at, 0.1) << text;
    auto* rewards = CoinRewardManager::TryGet();
    ASSERT_TRUE(rewards->IsSessionActive());
    rewards->CollectOneCoinPickup();
    rewards->CollectOneCoinPickup();
    // No frame runs between the pickups and this check, so the label has to be updated by the
    // pickup itself.
    EXPECT_EQ(Label(), "Coin:2");
    // The 2 s countdown began at about 2.4 s and 4.5 s have now been played, so time has run out.
    // In a coin level that is a victory, where in a rescue level it is a defeat.
    Step(2.0);
    EXPECT_EQ(state().CurrentGameState(), GameState::Victory);
    EXPECT_EQ(::CoinManager::TryGet()->CurrentCoins(), before + 2);
    EXPECT_FALSE(rewards->IsSessionActive());
    // The victory has already paid the coins out, so a second commit must find nothing left to
    // add.
    rewards->CommitPendingCoins();
    EXPECT_EQ(::CoinManager::TryGet()->CurrentCoins(), before + 2) << "committed once";
    // Leaving the level gives the HUD back the threshold it had.
    levels().RestartCurrentLevel();
    Step(0.1);
    EXPECT_EQ(hud->GetCountdownCriticalThreshold(), 10);
}

TEST_F(SpecialLevelsFixture, ADefeatAddsNoCoinsAndPickupsOutsideASessionCountNothing) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    Boot(kCoins);
    Step(2.0);
    auto* rewards = CoinRewardManager::TryGet();
    rewards->CollectOneCoinPickup();
    EXPECT_EQ(rewards->GetPendingCoins(), 0) << "no session before GO!";
    const int before = ::CoinManager::TryGet()->CurrentCoins();
    StartPlay();
    Step(2.5);
    rewards->CollectOneCoinPickup();
    // Comes about 0.1 s into the 2 s countdown, while the session is open and holds one coin.
    state().TriggerDefeat();
    // Steps beyond the moment the countdown would have ended, so a timeout still able to turn the
    // defeat into a victory would be caught.
    Step(3.0);
    EXPECT_EQ(state().CurrentGameState(), GameState::Defeat);
    EXPECT_EQ(::CoinManager::TryGet()->CurrentCoins(), before);
    EXPECT_EQ(rewards->GetPendingCoins(), 1) << "left for the next session to discard";
}

TEST_F(SpecialLevelsFixture, QuittingMidCoinIntroNeitherWinsTheLevelNorKeepsTheHold) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    Boot(kCoins);
    Step(2.0);
    StartPlay();
    // Stops within the first tick of the count-in, while the hold still blocks control.
    Step(0.5);
    ASSERT_TRUE(Blocked(LevelManager::ControlBlock_SpecialIntroHold));
    state().QuitToHome();
    // The rest of the intro and the countdown would need about 4 s, so 10 s would bring out a
    // victory from an intro that went on running.
    Step(10.0);
    EXPECT_EQ(state().CurrentGameState(), GameState::Playing) << "no victory behind the home screen";
    EXPECT_FALSE(Blocked(LevelManager::ControlBlock_SpecialIntroHold));
    EXPECT_FALSE(CoinRewardManager::TryGet()->IsSessionActive());
}

TEST_F(SpecialLevelsFixture, APickupIgnoresABodyOtherThanTheHeros) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    Boot(kCoins);
    Step(2.0);
    StartPlay();
    // The session has to be open before the stranger arrives. Otherwise a count of 0 would prove
    // nothing, as pickups outside a session are not counted anyway.
    Step(2.5);
    auto* rewards = CoinRewardManager::TryGet();
    std::vector<Tarrowin::Managers::CoinTrigger*> coins = app->GetScene().FindObjectsOfType<Tarrowin::Managers::CoinTrigger>();
    ASSERT_EQ(coins.size(), 2u);
    // A body on the coin's own layer is never reported: the physics keeps all but the hero away.
    engine::GameObject& stranger = app->GetScene().CreateGameObject("Stranger");
    stranger.SetLayer(engine::LayerMask::NameToLayer("Default"));
    stranger.GetTransform().SetPosition(coins[0]->GetTransform().Position());
    stranger.AddComponent<engine::SphereCollider>();
    // Without gravity the body stays at the coin's position for all 12 frames, so the contact is
    // not just a brief one.
    stranger.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    Step(0.2);
    EXPECT_EQ(rewards->GetPendingCoins(), 0);
    EXPECT_FALSE(coins[0]->IsCollected());
}

// The intro's glide to the girl stops the camera's search for the hero, which a level opened at
// start-up has only just begun.
TEST_F(SpecialLevelsFixture, AfterTheIntroOfALevelOpenedAtStartUpTheCameraFollowsTheHero) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    Boot(kRescue, true);
    Step(2.0);
    auto* camera = Tarrowin::Managers::CameraManager::TryGet();
    EXPECT_TRUE(camera->IsFollowLocked()) << "resting on the girl behind the home screen";
    StartPlay();
    // Outlasts the 3 s intro, after which the camera must be free and have found the hero.
    Step(4.0);
    ASSERT_FALSE(levels().IsSpecialIntroRunning());
    EXPECT_FALSE(camera->IsFollowLocked());
    ASSERT_NE(camera->PlayerTransform(), nullptr);
    EXPECT_EQ(camera->PlayerTransform(), &Tarrowin::Characters::Hero::Instance()->GetTransform());
}

// A revive after the bomb went off puts the girl and a whole cage back and adds 30 s.
TEST_F(SpecialLevelsFixture, AReviveRestoresTheGirlAndHerCageAndAddsTime) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}, {"SpecialRescueTutorialShown", 1}});
    // A countdown of 0 loses the level as soon as the intro ends, and leaves no remaining time
    // that could be mixed up with the time a revive adds.
    Boot(R"({ "prefabName": "Plain" }, { "prefabName": "Rescue", "isSpecialRescueLevel": true, "rescueCountdownSeconds": 0 })");
    Step(2.0);
    StartPlay();
    // 4.8 s of play cover the 3.0 s intro and the 1.2 s cut-scene, with room for late frames.
    Step(3.5 + 1.3);
    ASSERT_EQ(state().CurrentGameState(), GameState::Defeat);
    Step(2.5);  // the burst cage is gone by now
    // Going from Defeat back to Playing is what makes this a revive. No reload takes place.
    state().SetGameState(GameState::Playing);
    Step(0.1);
    auto cages = app->GetScene().FindObjectsOfType<Tarrowin::Blocks::BreakableBox>();
    // Exactly one cage: the revive must neither leave it missing nor put a second beside the old
    // one. The same goes for the girl below.
    ASSERT_EQ(cages.size(), 1u);
    EXPECT_FALSE(cages[0]->IsBroken());
    auto girls = app->GetScene().FindObjectsOfType<Girl>();
    ASSERT_EQ(girls.size(), 1u);
    EXPECT_FALSE(girls[0]->IsHit()) << "the girl standing again, not her ragdoll";
    EXPECT_TRUE(levels().IsSpecialCountdownRunning());
    // The total was 0, so all 30 s come from the revive. The tolerance covers the 0.1 s already
    // stepped.
    EXPECT_NEAR(levels().SpecialCountdownRemaining(), 30.0f, 0.2f);
}

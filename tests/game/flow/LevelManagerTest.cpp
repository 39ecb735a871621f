/*
 * Runs the level manager inside an Application over a private assets folder and a private save
 * folder. The fixture writes level templates and an order as JSON, Boot builds a new app, loads a
 * small scene with the managers and then listens to the manager's static events. Tests act through
 * levels() and state(), step simulated time with Settle, and compare the levels found in the
 * scene, the announced indices, and the preferences reopened from disk. Orders and seeded saves
 * have to be on disk before Boot, because the manager reads them while the scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "foundation/MySDKManager.h"
#include "screens/CheatPanel.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::Level;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::PlayerControlAggregator;

namespace {

// Creates the parent folders first, since an ofstream does not make them. The temporary stream is
// closed at the end of its statement, so the text is on disk when this returns; an existing file
// is replaced.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Joins the JSON by hand with no escaping, so names and path must not hold quotes or backslashes.
// Order({"L1", "L2"}) yields a levelSequence of two objects with those prefabName values; an empty
// list yields an empty array.
std::string Order(const std::vector<std::string>& names, const std::string& prefabPath = "tarrowin levels/") {
    std::string json = "{ \"levelPrefabPath\": \"" + prefabPath + "\", \"levelSequence\": [";
    for (std::size_t i = 0; i < names.size(); ++i) json += (i ? ", " : "") + std::string("{ \"prefabName\": \"") + names[i] + "\" }";
    return json + "] }";
}

// The game scene's managers over a private assets folder: level templates "L1".."L10" (a root
// with one child, no Level component) and the order in configs/Order.
struct LevelManagerFixture : ::testing::Test {
    // Both folders are declared before the app, so they are destroyed after it.
    testsupport::TempDir data;
    testsupport::TempDir assets;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Application> app;
    std::vector<int> changed;
    std::vector<std::pair<int, int>> progress;
    std::vector<engine::Subscription> subscriptions;
    bool withStateManager = true;  // the state manager's SDK start-up saves too

    // Names count from 1 while the manager's indices count from 0: index 4 is "L5".
    static std::vector<std::string> Levels(int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) names.push_back("L" + std::to_string(i));
        return names;
    }

    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        // Only L1 to L10 get a file. Orders with 30 or 120 names point to templates that do not
        // exist, so tests using them may draw and save indices but cannot expect those levels to
        // load.
        for (const auto& name : Levels(10))
            Write(assets.Path() / "tarrowin levels" / (name + ".json"),
                  "{ \"name\": \"Template" + name + "\", \"children\": [{ \"name\": \"Floor\", \"layer\": 0 }] }");
        // The children array is never closed, so this file exists but cannot be parsed. That sets
        // it apart from "Missing", which has no file at all.
        Write(assets.Path() / "tarrowin levels" / "Broken.json", "{ \"name\": \"Broken\", \"children\": [ }");
        WriteOrder(Order(Levels(10)));
        engine::Resources::SetRoot(assets.Path());
    }
    // The resource root is static and outlives the fixture. Without putting it back, later tests
    // in the same process would look for assets in a deleted temporary folder.
    void TearDown() override {
        MySDKManager::UnregisterErrorListener();
        app.reset();
        engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    }

    void WriteOrder(const std::string& json) { Write(assets.Path() / "configs" / "Order.json", json); }

    // Starts the game with the managers of the game scene; `config` false leaves the level
    // manager without an order.
    void Boot(bool config = true, const std::function<void()>& beforeScene = {}) {
        // The old app must go before the new one is built: assigning the result of make_unique
        // alone would construct the second Application while the first was still alive.
        app.reset();
        engine::Resources::SetRoot(assets.Path());  // a fresh cache: the order is read again
        app = std::make_unique<engine::Application>(engine::Application::Options{data.Path(), true});
        const std::string levelManager = config ? R"({ "type": "Tarrowin::Managers::LevelManager", "levelOrderConfig": "configs/Order" })"
                                                : R"({ "type": "Tarrowin::Managers::LevelManager" })";
        // The flag is read here, so a test has to clear withStateManager before it calls Boot.
        // Without the state manager in the scene, state() must not be used.
        const std::string others = withStateManager ? R"(, { "type": "Tarrowin::Managers::GameStateManager" },
                                                             { "type": "Tarrowin::Managers::PlayerControlAggregator" })"
                                                    : "";
        Write(assets.Path() / "scenes" / "Flow.json",
              R"([{ "name": "Managers", "components": [)" + levelManager + others + "] }]");
        // The hook runs when the application already exists but no scene component does, which
        // lets a test change preferences just ahead of the level manager's start.
        if (beforeScene) beforeScene();
        // A failed ASSERT leaves Boot only, not the calling test, which would go on without its
        // managers.
        ASSERT_TRUE(engine::Resources::LoadScene(app->GetScene(), "scenes/Flow"));
        // Subscribing after the scene load still catches the first level, because its load is
        // finished by later frames and not inside LoadScene.
        subscriptions.push_back(LevelManager::OnLevelChanged.SubscribeScoped([this](int index) { changed.push_back(index); }));
        subscriptions.push_back(
            LevelManager::OnLevelProgress.SubscribeScoped([this](int current, int total) { progress.emplace_back(current, total); }));
    }

    // Looks the manager up on each call, so it follows a reboot. A reference kept from before Boot
    // would point into the destroyed app. The result is dereferenced unchecked, so Boot must have
    // run.
    LevelManager& levels() { return *LevelManager::TryGet(); }
    GameStateManager& state() { return *GameStateManager::TryGet(); }
    // The template files hold no Level component and their roots are named "TemplateL1" and so on.
    // Finding a Level on an object called "L1" therefore shows that loading added the component
    // and named the object after its order entry.
    std::vector<std::string> LoadedLevels() {
        std::vector<std::string> names;
        for (Level* level : app->GetScene().FindObjectsOfType<Level>(true)) names.push_back(level->GetGameObject().Name());
        return names;
    }
    // A load is spread over several frames; two simulated seconds let it finish before a test
    // looks at the scene.
    void Settle() { app->StepSeconds(2.0); }
};

}  // namespace

TEST_F(LevelManagerFixture, AFreshStartLoadsTheFirstLevelAndSavesItsProgress) {
    Boot();
    Settle();
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L1"}));
    ASSERT_NE(levels().CurrentLevel(), nullptr);
    EXPECT_EQ(levels().CurrentLevel()->LevelName(), "LV 1");
    EXPECT_NE(app->GetScene().Find("L1")->GetTransform().Find("Floor"), nullptr);
    EXPECT_EQ(changed, (std::vector<int>{0}));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 10}}));
    // The default -9 tells a missing key from a saved 0.
    auto saved = testsupport::OpenSaved(data.Path());
    EXPECT_EQ(saved->GetInt("CurrentLevel", -9), 0);
    EXPECT_EQ(saved->GetInt("UnlockedMaxLevel", -9), 0);
}

TEST_F(LevelManagerFixture, SavedProgressIsClampedAndRewrittenOnlyWhenItChanged) {
    // With ten levels the valid indices are 0 to 9. Saved 7 with maximum 3 is lowered to 3;
    // maximum 20 becomes 9 and leaves 4 alone; maximum -4 becomes 0 and pulls the current level
    // from 2 down to 0. Only 2 with maximum 5 is already valid and must not cause a save.
    const struct {
        std::optional<int> current, maximum;
        int loadedIndex, unlocked;
        bool rewritten;
    } cases[] = {
        {7, 3, 3, 3, true},
        {12, 5, 0, 5, true},  // past the end: back to the first level, not the last
        {2, -4, 0, 0, true},
        {4, 20, 4, 9, true},
        {2, 5, 2, 5, false},
        {std::nullopt, std::nullopt, 0, 0, true},
    };
    // The state manager's own save would write "Probe" in every case and hide whether the level
    // manager saved.
    withStateManager = false;
    for (const auto& c : cases) {
        // The app goes first, so the folder is emptied and seeded while no running game uses it.
        app.reset();
        std::filesystem::remove_all(data.Path());
        std::vector<std::pair<std::string, int>> seed;
        if (c.current) seed.emplace_back("CurrentLevel", *c.current);
        if (c.maximum) seed.emplace_back("UnlockedMaxLevel", *c.maximum);
        testsupport::Seed(data.Path(), seed);
        // An unsaved write reaches the disk only if the level manager saves.
        Boot(true, [] { engine::Prefs().SetInt("Probe", 1); });
        const std::string what = "saved " + std::to_string(c.current.value_or(-100)) + "/" + std::to_string(c.maximum.value_or(-100));
        EXPECT_EQ(levels().CurrentLevelIndex(), c.loadedIndex) << what;
        EXPECT_EQ(levels().UnlockedMaxLevelIndex(), c.unlocked) << what;
        auto saved = testsupport::OpenSaved(data.Path());
        // No frame has been stepped yet, so correcting and saving the progress has to happen
        // during the scene load itself.
        EXPECT_EQ(saved->HasKey("Probe"), c.rewritten) << what;
        EXPECT_EQ(saved->GetInt("CurrentLevel", -100), c.rewritten ? c.loadedIndex : c.current.value_or(-100)) << what;
        Settle();
        EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L" + std::to_string(c.loadedIndex + 1)})) << what;
    }
}

TEST_F(LevelManagerFixture, AWonLevelAdvancesOnceAndTheNextLevelLoadsBehindTheHomeScreen) {
    Boot();
    Settle();
    // The second call must change nothing: the index goes from 0 to 1, not to 2.
    state().TriggerVictory();
    state().TriggerVictory();
    EXPECT_EQ(levels().CurrentLevelIndex(), 1);
    EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("CurrentLevel"), 1);  // before the panel closes
    EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("UnlockedMaxLevel"), 1);

    // The victory has already moved the index to 1, so this call loads that level and must not add
    // another step.
    state().GoToNextLevel();
    Settle();
    EXPECT_EQ(levels().CurrentLevelIndex(), 1);
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L2"}));
    EXPECT_EQ(levels().CurrentLevel()->LevelName(), "LV 2");

    state().RestartGame();  // the same level again
    Settle();
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L2"}));
    levels().GoToNextLevel();  // without a victory it advances itself
    Settle();
    EXPECT_EQ(levels().CurrentLevelIndex(), 2);
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L3"}));
    // One entry for each finished load: the start, L2, L2 again on restart, then L3. The victory
    // moves the index without an entry of its own.
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(LevelManagerFixture, ARemoteOrderKeepsThePlayerOnTheirLevel) {
    const struct {
        int savedCurrent, savedMax;
        int index, unlocked;
    } cases[] = {
        {2, 2, 2, 2},  // on C: C stays third
        {0, 0, 1, 1},  // on A: A moves to the second place, and is unlocked there
    };
    for (const auto& c : cases) {
        WriteOrder(Order({"L1", "L2", "L3"}));
        app.reset();
        std::filesystem::remove_all(data.Path());
        testsupport::Seed(data.Path(), {{"CurrentLevel", c.savedCurrent}, {"UnlockedMaxLevel", c.savedMax}});
        Boot();
        // "X" is unknown and the second "L2" a repeat, so both drop out and the unlisted L3
        // follows: L2, L1, L3. A player on index 0 was on L1, which now sits at index 1, so the
        // maximum has to rise from 0 to 1 with it.
        levels().ApplyRemoteLevelOrder({"L2", "X", "L1", "L2"});
        EXPECT_EQ(levels().CurrentLevelIndex(), c.index);
        EXPECT_EQ(levels().UnlockedMaxLevelIndex(), c.unlocked);
        EXPECT_EQ(levels().GetLevelInfo(0)->prefabName, "L2");
        EXPECT_EQ(levels().GetLevelInfo(1)->prefabName, "L1");
        EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("CurrentLevel"), c.index);
    }
}

TEST_F(LevelManagerFixture, EachLoadStageFailureLogsItsStageAndLeavesNoLevel) {
    // The cases fail in the order of the load stages: no config, no entry for index 0, an empty
    // path, a file that cannot be parsed, a file that is absent. The empty path needs an empty
    // prefix as well as an empty name, since the default prefix alone would make the path
    // non-empty. The messages are compared as text, so a reworded log line has to be changed here
    // too.
    const struct {
        bool config;
        std::string order;
        bool loadsAtStart;  // a valid order; an invalid one loads only on request
        std::string error;
    } cases[] = {
        {false, "", false, "[LevelManager] LoadLevelCoroutine 异常 - 阶段: GetLevelConfig, levelOrderConfig 为空"},
        {true, Order({}), false, "[LevelManager] LoadLevelCoroutine 异常 - 阶段: GetLevelConfig, levelInfo 为空, levelIndex: 0"},
        {true, Order({""}, ""), false,
         "[LevelManager] LoadLevelCoroutine 异常 - 阶段: GetLevelConfig, 路径为空, levelIndex: 0, prefabName: "},
        {true, Order({"Broken"}), true,
         "[LevelManager] LoadLevelCoroutine 异常 - 阶段: LoadPrefab, 预制体加载失败, 路径: tarrowin levels/Broken"},
        {true, Order({"Missing"}), true,
         "[LevelManager] LoadLevelCoroutine 异常 - 阶段: LoadPrefab, 预制体加载失败, 路径: tarrowin levels/Missing"},
    };
    for (const auto& c : cases) {
        if (c.config) WriteOrder(c.order);
        Boot(c.config);
        Settle();
        // A missing or invalid order is not loaded at start, so its stage error appears only after
        // the explicit request below. Either way the error ends up logged exactly once.
        EXPECT_EQ(log.Count(c.error), c.loadsAtStart ? 1 : 0) << c.error;
        if (!c.loadsAtStart) {
            levels().LoadCurrentLevel();
            Settle();
        }
        EXPECT_EQ(log.Count(c.error), 1) << c.error;
        EXPECT_TRUE(LoadedLevels().empty()) << c.error;
        EXPECT_TRUE(changed.empty()) << c.error;
        // The log outlives the reboot; without clearing it, one case's messages would still be
        // there for the next.
        log.Clear();
    }
}

TEST_F(LevelManagerFixture, AnInvalidOrderLoadsNothingAtStart) {
    // The repeated "L1" alone makes the order invalid, although each of its templates exists.
    WriteOrder(Order({"L1", "L2", "L1"}));
    Boot();
    Settle();
    EXPECT_TRUE(LoadedLevels().empty());
    EXPECT_TRUE(changed.empty());
}

TEST_F(LevelManagerFixture, ASecondLoadReplacesTheRunningOneAndWhatItBuilt) {
    // The second load starts on each frame of the first: while it unloads, waits for its
    // template, has put its level in the scene, and after it announced the level.
    for (int frames = 1; frames <= 12; ++frames) {
        Boot();
        app->StepFrames(frames);
        // Decides the expected events: if the first load had already announced L1, index 0 stays
        // in the list; if it was cut off earlier, it must never announce, leaving only index 1.
        const bool announced = !changed.empty();
        levels().GoToNextLevel();
        Settle();
        EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L2"})) << frames;
        EXPECT_EQ(changed, (announced ? std::vector<int>{0, 1} : std::vector<int>{1})) << frames;
        changed.clear();
        app.reset();
        // The saved index is 1 by now. Left in place, the next round would start on L2 and advance
        // to L3.
        std::filesystem::remove_all(data.Path());
    }
}

namespace {

// Adds a string to the store already on disk, so numbers seeded before it are kept. Call it only
// while no app is running on the folder.
void SeedText(const std::filesystem::path& dataDir, const std::string& key, const std::string& value) {
    auto store = testsupport::OpenSaved(dataDir);
    store->SetString(key, value);
    store->Save();
}

// Writes the list the way the manager saves it, with commas and no spaces: {70, 71} gives "70,71",
// and an empty list gives an empty string.
std::string Joined(const std::vector<int>& indices) {
    std::string text;
    for (int index : indices) text += (text.empty() ? "" : ",") + std::to_string(index);
    return text;
}

}  // namespace

// The endless window is the last 50 levels, or all of them; a cycle draws each once. The
// tutorial level, which starts itself and keeps the HUD hidden, is left out.
TEST_F(LevelManagerFixture, EndlessDrawsCoverTheWindowOncePerCycle) {
    // With 120 levels the window starts at 120 - 50 = 70. With 30 it would start at 0, but the
    // tutorial at index 0 is left out, so 29 levels from 1 to 29 remain.
    const struct { int levels, first, last; } cases[] = {{120, 70, 119}, {30, 1, 29}};
    withStateManager = false;
    for (const auto& c : cases) {
        WriteOrder(Order(Levels(c.levels)));
        app.reset();
        std::filesystem::remove_all(data.Path());
        Boot();
        levels().EnterEndlessMode();
        std::vector<int> drawn;
        // Draws exactly as often as the window has levels, so the sorted result can equal the
        // window only if no level came twice. The unsorted list is kept because the save must hold
        // the indices in the order drawn.
        for (int i = c.first; i <= c.last; ++i) drawn.push_back(levels().SelectNextEndlessLevel());
        std::vector<int> sorted = drawn;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> window;
        for (int i = c.first; i <= c.last; ++i) window.push_back(i);
        EXPECT_EQ(sorted, window) << c.levels;
        auto saved = testsupport::OpenSaved(data.Path());
        EXPECT_EQ(saved->GetInt("EndlessMode"), 1);
        EXPECT_EQ(saved->GetString("EndlessPlayedLevels"), Joined(drawn)) << c.levels;
        EXPECT_EQ(saved->GetInt("EndlessNormalLevelCount"), c.last - c.first + 1);
        // The next draw opens a new cycle.
        const int next = levels().SelectNextEndlessLevel();
        EXPECT_GE(next, c.first);
        EXPECT_EQ(levels().EndlessPlayedLevels(), std::vector<int>{next});
    }
}

TEST_F(LevelManagerFixture, EndlessStateLoadsWithTheProgressAndResetsWithIt) {
    WriteOrder(Order(Levels(120)));
    // With 120 levels the window is 70 to 119. Marking 70 to 118 as played leaves 119 as the only
    // possible draw, which makes the random choice predictable.
    testsupport::Seed(data.Path(),
                      {{"EndlessMode", 1}, {"EndlessNormalLevelCount", 12}, {"CurrentLevel", 118}, {"UnlockedMaxLevel", 119}});
    std::vector<int> played;
    for (int i = 70; i <= 118; ++i) played.push_back(i);
    SeedText(data.Path(), "EndlessPlayedLevels", Joined(played));
    withStateManager = false;
    Boot();
    EXPECT_TRUE(levels().IsEndlessMode());
    EXPECT_EQ(levels().EndlessPlayedLevels(), played);
    EXPECT_EQ(levels().SelectNextEndlessLevel(), 119);  // the one left of the cycle
    EXPECT_NE(levels().SelectNextEndlessLevel(), 119);  // a new cycle, not opening with it again
    // The seeded 12 plus the two draws above, both of normal levels.
    EXPECT_EQ(levels().EndlessNormalLevelCount(), 14);

    // Unreadable parts are dropped one by one and the rest is kept. In the second text the space
    // before 9 is accepted, the number too large for an int is skipped, the repeated 9 is taken
    // once and the lone minus is ignored. Indices outside the window, such as 3 and 7, still load.
    const std::pair<const char*, std::vector<int>> texts[] = {{"3,x,,7", {3, 7}}, {" 9,99999999999,9,-", {9}}, {"", {}}};
    for (const auto& [text, loaded] : texts) {
        app.reset();
        SeedText(data.Path(), "EndlessPlayedLevels", text);
        Boot();
        EXPECT_EQ(levels().EndlessPlayedLevels(), loaded) << text;
    }

    levels().ResetLevelProgress();
    EXPECT_FALSE(levels().IsEndlessMode());
    auto saved = testsupport::OpenSaved(data.Path());
    // The keys are removed and not set to zero, so a reset save looks like one that never entered
    // endless mode.
    for (const char* key : {"EndlessMode", "EndlessNormalLevelCount", "EndlessPlayedLevels"})
        EXPECT_FALSE(saved->HasKey(key)) << key;
}

TEST_F(LevelManagerFixture, EndlessRescueAndCoinLevelsDoNotCountAsNormalLevels) {
    WriteOrder(R"({ "levelSequence": [ { "prefabName": "L1" }, { "prefabName": "L2", "isCoinCollectLevel": true },
                                       { "prefabName": "L3", "isSpecialRescueLevel": true } ] })");
    withStateManager = false;
    Boot();
    levels().EnterEndlessMode();
    // Index 0 is the tutorial, so only the coin level and the rescue level can be drawn. Four
    // draws run through both of them twice, and the normal count must still be 0.
    for (int i = 0; i < 4; ++i) EXPECT_NE(levels().SelectNextEndlessLevel(), 0);
    EXPECT_EQ(levels().EndlessNormalLevelCount(), 0);
}

TEST_F(LevelManagerFixture, WinningTheLastLevelPlaysOnInEndlessMode) {
    testsupport::Seed(data.Path(), {{"CurrentLevel", 9}, {"UnlockedMaxLevel", 9}});
    Boot();
    Settle();
    state().TriggerVictory();
    EXPECT_TRUE(levels().IsEndlessMode());
    EXPECT_EQ(levels().LastWonLevelIndex(), 9);
    // The draw happens at the victory. It is kept here because the later GoToNextLevel must load
    // this same index and not draw again.
    const int drawn = levels().CurrentLevelIndex();
    EXPECT_GE(drawn, 1);  // not the tutorial level
    EXPECT_LE(drawn, 8);  // nor the level just won
    EXPECT_EQ(levels().UnlockedMaxLevelIndex(), 9);
    state().GoToNextLevel();
    Settle();
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L" + std::to_string(drawn + 1)}));
    EXPECT_EQ(progress.back(), (std::pair<int, int>{71, INT_MAX}));
    // Winning level 10 (index 9) unlocked climbing on the way.
    EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("VerticalModeUnlocked"), 1);
}

TEST_F(LevelManagerFixture, ClimbingUnlocksOnTheVictoryOfItsLevelOnly) {
    withStateManager = false;
    Boot();
    levels().CheckAndUnlockVerticalMode(8);
    EXPECT_FALSE(levels().IsVerticalModeUnlocked());
    // The unlock level counts from 1 and is 10 by default, so index 8 is level 9 and too early,
    // while index 9 unlocks.
    levels().CheckAndUnlockVerticalMode(9);
    EXPECT_TRUE(levels().IsVerticalModeUnlocked());
    // Zero is no valid level number, so the setting stays at 10.
    levels().SetVerticalModeUnlockLevel(0);
    EXPECT_EQ(levels().VerticalModeUnlockLevel(), 10);
    levels().SetVerticalModeUnlockLevel(3);
    EXPECT_EQ(levels().VerticalModeUnlockLevel(), 3);
}

TEST_F(LevelManagerFixture, RemoteReviewSettingsChangeOnlyTheReadableParts) {
    // The parts are show level, interval and fallback, with 0, 10 and 15 when unset. Each part is
    // judged alone: in "99999999999;2" the first overflows and stays 0 while the interval becomes
    // 2. A negative show level and an interval or fallback below 1 are refused, and a fourth part
    // is ignored.
    const struct {
        const char* text;
        int show, interval, fallback;
    } cases[] = {
        {"5", 5, 10, 15},     {"0;20", 0, 20, 15},   {";-1;word", 0, 10, 15},     {"", 0, 10, 15},
        {"7;3;9;1", 7, 3, 9}, {"-2;0;0", 0, 10, 15}, {"99999999999;2", 0, 2, 15},
    };
    withStateManager = false;
    for (const auto& c : cases) {
        // The save folder is kept between cases, so this also shows that the settings start from
        // their defaults on each run: interval 20 from the second case is back to 10 in the third.
        Boot();
        levels().SetReviewPanelConfig(c.text);
        EXPECT_EQ(levels().ReviewPanelShowLevel(), c.show) << c.text;
        EXPECT_EQ(levels().ReviewPanelInterval(), c.interval) << c.text;
        EXPECT_EQ(levels().ReviewPanelFallbackLevel(), c.fallback) << c.text;
    }
}

TEST_F(LevelManagerFixture, TheRatingPromptGatesOpenInTurnAndCloseForGoodOnceRated) {
    withStateManager = false;
    Boot();
    // By level, on the fallback 15: from index 14 on, once.
    EXPECT_FALSE(levels().ShouldShowReviewPanel(13));
    // The question has a side effect: answering true also records the prompt as shown, which is
    // why the next call is refused even for a higher index. Ask once per occasion.
    EXPECT_TRUE(levels().ShouldShowReviewPanel(14));
    EXPECT_FALSE(levels().ShouldShowReviewPanel(20));
    EXPECT_TRUE(levels().IsReviewFirstShown());
    // By settlements: every tenth after the first prompt, the count starting over.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 9; ++i) levels().IncrementSettlementCount();
        EXPECT_FALSE(levels().ShouldShowReviewPanelBySettlement()) << round;
        levels().IncrementSettlementCount();
        EXPECT_TRUE(levels().ShouldShowReviewPanelBySettlement()) << round;
        // A true answer sets the count back to 0 and saves it, so the second round needs ten new
        // settlements.
        EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("ReviewSettlement"), 0);
    }
    levels().MarkReviewCompleted();
    for (int i = 0; i < 10; ++i) levels().IncrementSettlementCount();
    EXPECT_FALSE(levels().ShouldShowReviewPanelBySettlement());
    EXPECT_EQ(testsupport::OpenSaved(data.Path())->GetInt("ReviewCompleted"), 1);

    // By climbing: with show level 0, after a first settled climbing run, once.
    std::filesystem::remove_all(data.Path());
    // With the save removed, the new manager has neither a completed rating nor a first prompt, so
    // the climbing gate can be tested from the start.
    Boot();
    EXPECT_FALSE(levels().ShouldShowReviewPanelForVertical());
    levels().MarkVerticalFirstCompleted();
    EXPECT_TRUE(levels().ShouldShowReviewPanelForVertical());
    EXPECT_FALSE(levels().ShouldShowReviewPanelForVertical());
    EXPECT_FALSE(levels().ShouldShowReviewPanel(20));  // the first prompt was had
}

// The testing tools' jump goes through the manager's own operation: only an index of a real
// level is taken, and the unlocked maximum only ever rises.
TEST_F(LevelManagerFixture, TheDebugJumpTakesOnlyALevelThatExists) {
    Boot();
    Settle();
    auto& panel = app->GetScene().CreateGameObject("CheatPanel").AddComponent<Tarrowin::CheatPanel>();
    // All cases share one boot, so their order matters: the maximum of 9 reached by "9" is what
    // the two cases after it expect to keep. Text must be a number as a whole, so "3x" is refused
    // and not read as 3, while spaces around it and a plus sign are accepted.
    const struct {
        const char* text;
        int current, unlocked;
    } cases[] = {
        // Not a level: ignored.
        {"10", 0, 0},
        {"-1", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"3x", 0, 0},
        {"99999999999", 0, 0},
        // The last level raises the maximum; a jump below it moves only the current level.
        {"9", 9, 9},
        {" 4 ", 4, 9},
        {"+2", 2, 9},
    };
    for (const auto& c : cases) {
        panel.SetLevelInputText(c.text);
        panel.OnJumpToLevelClicked();
        Settle();
        EXPECT_EQ(levels().CurrentLevelIndex(), c.current) << "'" << c.text << "'";
        EXPECT_EQ(levels().UnlockedMaxLevelIndex(), c.unlocked) << "'" << c.text << "'";
        auto saved = testsupport::OpenSaved(data.Path());
        EXPECT_EQ(saved->GetInt("CurrentLevel", -9), c.current) << "'" << c.text << "'";
        EXPECT_EQ(saved->GetInt("UnlockedMaxLevel", -9), c.unlocked) << "'" << c.text << "'";
    }
    EXPECT_EQ(LoadedLevels(), (std::vector<std::string>{"L3"}));
    // Calls the manager directly, past the panel's text parsing, to show that the manager checks
    // the range itself: with ten levels, index 10 is one past the end.
    levels().DebugJumpToLevel(10);
    EXPECT_EQ(log.CountContaining("[LevelManager] no level 10 to jump to (10 levels)"), 1);
    EXPECT_EQ(levels().CurrentLevelIndex(), 2);
}

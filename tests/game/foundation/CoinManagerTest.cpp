/*
 * Checks the coin balance from three sides: the value in memory, the value written to disk and the
 * number shown on screen. The fixture stores a balance first and then loads a scene with a manager
 * and its text, because the manager reads its save when it starts. Gains are saved at once but
 * shown by a count-up over several frames, so the display tests step frames and compare the text
 * along the way. Spending sets the text directly and ends a running count-up.
 */
#include <climits>
#include <optional>

#include "PanelTestScene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/CoinManager.h"

using namespace paneltest;

namespace {

constexpr const char* kScene = R"([
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "CoinText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "CoinManager", "components": [{"type": "CoinManager", "coinDisplayText": "Canvas/CoinText"}]}
])";

class CoinManagerTest : public PanelScene {
protected:
    // The game scene's coin manager and text, on a save that holds `saved` coins (or none).
    CoinManager& Start(std::optional<int> saved = std::nullopt) {
        // Without a value the entry stays absent, which lets a test check that nothing was saved.
        if (saved) {
            engine::Prefs().SetInt("PlayerCoins", *saved);
            engine::Prefs().Save();
        }
        WriteAsset("scenes/Coins.json", kScene);
        EXPECT_TRUE(engine::Resources::LoadScene(scene(), "scenes/Coins"));
        return *CoinManager::Instance();
    }
    std::string Shown() { return scene().Find("CoinText")->GetComponent<engine::Text>()->GetText(); }
    // Usable for balances below 100000 only: a short form such as "123.5K" would be read as 123.
    int ShownNumber() { return std::stoi(Shown()); }
    // What a restart of the game would read.
    int SavedOnDisk() { return engine::KeyValueStore::Open(data.Path() / "prefs.db")->GetInt("PlayerCoins", -1); }
};

}  // namespace

TEST(CoinFormat, ShortFormsOfLargeBalances) {
    // Short forms start at 100000 and keep one decimal, dropping a zero: 100049 gives 100.0 and so
    // "100K". The unit is picked before rounding, which is why 999999 becomes "1000K" and not
    // "1M".
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {-5, "-5"},          {99999, "99999"},     {100000, "100K"},
        {123456, "123.5K"}, {100049, "100K"},    {999999, "1000K"},    {1000000, "1M"},
        {1500000, "1.5M"},  {1000000000, "1B"},  {INT_MAX, "2.1B"},
    };
    for (auto [coins, text] : cases) EXPECT_EQ(CoinManager::FormatCoinValue(coins), text) << coins;
}

TEST_F(CoinManagerTest, LoadsTheSavedBalanceAnnouncesAndShowsIt) {
    std::vector<int> announced;
    // Subscribed before the load, since the balance is announced while the manager starts.
    auto sub = CoinManager::OnCoinsChanged.SubscribeScoped([&](int coins) { announced.push_back(coins); });
    CoinManager& coins = Start(250);
    EXPECT_EQ(coins.CurrentCoins(), 250);
    EXPECT_EQ(Shown(), "250");
    EXPECT_EQ(announced, std::vector<int>{250});
}

TEST_F(CoinManagerTest, RefusedAmountsChangeNothingAndSpendingFollowsItsRules) {
    CoinManager& coins = Start();
    int events = 0;
    auto sub = CoinManager::OnCoinsChanged.SubscribeScoped([&](int) { ++events; });
    EXPECT_EQ(coins.AddCoins(0), 0);
    EXPECT_EQ(coins.AddCoins(-5), 0);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(engine::Prefs().HasKey("PlayerCoins")) << "nothing saved";

    coins.AddCoins(100);
    events = 0;
    struct Case { int amount; bool spent; int balance; int events; };
    // The cases share one balance, so their order matters: 100 survives two refusals and a spend
    // of 0, then 100 - 40 = 60 and 60 - 60 = 0. Spending 0 succeeds and still fires the event.
    const Case cases[] = {{-1, false, 100, 0}, {101, false, 100, 0}, {0, true, 100, 1}, {40, true, 60, 1}, {60, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        events = 0;
        EXPECT_EQ(coins.ReduceCoins(c.amount), c.spent);
        EXPECT_EQ(coins.CurrentCoins(), c.balance);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(SavedOnDisk(), c.balance);
        // After a refusal the text may still be counting up to 100, so it is compared after
        // accepted spends only.
        if (c.spent) {
            EXPECT_EQ(Shown(), std::to_string(c.balance)) << "spending shows the balance at once";
        }
    }
}

TEST_F(CoinManagerTest, GainsAreSavedAtOnceAndCountUpOverScaledTime) {
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        CoinManager& coins = Start(0);
        engine::Time::SetTimeScale(timeScale);
        std::vector<int> announced;
        auto sub = CoinManager::OnCoinsChanged.SubscribeScoped([&](int c) { announced.push_back(c); });

        EXPECT_EQ(coins.AddCoins(1000), 1000);
        EXPECT_EQ(announced, std::vector<int>{1000});
        EXPECT_EQ(SavedOnDisk(), 1000);
        // Frames until a point of the count-up, in seconds of game time.
        int stepped = 0;
        auto stepTo = [&](double gameSeconds) {
            // Converts game time to frames of 1/64 s. At scale 0.5, 0.6 s needs 0.6 / 0.5 * 64 =
            // 76.8, cut to 76 frames; at scale 1 it needs 38.
            const int frames = static_cast<int>(gameSeconds / timeScale * 64);
            // Targets are measured from the start of the count-up, so only the frames not yet run
            // are stepped.
            Frames(frames - stepped);
            stepped = frames;
        };
        stepTo(0.6);
        EXPECT_NEAR(ShownNumber(), 500, 30);
        stepTo(1.1);
        // An even count would show about 917 after 1.1 of 1.2 seconds. More than 950 means that
        // the count slows towards its end.
        EXPECT_GT(ShownNumber(), 950);
        EXPECT_LT(ShownNumber(), 1000);
        // The extra frame makes up for the cut to whole frames, so the full 1.2 seconds have
        // passed.
        stepTo(1.2 + 1.0 / 64);
        EXPECT_EQ(Shown(), "1000");

        // The second pass loads the same scene again. The old manager, the old text with its
        // canvas and the saved balance must go first, or the lookups could find them.
        engine::Scene::DestroyImmediate(&coins.GetGameObject());
        engine::Scene::DestroyImmediate(&scene().Find("CoinText")->GetTransform().Parent()->GetGameObject());
        engine::Prefs().DeleteAll();
    }
}

TEST_F(CoinManagerTest, SpendingStopsACountUpAndTheNextGainCountsOnFromTheDisplay) {
    CoinManager& coins = Start(0);
    coins.AddCoins(1000);
    // 19 frames are about 0.3 s, so the spend lands in the middle of the count-up.
    Frames(19);
    coins.ReduceCoins(600);
    EXPECT_EQ(Shown(), "400");
    // Two seconds, longer than a whole count-up, so one left running would have reached its end.
    Frames(128);
    EXPECT_EQ(Shown(), "400") << "the earlier count-up must not finish on 1000";

    coins.AddCoins(1000);
    Frames(38);
    const int midway = ShownNumber();
    EXPECT_GT(midway, 400);
    coins.AddCoins(100);
    // Follows the smallest number shown. A count that began again from 400 would take it below
    // midway.
    int lowest = INT_MAX;
    SecondsUntil([&] {
        lowest = std::min(lowest, ShownNumber());
        // The final balance is 400 + 1000 + 100.
        return Shown() == "1500";
    });
    EXPECT_GE(lowest, midway) << "a second gain goes on from the number shown";
}

TEST_F(CoinManagerTest, TheBalanceStopsAtTheLargestInt) {
    CoinManager& coins = Start(INT_MAX - 10);
    // Only 10 fit below the limit, so the other 90 are dropped instead of overflowing to a
    // negative balance.
    EXPECT_EQ(coins.AddCoins(100), INT_MAX);
    EXPECT_EQ(SavedOnDisk(), INT_MAX);
    EXPECT_TRUE(coins.HasEnoughCoins(INT_MAX));
    EXPECT_EQ(coins.AddCoins(1), INT_MAX);
}

TEST_F(CoinManagerTest, WithoutATextTheBalanceStillChangesAndEachUpdateWarns) {
    DebugLogCapture log;
    // No scene was loaded, so the manager is created on demand and has no text assigned.
    CoinManager& coins = *CoinManager::Instance();
    const std::string warning =
        "[CoinManager] coinDisplayText 为 null，无法更新金币显示！请在 Inspector 中设置 coinDisplayText 引用。";
    EXPECT_TRUE(log.Has(engine::LogKind::Warning, warning));
    EXPECT_TRUE(coins.ReduceCoins(0));
    EXPECT_EQ(coins.AddCoins(7), 7);
    EXPECT_EQ(SavedOnDisk(), 7);
}

TEST_F(CoinManagerTest, OnlyTheRegisteredManagerDropsTheListenersWhenDestroyed) {
    CoinManager& coins = Start(0);
    int events = 0;
    auto sub = CoinManager::OnCoinsChanged.SubscribeScoped([&](int) { ++events; });
    scene().CreateGameObject("Duplicate").AddComponent<CoinManager>();
    Frames(1);  // the duplicate removes itself
    coins.AddCoins(5);
    // The event still arrives after the duplicate is gone, so its destruction left the shared
    // listener list alone.
    EXPECT_EQ(events, 1);

    engine::Scene::DestroyImmediate(&coins.GetGameObject());
    // The list is static. It is emptied with the registered manager even though sub is still in
    // scope.
    EXPECT_EQ(CoinManager::OnCoinsChanged.Count(), 0u);
}

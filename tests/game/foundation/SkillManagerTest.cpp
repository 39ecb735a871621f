/*
 * Checks the skill manager against a running hero scene: the first-run gift, coin purchases, the
 * timed run of a skill, and the hold on invincibility that it shares with victory and revive. The
 * fixture turns the manager's static events into strings, so a test can compare what was raised
 * and in what order. Tests that need a hero spawn it before calling Skills(), then clear the
 * events of the start-up before the part they measure. Time passes only when a test steps the
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../characters/HeroWorld.h"
#include "engine/storage/Prefs.h"
#include "flow/CameraManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/SkillManager.h"

using namespace herotest;
using Tarrowin::Managers::CameraManager;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::LevelManager;

namespace {

// The hero in a level with the coin and skill managers and the camera rig, recording the
// skill manager's events in the order they come.
struct SkillWorld : ::testing::Test {
    HeroWorld world;
    testsupport::LogCapture log;
    std::vector<std::string> events;
    // Holds the scoped subscriptions for the length of a test. As the last member it is destroyed
    // first, before the vector its callbacks write to.
    std::vector<engine::Subscription> subs;

    void TearDown() override { MySDKManager::UnregisterErrorListener(); }

    void Listen() {
        subs.push_back(SkillManager::OnSkillDataChanged.SubscribeScoped([this] { events.push_back("data"); }));
        // The duration is cut to whole seconds, so 20.0 is recorded as "speed 20".
        subs.push_back(SkillManager::OnSpeedSkillStarted.SubscribeScoped(
            [this](float d) { events.push_back("speed " + std::to_string(int(d))); }));
        subs.push_back(SkillManager::OnSpeedSkillEnded.SubscribeScoped([this] { events.push_back("speed end"); }));
        subs.push_back(SkillManager::OnStrengthSkillStarted.SubscribeScoped(
            [this](float d) { events.push_back("strength " + std::to_string(int(d))); }));
        subs.push_back(SkillManager::OnStrengthSkillEnded.SubscribeScoped([this] { events.push_back("strength end"); }));
    }
    // The order matters: the coins are stored before the CoinManager exists to read them, and
    // Listen runs before the SkillManager is added so that its start-up "data" event is caught.
    // Call it once in a test, as a second call would subscribe again and record each event twice.
    SkillManager& Skills(int coins = 0) {
        engine::Prefs().SetInt("PlayerCoins", coins);
        world.Scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        Listen();
        auto& skills = world.Scene().CreateGameObject("SkillManager").AddComponent<SkillManager>();
        world.Step();
        return skills;
    }
    CameraManager& Camera() {
        auto& manager = world.Scene().Find("Main Camera")->AddComponent<CameraManager>();
        world.Step();
        return manager;
    }
    // Needs a spawned hero that has a child of this name, since the result of Find is used without
    // a check.
    bool EffectOn(const char* name) {
        return world.Player().GetGameObject().GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }
    // The fallback of -1 tells a key that was not written from a stored 0.
    int Saved(const char* key) { return engine::Prefs().GetInt(key, -1); }
};

}  // namespace

TEST_F(SkillWorld, TheFirstStartGivesOneOfEachOnceAndCountsNeverGoBelowZero) {
    SkillManager& skills = Skills();
    EXPECT_EQ(events, std::vector<std::string>{"data"});
    EXPECT_EQ(Saved("Skill_Speed_Count"), 1);
    EXPECT_EQ(Saved("Skill_Strength_Count"), 1);
    EXPECT_EQ(Saved("Skill_Initialized"), 1);

    skills.SetStrengthSkillCount(3);
    // 3 - 5 would be -2; the count stops at 0.
    skills.AddStrengthSkillCount(-5);
    EXPECT_EQ(skills.GetStrengthSkillCount(), 0);
    events.clear();
    skills.AddSpeedSkillCount(0);
    EXPECT_TRUE(events.empty()) << "a delta of 0 writes nothing";

    // A later start (the manager made again) finds the flag and gives nothing.
    engine::Destroy(&skills.GetGameObject());
    world.Step();
    world.Scene().CreateGameObject("SkillManager").AddComponent<SkillManager>();
    // Strength is the telling value: it was brought down to 0 above, so a second gift would make
    // it nonzero.
    EXPECT_EQ(Saved("Skill_Strength_Count"), 0);
    EXPECT_EQ(Saved("Skill_Speed_Count"), 1);
}

TEST_F(SkillWorld, CoinsBuyASpeedSkillAndAShortageTakesNothing) {
    SkillManager& skills = Skills(250);
    // One purchase costs 200 and gives two skills: 250 - 200 leaves 50 coins, and 1 + 2 makes 3
    // skills.
    EXPECT_TRUE(skills.TryPurchaseSpeedSkillWithCoins());
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), 50);
    EXPECT_EQ(skills.GetSpeedSkillCount(), 3) << "the first-run one and two bought";

    // 50 coins do not reach the price of 300. The refusal logs both numbers and leaves the coins,
    // the count and the saved balance as they were.
    EXPECT_FALSE(skills.TryPurchaseStrengthSkillWithCoins());
    EXPECT_TRUE(log.Has("[SkillManager] 金币不足，需要 300，当前 50"));
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), 50);
    EXPECT_EQ(skills.GetStrengthSkillCount(), 1);
    EXPECT_EQ(Saved("PlayerCoins"), 50);
}

TEST_F(SkillWorld, TheSpeedSkillSpeedsTheHeroWidensTheCameraAndEndsAfterItsTime) {
    world.SpawnHero({0, 0, 0});
    CameraManager& camera = Camera();
    SkillManager& skills = Skills();
    events.clear();

    ASSERT_TRUE(skills.TryActivateSpeedSkill());
    EXPECT_EQ(events, (std::vector<std::string>{"data", "data", "speed 20"})) << "consumed, started, announced";
    EXPECT_EQ(skills.GetSpeedSkillCount(), 0);
    EXPECT_TRUE(skills.IsSpeedSkillActive());
    EXPECT_TRUE(EffectOn("SpeedSkillEffect"));
    EXPECT_FALSE(skills.TryActivateSpeedSkill()) << "a running skill cannot start again";
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera.CameraComponent()->OrthographicSize(), 5.8f);

    // At 0.2 time scale the 20 s last five times as long in real time; here at 1 they end at 20.
    world.StepSeconds(19.0);
    // 0.5 + 19.0 puts the skill at 19.5 s, still running; the 0.6 s below takes it to 20.1 s, past
    // its end.
    EXPECT_TRUE(skills.IsSpeedSkillActive());
    events.clear();
    world.StepSeconds(0.6);
    EXPECT_FALSE(skills.IsSpeedSkillActive());
    EXPECT_EQ(events, (std::vector<std::string>{"data", "speed end"}));
    EXPECT_FALSE(EffectOn("SpeedSkillEffect"));
    world.StepSeconds(0.5);
    // The camera needs time to ease back, so the size is read half a second after the end, as it
    // was after the start.
    EXPECT_FLOAT_EQ(camera.CameraComponent()->OrthographicSize(), 5.0f);

    events.clear();
    EXPECT_FALSE(skills.TryActivateSpeedSkill()) << "none left";
    EXPECT_TRUE(events.empty());
}

TEST_F(SkillWorld, ALevelChangeClearsBothSkillsSpeedFirst) {
    world.SpawnHero({0, 0, 0});
    SkillManager& skills = Skills();
    ASSERT_TRUE(skills.TryActivateSpeedSkill());
    ASSERT_TRUE(skills.TryActivateStrengthSkill());
    EXPECT_TRUE(world.Player().IsInvincible());
    events.clear();

    // Raised by hand. Both skills end inside this call, with no step in between, and each ending
    // gives "data" before its own end event.
    LevelManager::OnLevelChanged(1);
    EXPECT_EQ(events, (std::vector<std::string>{"data", "speed end", "data", "strength end"}));
    EXPECT_FALSE(world.Player().IsInvincible());
    EXPECT_FALSE(EffectOn("StrengthSkillEffect"));

    // Death and the close-up clear them too.
    skills.AddStrengthSkillCount(2);
    // The first strength skill is already spent, so the count is 2 here: one for this activation
    // and one for the close-up below.
    ASSERT_TRUE(skills.TryActivateStrengthSkill());
    Hero::OnHeroDeath();
    EXPECT_FALSE(skills.IsStrengthSkillActive());
    ASSERT_TRUE(skills.TryActivateStrengthSkill());
    CameraManager::OnVictoryCloseupStateChanged(true);
    EXPECT_FALSE(skills.IsStrengthSkillActive());
}

// Invincibility has three holders; the end of one leaves the others' hold in place.
TEST_F(SkillWorld, AVictoryKeepsTheHeroInvincibleWhenItClearsARunningStrengthSkill) {
    world.SpawnHero({0, 0, 0});
    world.Scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
    SkillManager& skills = Skills();
    world.Step();
    ASSERT_TRUE(skills.TryActivateStrengthSkill());

    GameStateManager::TryGet()->TriggerVictory();
    EXPECT_FALSE(skills.IsStrengthSkillActive()) << "victory clears the skills";
    EXPECT_TRUE(world.Player().IsInvincible()) << "but not the victory's own invincibility";
    // The hold is checked by its effect as well as its flag: an attack must not put the hero in
    // the hit state.
    world.Player().OnAttackedByEnemy();
    EXPECT_FALSE(world.Player().IsHit());
}

TEST_F(SkillWorld, TheReviveGraceEndingLeavesAStrengthSkillStartedDuringItRunning) {
    world.SpawnHero({0, 0, 0});
    world.Scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
    SkillManager& skills = Skills();
    world.Step();
    GameStateManager::TryGet()->OnVerticalModeReviveSuccess();
    EXPECT_TRUE(world.Player().IsInvincible());
    // The revive grace shows the same effect object as the strength skill, so the end of the grace
    // must not switch it off while the skill still needs it.
    EXPECT_TRUE(EffectOn("StrengthSkillEffect"));

    world.StepSeconds(1.0);
    ASSERT_TRUE(skills.TryActivateStrengthSkill());
    // 1.0 + 2.5 is 3.5 s after the revive but only 2.5 s into the skill, so the skill is the one
    // holder left.
    world.StepSeconds(2.5);  // the 3 s grace is over
    EXPECT_TRUE(world.Player().IsInvincible());
    EXPECT_TRUE(EffectOn("StrengthSkillEffect"));

    world.Player().ResetHeroState();  // a reset leaves the skill's hold to the skill manager
    EXPECT_TRUE(world.Player().IsInvincible());
    EXPECT_TRUE(EffectOn("StrengthSkillEffect"));

    world.StepSeconds(13.0);
    // The skill started 2.5 + 13.0 = 15.5 s ago and is over. With the grace gone as well, no hold
    // remains and the effect goes off.
    EXPECT_FALSE(skills.IsStrengthSkillActive());
    EXPECT_FALSE(world.Player().IsInvincible());
    EXPECT_FALSE(EffectOn("StrengthSkillEffect"));
}

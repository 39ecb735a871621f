/*
 * Runs the climbing mode in a small game world and checks its tables, the difficulty choice, the
 * segment pool, the streaming of segments, the height records, the intro and the rising hazard.
 * Every test builds a ClimbWorld; those about play start the mode through its manager, place the
 * hero at a height and let frames run, because the manager and the hazard act on the hero's
 * position as time passes. Manager, hero and hazard are single instances, so one world has to end
 * before the next begins. Many expected values lie on or just beside a limit, to pin whether it is
 * inclusive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../characters/HeroWorld.h"
#include "blocks/VerticalDeadZoneMovement.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Random.h"
#include "flow/CameraManager.h"
#include "flow/LevelSegment.h"
#include "flow/LevelSegmentPool.h"
#include "flow/VerticalLevelConfig.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalRewardConfig.h"
#include "foundation/SkillManager.h"
#include "support/LogCapture.h"

namespace herotest {
namespace {

using Tarrowin::Blocks::VerticalDeadZoneMovement;
using Tarrowin::Managers::DifficultyLevel;
using Tarrowin::Managers::DifficultyPhase;
using Tarrowin::Managers::LevelSegment;
using Tarrowin::Managers::LevelSegmentInfo;
using Tarrowin::Managers::LevelSegmentPool;
using Tarrowin::Managers::VerticalLevelConfig;
using Tarrowin::Managers::VerticalLevelManager;
using Tarrowin::Managers::VerticalRewardConfig;

// Builds a config entry from one of the game's own templates. Call it only once a ClimbWorld
// exists, because the world brings the types that the template content needs.
LevelSegmentInfo Segment(const std::string& name) {
    const std::string path = "templates/climb/" + name;
    return {name, engine::AssetRef<engine::Template>(path, engine::Resources::Load<engine::Template>(path))};
}

// Takes the config by value and moves it into shared ownership, so a test can change or drop its
// own copy while the manager holds this one.
engine::AssetRef<VerticalLevelConfig> Config(VerticalLevelConfig config) {
    return engine::AssetRef<VerticalLevelConfig>("test config", std::make_shared<VerticalLevelConfig>(std::move(config)));
}

// The climbing manager in a running game with the game's own content.
struct ClimbWorld : HeroWorld {
    ClimbWorld() {
        // Fixes the random sequence before anything is drawn, so a failing run can be repeated
        // with the same segments.
        engine::Random::InitState(7);
        manager = &Scene().CreateGameObject("VerticalLevelManager").AddComponent<VerticalLevelManager>();
        manager->SetLevelConfig(engine::AssetRef<VerticalLevelConfig>(
            "configs/VerticalLevelConfig", engine::Resources::Load<VerticalLevelConfig>("configs/VerticalLevelConfig")));
        manager->SetInitialSegmentPrefab(engine::AssetRef<engine::Template>(
            "templates/climb/InitialSegment", engine::Resources::Load<engine::Template>("templates/climb/InitialSegment")));
        // With the intro on, control is blocked and the hazard stands still for some seconds, so
        // tests of play leave it off. The intro tests switch it back on before they start the
        // mode.
        manager->SetEnableIntroSequence(false);
    }
    // Needs a started mode: the hero comes with the initial segment, and the pointer is
    // dereferenced without a check.
    Hero& ClimbingHero() { return *manager->ActiveHero(); }
    // Moves the hero straight to a height, then lets 0.2 s of frames pass so that the manager's
    // checks run with the new position. Heights in between are skipped.
    void HeroAt(float y) {
        ClimbingHero().GetTransform().SetPosition({0.0f, y, 0.0f});
        StepSeconds(0.2);
    }
    VerticalLevelManager* manager = nullptr;
};

TEST(VerticalLevelConfig, PhasesByHeightAndTheRewardTable) {
    ClimbWorld world;  // the game's types, for the content
    VerticalLevelConfig config;
    EXPECT_EQ(config.GetPhaseAtHeight(10).phaseName, "Default") << "no phases: the fallback";
    EXPECT_EQ(config.GetPhaseAtHeight(10).easyWeight, 60);
    EXPECT_EQ(config.GetPhaseAtHeight(10).hardWeight, 10);
    config.InitializeDefaultPhases();
    ASSERT_EQ(config.difficultyPhases.size(), 5u);
    // A phase begins at its start height inclusive: 49.9 is still in the first phase and 50
    // already in the second, and 299 and 300 part in the same way. The last phase has no upper
    // end, so 5000 lands in it.
    const std::pair<float, const char*> cases[] = {{0, "新手期"},   {49.9f, "新手期"}, {50, "适应期"},
                                                   {299, "挑战期"}, {300, "困难期"},   {5000, "极限期"}};
    for (auto [height, name] : cases) EXPECT_EQ(config.GetPhaseAtHeight(height).phaseName, name) << height;
    EXPECT_EQ(config.GetPhaseAtHeight(500).hardWeight, 55);
    // The fields are the name, the start height and then the weights for easy, medium and hard.
    config.difficultyPhases = {{"Late", 100, 1, 2, 3}, {"Later", 200, 3, 2, 1}};
    EXPECT_EQ(config.GetPhaseAtHeight(20).phaseName, "Late") << "below every start: the first phase, not the fallback";
    config.InitializeDefaultPhases();
    EXPECT_EQ(config.difficultyPhases.size(), 2u) << "a listed table is kept";

    const VerticalRewardConfig rewards;
    // The two ends fit steps of 500 m and 200 coins: 500 + 19 x 500 = 10000 and 400 + 19 x 200 =
    // 4200. The rows between them are not checked here.
    ASSERT_EQ(rewards.Count(), 20);
    EXPECT_EQ(rewards.GetReward(0)->requiredTotalHeight, 500);
    EXPECT_EQ(rewards.GetReward(0)->coinAmount, 400);
    EXPECT_EQ(rewards.GetReward(19)->requiredTotalHeight, 10000);
    EXPECT_EQ(rewards.GetReward(19)->coinAmount, 4200);
    EXPECT_FALSE(rewards.GetReward(20));
    EXPECT_FALSE(rewards.GetReward(-1));
    // A height has to match a row exactly: 750 is past the first row's 500 and still gives -1, not
    // the nearest row below.
    EXPECT_EQ(rewards.GetIndexByRequiredHeight(750), -1);
    EXPECT_EQ(rewards.GetIndexByRequiredHeight(500), 0);
    const auto table = engine::Resources::Load<VerticalRewardConfig>("configs/VerticalRewardConfig");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 20);
    const auto content = engine::Resources::Load<VerticalLevelConfig>("configs/VerticalLevelConfig");
    ASSERT_TRUE(content);
    EXPECT_GE(content->TotalSegmentCount(), 12);
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard}) {
        EXPECT_GE(content->SegmentsOf(level).size(), 3u);
        for (const auto& entry : content->SegmentsOf(level)) EXPECT_TRUE(entry.IsValid()) << entry.segmentName;
    }
}

// The choice rule: weights decide, the run limits force an easy segment, and a pool without
// medium or hard segments never yields them.
TEST(VerticalLevelManagerRules, TheDifficultyChoiceFollowsWeightsAndRunLimits) {
    ClimbWorld world;
    const auto E = DifficultyLevel::Easy, M = DifficultyLevel::Medium, H = DifficultyLevel::Hard;
    // Each row leaves one possible result per draw, so the random choice can be written out as a
    // sequence; even in the 50 to 50 row both outcomes fall back to easy. In the first row hard
    // wins the draw, but after two in a row the limit forces an easy one, which also resets the
    // count: H H E, then H H E again.
    const struct {
        const char* what;
        DifficultyPhase phase;
        bool medium, hard;
        std::vector<DifficultyLevel> expected;
    } cases[] = {
        {"all hard: two, then easy", {"p", 0, 0, 0, 100}, true, true, {H, H, E, H, H, E}},
        {"all medium: four, then easy", {"p", 0, 0, 100, 0}, true, true, {M, M, M, M, E, M}},
        {"zero weights", {"p", 0, 0, 0, 0}, true, true, {E, E, E}},
        {"no hard segments: medium instead", {"p", 0, 0, 0, 100}, true, false, {M, M, M, M, E}},
        {"neither: easy", {"p", 0, 0, 50, 50}, false, false, {E, E, E, E, E, E}},
    };
    for (const auto& c : cases) {
        VerticalLevelConfig config;
        config.easySegments = {Segment("Easy4")};
        // A list left empty takes that difficulty out of the choice. With all the weight on hard
        // and no hard segments, the choice turns to medium and then obeys medium's limit of four.
        if (c.medium) config.mediumSegments = {Segment("Medium3")};
        if (c.hard) config.hardSegments = {Segment("Hard3")};
        config.difficultyPhases = {c.phase};
        world.manager->SetLevelConfig(Config(config));
        std::vector<DifficultyLevel> drawn;
        for (std::size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(world.manager->ChooseDifficulty(10.0f));
        EXPECT_EQ(drawn, c.expected) << c.what;
        // An easy draw ends the runs before the next case.
        VerticalLevelConfig easy;
        easy.difficultyPhases = {{"e", 0, 100, 0, 0}};
        world.manager->SetLevelConfig(Config(easy));
        world.manager->ChooseDifficulty(0.0f);
    }
    world.manager->SetLevelConfig({});
    EXPECT_EQ(world.manager->ChooseDifficulty(10.0f), E) << "without a configuration";
}

// Follows eleven easy segments through the pool: three from the preload and eight made on demand.
// The pool keeps ten idle ones, so returning all eleven passes the limit by exactly one.
TEST(LevelSegmentPool, PreloadsThreeQueuesFirstInFirstOutAndKeepsAtMostTen) {
    ClimbWorld world;
    testsupport::LogCapture log;
    auto& pool = world.Scene().CreateGameObject("LevelSegmentPool").AddComponent<LevelSegmentPool>();
    // A null config leaves the pool uninitialised but usable: the next request logs and returns
    // null, and a later Initialize with a real config works on the same object.
    pool.Initialize(nullptr);
    EXPECT_TRUE(log.HasError("[LevelSegmentPool] 配置为空，无法初始化对象池"));
    EXPECT_EQ(pool.GetSegment(DifficultyLevel::Easy), nullptr);
    EXPECT_TRUE(log.Has("[LevelSegmentPool] 未初始化的难度等级: Easy"));

    VerticalLevelConfig config;
    config.easySegments = {Segment("Easy1"), Segment("Easy4")};
    config.hardSegments = {Segment("Hard3")};
    pool.Initialize(&config);
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Easy), 3);
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Medium), 0) << "no templates, nothing made";
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Hard), 3);
    EXPECT_EQ(pool.LastSelectedIndex(DifficultyLevel::Easy), -1) << "the preload does not follow the repeat rule";

    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool.GetSegment(DifficultyLevel::Easy));
    for (auto* segment : taken) ASSERT_NE(segment, nullptr);
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Easy), 0);
    // New ones, made past the preload, never repeat the template made just before.
    std::vector<std::string> names;
    // The idle queue is empty now, so each request has to make a new object. With two templates
    // and no repeats the names must alternate strictly, whichever comes first.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* fresh = pool.GetSegment(DifficultyLevel::Easy);
        ASSERT_NE(fresh, nullptr);
        names.push_back(fresh->Name());
        taken.push_back(fresh);
    }
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << "two templates alternate";
    EXPECT_EQ(pool.GetSegment(DifficultyLevel::Medium), nullptr) << "an empty list gives none";
    engine::GameObject* hard = pool.GetSegment(DifficultyLevel::Hard);
    ASSERT_NE(hard, nullptr);
    EXPECT_TRUE(hard->GetComponent<LevelSegment>());

    // A tracking reference is needed because the raw pointer in the list stays non-null after its
    // object is gone. The last segment taken is also the last returned, so it is the one that
    // finds the queue full.
    const engine::Ref<engine::GameObject> eleventh(taken.back());
    for (auto* segment : taken) pool.ReturnSegment(segment);
    world.Step();
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Easy), 10);
    EXPECT_FALSE(eleventh) << "the eleventh is destroyed";
    EXPECT_EQ(pool.GetSegment(DifficultyLevel::Easy), taken[0]) << "first in, first out";
    EXPECT_EQ(pool.GetSegment(DifficultyLevel::Easy), taken[1]);
    pool.ClearPool();
    world.Step();
    EXPECT_EQ(pool.IdleCount(DifficultyLevel::Easy), 0);
}

TEST(VerticalLevelManagerRules, StartingBuildsTheStackAndStoppingClearsIt) {
    {
        // One world at a time: the manager is a singleton, and a second one would be dropped.
        ClimbWorld world;
        testsupport::LogCapture log;
        world.manager->SetLevelConfig({});
        world.manager->StartVerticalMode();
        EXPECT_TRUE(log.HasError("[VerticalLevelManager] 缺少垂直关卡配置文件！"));
        EXPECT_FALSE(world.manager->IsVerticalModeActive());
    }

    ClimbWorld climb;
    climb.manager->StartVerticalMode();
    ASSERT_TRUE(climb.manager->IsVerticalModeActive());
    engine::Transform* container = climb.manager->SegmentContainer();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetGameObject().Name(), "VerticalLevelSegments");
    EXPECT_TRUE(container->Find("LevelSegmentPool"));
    ASSERT_TRUE(climb.manager->InitialSegment());
    EXPECT_EQ(climb.manager->InitialSegment()->Name(), "InitialSegment_WithHero");
    ASSERT_TRUE(climb.manager->ActiveHero()) << "the hero of the initial segment";
    EXPECT_TRUE(VerticalDeadZoneMovement::Instance());
    // Two segments stacked on the initial one, each joined at the top of the one below.
    ASSERT_EQ(climb.manager->ActiveSegments().size(), 2u);
    // The initial segment ends at 20 m and these two are 20 m tall: the first spans 20 to 40, the
    // second 40 to 60, and the next one would begin at 60.
    EXPECT_FLOAT_EQ(climb.manager->ActiveSegments()[0]->BottomPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(climb.manager->ActiveSegments()[1]->BottomPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(climb.manager->NextGenerateHeight(), 60.0f);

    climb.manager->StopVerticalMode();
    // A frame passes before the lookups, so that the removals asked for by the stop have been
    // carried out.
    climb.Step();
    EXPECT_FALSE(climb.manager->IsVerticalModeActive());
    EXPECT_FALSE(climb.Scene().Find("VerticalLevelSegments"));
    EXPECT_FALSE(Hero::Instance()) << "the hero went with the initial segment";
    EXPECT_FALSE(VerticalDeadZoneMovement::Instance());
}

// Streaming: one segment per check once the top is within 25 m, segments more than 35 m below
// go back (never while the height is 0), and the hero speeds up 5 % per 100 m up to 1.5.
TEST(VerticalLevelManagerRules, SegmentsStreamAheadRecycleBelowAndTheHeroSpeedsUp) {
    ClimbWorld world;
    world.manager->StartVerticalMode();
    ASSERT_TRUE(world.manager->ActiveHero());
    // The top stands at 60 m after the start. 34.9 + 25 = 59.9 falls short, while 35 + 25 = 60
    // counts as reached, so the limit is inclusive.
    world.HeroAt(34.9f);
    EXPECT_EQ(world.manager->ActiveSegments().size(), 2u) << "60 m is beyond 34.9 + 25";
    world.HeroAt(35.0f);
    EXPECT_EQ(world.manager->ActiveSegments().size(), 3u) << "60 m is within reach";
    EXPECT_FLOAT_EQ(world.manager->NextGenerateHeight(), 80.0f);
    // The same height again must add nothing, because the top is now at 80 m and the reach still
    // ends at 60.
    world.HeroAt(35.0f);
    EXPECT_EQ(world.manager->ActiveSegments().size(), 3u);

    // The lowest pooled segment stands at 20: it stays at exactly 35 m below, goes once lower.
    world.HeroAt(55.0f);
    // The list runs from the lowest segment up, so front() is the next to go. 55 - 35 = 20 does
    // not pass its position of 20, but 55.01 - 35 = 20.01 does.
    EXPECT_FLOAT_EQ(world.manager->ActiveSegments().front()->GetTransform().Position().y, 20.0f);
    world.HeroAt(55.01f);
    EXPECT_FLOAT_EQ(world.manager->ActiveSegments().front()->GetTransform().Position().y, 40.0f);

    // The factor is 1 + 0.05 x height / 100, held between 1 and 1.5: 500 m gives 1.25, 1000 m just
    // reaches the cap and 4000 m stays on it.
    const std::pair<float, float> speeds[] = {{-5, 1.0f}, {0, 1.0f}, {100, 1.05f}, {500, 1.25f}, {1000, 1.5f}, {4000, 1.5f}};
    for (auto [height, factor] : speeds) EXPECT_FLOAT_EQ(VerticalLevelManager::SpeedMultiplierAtHeight(height), factor) << height;
    world.HeroAt(200.0f);
    EXPECT_FLOAT_EQ(world.ClimbingHero().EffectiveSpeedMultiplier(), 1.1f);
    // A running speed skill is kept: the climb's factor multiplies it, and its end leaves the climb's.
    world.ClimbingHero().SetExternalSpeedMultiplier(1.5f);
    world.HeroAt(200.0f);
    EXPECT_FLOAT_EQ(world.ClimbingHero().EffectiveSpeedMultiplier(), 1.5f * 1.1f);
    world.ClimbingHero().SetExternalSpeedMultiplier(1.0f);
    // No frame runs after the setter, so the effective value has to be right as soon as the
    // skill's factor changes.
    EXPECT_FLOAT_EQ(world.ClimbingHero().EffectiveSpeedMultiplier(), 1.1f);
}

TEST(VerticalLevelManagerRules, NothingIsRecycledWhileTheHeightIsZeroOrBelow) {
    ClimbWorld world;
    world.manager->StartVerticalMode();
    // The reach from here ends far below the next segment at 60 m, so nothing is added either, and
    // a count of two means that both starting segments were kept.
    world.HeroAt(-100.0f);
    EXPECT_EQ(world.manager->ActiveSegments().size(), 2u);
}

TEST(VerticalLevelManagerRecords, CommitsKeepTheBestAndAddToTheTotal) {
    ClimbWorld world;
    std::vector<int> bests, totals;
    // The subscriptions are declared after the vectors they write to, so they end first and no
    // callback can reach a vector that is gone. The events themselves are static and outlive the
    // test.
    auto a = VerticalLevelManager::OnBestHeightRecordUpdated.SubscribeScoped([&](int h) { bests.push_back(h); });
    auto b = VerticalLevelManager::OnTotalHeightRecordUpdated.SubscribeScoped([&](int h) { totals.push_back(h); });
    // The rows build on each other, so their order matters. A negative run counts as 0 and adds
    // nothing; an equal 120 raises the total to 240 without being a new best; the last run beats
    // the best by 1 and brings the total to 320 + 121 = 441.
    const struct {
        int height, current, best, total;
        bool newBest;
    } runs[] = {{120, 120, 120, 120, true},
                {-5, 0, 120, 120, false},
                {120, 120, 120, 240, false},
                {80, 80, 120, 320, false},
                {121, 121, 121, 441, true}};
    for (const auto& run : runs) {
        const auto snapshot = VerticalLevelManager::CommitRunHeightRecords(run.height);
        EXPECT_EQ(snapshot.CurrentHeight, run.current) << run.height;
        EXPECT_EQ(snapshot.BestHeight, run.best) << run.height;
        EXPECT_EQ(snapshot.TotalHeight, run.total) << run.height;
        EXPECT_EQ(snapshot.IsNewBest, run.newBest) << run.height;
    }
    // Each event fires only when its value changes: five commits give two best heights and four
    // totals, and the run of -5 is silent in both.
    EXPECT_EQ(bests, (std::vector<int>{120, 121}));
    EXPECT_EQ(totals, (std::vector<int>{120, 240, 320, 441}));
    EXPECT_EQ(VerticalLevelManager::GetBestHeightRecord(), 121);
    EXPECT_EQ(engine::Prefs().GetInt(VerticalLevelManager::c_TotalHeightPrefKey), 441);
    EXPECT_EQ(VerticalLevelManager::FormatHeight(57), "57 m");
}

// The intro: the control block, the pan to the hazard, the countdown in the level name and the pan
// back, about 1 + 4 x 0.8 + 1 s; the height display and the hazard hold still meanwhile.
TEST(VerticalLevelManagerIntro, TheIntroBlocksControlForItsLengthAndFreezesTheHazard) {
    ClimbWorld world;
    // The pans need a camera manager, so it is added before the mode starts; without one the intro
    // would be shorter.
    auto& cameraManager = world.Scene().Find("Main Camera")->AddComponent<Tarrowin::Managers::CameraManager>();
    (void)cameraManager;
    world.manager->SetEnableIntroSequence(true);
    world.manager->StartVerticalMode();
    world.Step();
    EXPECT_TRUE(world.manager->IsIntroSequencePlaying());
    EXPECT_TRUE(world.gate->GetActiveBlocks().contains("VerticalIntro"));
    const float hazardY = VerticalDeadZoneMovement::Instance()->GetTransform().Position().y;
    // The whole intro takes 1 + 3.2 + 1 = 5.2 s, so this check falls just before its end and the
    // one 0.3 s later just after it.
    world.StepSeconds(5.0);
    EXPECT_TRUE(world.manager->IsIntroSequencePlaying());
    EXPECT_FLOAT_EQ(VerticalDeadZoneMovement::Instance()->GetTransform().Position().y, hazardY);
    EXPECT_EQ(world.manager->LastDisplayHeight(), -1) << "the display is frozen";
    world.StepSeconds(0.3);
    EXPECT_FALSE(world.manager->IsIntroSequencePlaying());
    EXPECT_FALSE(world.gate->GetActiveBlocks().contains("VerticalIntro"));
    EXPECT_EQ(world.manager->LastDisplayHeight(), 0);
    world.Step(5);
    EXPECT_GT(VerticalDeadZoneMovement::Instance()->GetTransform().Position().y, hazardY) << "rising once it ends";
}

TEST(VerticalLevelManagerIntro, AnEmptyCountdownHoldsTheTitleThreeSeconds) {
    ClimbWorld world;
    // The texts are emptied before the mode starts, because the intro begins with the start. With
    // nothing to count down, the title is held for a fixed time instead.
    world.manager->SetIntroCountdownTexts({});
    world.manager->SetEnableIntroSequence(true);
    world.manager->StartVerticalMode();
    // Without a camera manager there are no pans: only the title's 3 s.
    world.StepSeconds(2.9);
    EXPECT_TRUE(world.manager->IsIntroSequencePlaying());
    world.StepSeconds(0.2);
    EXPECT_FALSE(world.manager->IsIntroSequencePlaying());
}

// The hazard's rise: 2 m/s plus 0.5 per 100 m, sped up to 8 times when the hero is far ahead and
// slowed to 0.8 when it is about to catch it; the HUD warning and the close loop at a gap of 3.
TEST(VerticalDeadZoneMovement, RiseSpeedGapFactorWarningAndLoops) {
    ClimbWorld world;
    world.manager->StartVerticalMode();
    world.Step();
    VerticalDeadZoneMovement* zone = VerticalDeadZoneMovement::Instance();
    ASSERT_TRUE(zone);
    ASSERT_TRUE(zone->IsActive());
    // The speed is 2 + 0.5 x height / 100, so 1000 m gives 2 + 5 = 7. A height below 0 counts as
    // 0.
    const std::pair<int, float> bases[] = {{0, 2.0f}, {100, 2.5f}, {1000, 7.0f}, {-10, 2.0f}};
    for (auto [height, speed] : bases) EXPECT_FLOAT_EQ(zone->BaseSpeedAtHeight(height), speed) << height;
    // Between gaps of 3 and 6 the factor is 1. Above 6 it grows evenly to 8 at 12, so 9, halfway,
    // gives 1 + 7 x 0.5 = 4.5. Below 3 it falls evenly to 0.8 at 0, so 1.5 gives 0.9. Beyond 12
    // and below 0 the end values hold.
    const std::pair<float, float> factors[] = {{9, 4.5f}, {12, 8.0f},   {30, 8.0f}, {6, 1.0f}, {4.5f, 1.0f},
                                               {3, 1.0f}, {1.5f, 0.9f}, {0, 0.8f},  {-2, 0.8f}};
    for (auto [gap, factor] : factors) EXPECT_NEAR(zone->GapFactor(gap), factor, 1e-5f) << gap;

    auto* skeleton = zone->GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->AnimationName(), "idle") << "its own first loop until the gap changes state";
    // The order of the rows matters, because the loop depends on what came before: a far gap keeps
    // idle at first but gives gongji1 once the hazard has been near.
    const struct {
        float gap;
        bool warning;
        const char* loop;
    } steps[] = {{9, false, "idle"},      {4, false, "gongji2"}, {3.02f, false, "gongji2"},
                 {2.9f, true, "gongji3"}, {5, false, "gongji2"}, {7, false, "gongji1"}};
    for (const auto& step : steps) {
        // The hazard moves by at most a few centimetres a frame, so the gap at the check is the gap set.
        const float hazardY = zone->GetTransform().Position().y;
        // The extra 0.05 m makes up for movement within the frame. 3.02 + 0.05 = 3.07 can lose
        // almost 7 cm and still stay out of the warning, while 2.9 + 0.05 = 2.95 is inside it from
        // the outset.
        world.ClimbingHero().GetTransform().SetPosition({0.0f, hazardY + step.gap + 0.05f, 0.0f});
        world.Step();
        EXPECT_EQ(zone->IsWarningActive(), step.warning) << step.gap;
        EXPECT_EQ(skeleton->AnimationName(), step.loop) << step.gap;
    }
    // One frame's rise at a gap of 9 m and a height shown as h.
    const float hazardY = zone->GetTransform().Position().y;
    world.ClimbingHero().GetTransform().SetPosition({0.0f, hazardY + 9.0f, 0.0f});
    world.Step();
    // The gap of 9 m gives the factor 4.5 from the table above. The height is read after the
    // frame, and the tolerance of 2 cm absorbs the small change of gap and height within it.
    const float expected = zone->BaseSpeedAtHeight(world.manager->CurrentHeight()) * 4.5f * static_cast<float>(HeroWorld::kFrame);
    EXPECT_NEAR(zone->GetTransform().Position().y - hazardY, expected, 0.02f);
}

// The hazard kills an unprotected climber; a protected one (invincible, or under the strength
// skill) is lifted clear of it and bounced up instead.
TEST(VerticalDeadZoneMovement, AProtectedClimberIsLiftedOutOfTheHazard) {
    const struct {
        const char* what;
        bool invincible, strength, dies;
    } cases[] = {{"unprotected", false, false, true}, {"invincible", true, false, false}, {"strength skill", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new world, as a killed hero or an active skill would otherwise carry
        // over. It is destroyed at the end of the loop body, before the next one is made.
        ClimbWorld world;
        auto& skills = world.Scene().CreateGameObject("SkillManager").AddComponent<SkillManager>();
        world.manager->StartVerticalMode();
        world.Step();
        Hero& hero = world.ClimbingHero();
        if (c.invincible) hero.SetInvincible(true);
        if (c.strength) {
            skills.SetStrengthSkillCount(1);
            ASSERT_TRUE(skills.TryActivateStrengthSkill());
        }
        VerticalDeadZoneMovement* zone = VerticalDeadZoneMovement::Instance();
        const float top = zone->GetTransform().Position().y + 0.5f;  // the kill volume's top
        // 1 m below the top puts the hero inside the volume at once, without waiting for the
        // hazard to rise. Three frames give the contact time to be noticed and acted on.
        hero.GetTransform().SetPosition({0.0f, top - 1.0f, 0.0f});
        world.Step(3);
        EXPECT_EQ(hero.IsHit(), c.dies);
        // The top was measured before the three frames and the hazard rises, so this is a lower
        // bound; the 1 mm absorbs rounding.
        if (!c.dies) { EXPECT_GE(hero.GetTransform().Position().y, top + 0.5f - 1e-3f) << "lifted above the volume"; }
    }
}

}  // namespace
}  // namespace herotest

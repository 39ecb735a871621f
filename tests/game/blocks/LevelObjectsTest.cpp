/*
 * Drives the level blocks through a physics world stepped by hand and checks what each does to the
 * hero, the enemies, the sounds and the log. ObjectWorld supplies a floor and a sound manager, and
 * SpawnWorld adds an enemy pool holding a single baton enemy. A test places a template or builds a
 * small tree, steps the world so that its components start, then moves a body or raises an event
 * and reads the result. Simulated time passes only in the step calls, so timed behaviour is
 * sampled on either side of its expected moment.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../characters/HeroWorld.h"
#include "blocks/AudioLoopBlock.h"
#include "blocks/Button.h"
#include "blocks/EnemySpawnPoint.h"
#include "blocks/Flame.h"
#include "blocks/Gate.h"
#include "blocks/Laser.h"
#include "characters/EnemyPoolManager.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "flow/VerticalLevelConfig.h"
#include "support/SceneText.h"
#include "support/TemplateTree.h"

namespace herotest {
namespace {

using Tarrowin::Blocks::Button;
using Tarrowin::Blocks::EnemySpawnPoint;
using Tarrowin::Blocks::Gate;
using Tarrowin::Blocks::Laser;
using Tarrowin::Managers::EnemyType;

// Holds what the block tests share: a sound manager that knows the GateRetract clip, so that the
// gate's sound can be counted, and a floor to stand on.
struct ObjectWorld : HeroWorld {
    ObjectWorld() {
        EXPECT_TRUE(testsupport::LoadSceneText(Scene(), R"([{
            "name": "AudioManager",
            "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "AudioManager/Effects",
                             "soundClips": [{ "soundType": "GateRetract", "audioClip": "audio/GateRetract.wav" }] }],
            "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] }])"));
        // The centre at -0.25 and a height of 0.5 put the floor's top at y = 0, so objects placed
        // at height 0 rest on its surface.
        Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 2});
    }
    // Takes the bare template name under templates/blocks and sets the position after creation. It
    // does not advance time, so a caller steps the world before relying on anything the components
    // do over time.
    engine::GameObject* Place(const std::string& name, glm::vec3 at) {
        engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/blocks/" + name));
        object->GetTransform().SetPosition(at);
        return object;
    }
    // A small body tagged "Player" (no hero on it), placed by hand.
    engine::GameObject& Visitor(glm::vec3 at) {
        // Kinematic and without gravity, the body stays exactly where a test puts it. With radius
        // 0.1 and a centre at 0.2 it hangs 0.1 above the floor and cannot touch it.
        engine::GameObject* visitor = testsupport::BuildTree(Scene(), R"({ "name": "Visitor", "tag": "Player",
            "components": [{ "type": "engine::Rigidbody", "isKinematic": true, "useGravity": false },
                           { "type": "engine::SphereCollider", "radius": 0.1 }] })");
        visitor->GetTransform().SetPosition(at);
        return *visitor;
    }
};

// Follows one press through the whole gate cycle: the event, the collider going off at once, the
// resize, the refusal of a second press, and the two resets.
TEST(ButtonAndGate, OnePressRetractsTheGateTowardItsPivotIn02sAndAResetPutsBothBack) {
    ObjectWorld world;
    engine::GameObject* pair = world.Place("ButtonGate", {0, 0, 0});
    auto* button = pair->GetTransform().Find("FloorButton")->GetGameObject().GetComponent<Button>();
    auto* gate = pair->GetTransform().Find("Gate")->GetGameObject().GetComponent<Gate>();
    auto* bars = gate->GetComponent<engine::BoxCollider>();
    int pressed = 0;
    // The counter is declared before the subscription, so the reference captured by the lambda
    // outlives it.
    auto subscription = button->OnPressed.SubscribeScoped([&] { ++pressed; });
    world.Step();
    ASSERT_EQ(button->TargetGate(), gate);
    // The closed gate is 3 high, so its top edge is half of that, 1.5, above its centre.
    const float top = gate->GetTransform().Position().y + 1.5f;

    engine::GameObject& visitor = world.Visitor({0, 0.2f, 0});
    world.Step(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(bars->Enabled());
    world.Step(3);  // 0.1 s into the resize: about half way
    // Half way between 3 and 0.1 is 1.55; the wide bounds leave room for a step or two of delay
    // and for the shape of the motion.
    EXPECT_GT(gate->CurrentHeight(), 0.8f);
    EXPECT_LT(gate->CurrentHeight(), 2.5f);
    // This brings the resize to about 0.3 s, beyond its 0.2 s, so the final height can be compared
    // exactly.
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(gate->CurrentHeight(), 0.1f);
    EXPECT_FALSE(bars->Enabled());
    // At height 0.1 the top edge is 0.05 above the centre. Keeping the edge still therefore means
    // raising the centre by 1.45 while the gate shrinks.
    EXPECT_NEAR(gate->GetTransform().Position().y + 0.05f, top, 1e-4f) << "the top edge stays";
    EXPECT_NEAR(bars->Size().y, 0.1f, 1e-5f);

    // The visitor leaves for two steps before it returns, so that the contact ends and the return
    // counts as a fresh entry rather than a continued one.
    visitor.GetTransform().SetPosition({5, 5, 0});
    world.Step(2);
    visitor.GetTransform().SetPosition({0, 0.2f, 0});
    world.Step(2);
    EXPECT_EQ(pressed, 1) << "one press per life";
    EXPECT_EQ(world.sounds->Count("GateRetract"), 1);

    // Button and gate are reset separately, and the checks follow without a step: both must
    // restore their state within the call, not over later frames.
    button->ResetState();
    gate->ResetState();
    EXPECT_FALSE(button->HasBeenActivated());
    EXPECT_FLOAT_EQ(gate->CurrentHeight(), 3.0f);
    EXPECT_NEAR(gate->GetTransform().LocalPosition().y, 1.5f, 1e-5f);
    EXPECT_TRUE(bars->Enabled());
}

TEST(ButtonAndGate, AButtonWithoutAGateStillPressesSilently) {
    ObjectWorld world;
    engine::GameObject* pair = world.Place("ButtonGate", {0, 0, 0});
    // The gate goes before the first step, so the button starts its life with no gate to find. The
    // press must still reach its subscribers, with no retract sound.
    engine::Scene::DestroyImmediate(&pair->GetTransform().Find("Gate")->GetGameObject());
    auto* button = pair->GetTransform().Find("FloorButton")->GetGameObject().GetComponent<Button>();
    int pressed = 0;
    auto subscription = button->OnPressed.SubscribeScoped([&] { ++pressed; });
    world.Step();
    world.Visitor({0, 0.2f, 0});
    world.Step(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(world.sounds->Count("GateRetract"), 0);
}

// Samples one cycle at 1.9, 2.5, 2.9 and 3.1 s: silent until 2, warning until 3, then on. The hero
// stands in the beam throughout, so the kill has to work on a body already inside when the beam
// comes on.
TEST(Laser, OffFor2sWarnsFor1sThenKillsOnlyWhileOnFor2s) {
    ObjectWorld world;
    Laser* laser = world.Place("Laser", {0, 0.4f, 0})->GetComponent<Laser>();
    Hero& hero = world.SpawnHero({0, 0, 0});  // standing inside the beam's path from the start
    const struct {
        double at;
        bool warning, on;
    } phases[] = {{1.9, false, false}, {2.5, true, false}, {2.9, true, false}};
    double now = 0;
    for (const auto& p : phases) {
        // Phase times are absolute, so only the difference is stepped: 1.9, then 0.6, then 0.4 s.
        world.StepSeconds(p.at - now);
        now = p.at;
        SCOPED_TRACE(p.at);
        EXPECT_EQ(laser->IsWarning(), p.warning);
        EXPECT_EQ(laser->IsLaserActive(), p.on);
        EXPECT_FALSE(hero.IsHit()) << "a silent beam is harmless";
    }
    // From 2.9 to 3.1 s, just over the 3 s mark where the beam fires.
    world.StepSeconds(0.2);
    EXPECT_TRUE(laser->IsLaserActive());
    EXPECT_TRUE(hero.IsHit());
}

TEST(Laser, AHeroEnteringAnIdleBeamLivesAndAResetStartsTheCycleOver) {
    ObjectWorld world;
    Laser* laser = world.Place("Laser", {0, 0.4f, 0})->GetComponent<Laser>();
    Hero& hero = world.SpawnHero({-4, 0, 0});
    // One cycle lasts 2 + 1 + 2 = 5 s, so at 5.1 s the laser is back in its silent phase and the
    // kill volume must be off again.
    world.StepSeconds(5.1);
    EXPECT_FALSE(laser->IsLaserActive());
    EXPECT_FALSE(laser->KillVolume()->Enabled());
    // Now at 8.1 s: the second cycle began at 5 and fires 3 s later, at 8.
    world.StepSeconds(3.0);
    ASSERT_TRUE(laser->IsLaserActive()) << "the second shot, 8 s in";
    // Resetting in the middle of a shot is the harder case, because the beam must go off at once
    // and the cycle must restart from zero rather than carry on.
    laser->ResetState();
    EXPECT_FALSE(laser->IsLaserActive());
    world.heroObject->GetTransform().SetPosition({0, 0, 0});
    // The transform and the physics body are both moved, so that they agree on the hero's place
    // when the next step runs.
    world.Body().SetPosition({0, 0, 0});
    world.StepSeconds(1.5);
    EXPECT_FALSE(hero.IsHit());
    // That makes 3.5 s since the reset, inside the on phase that starts at 3 s; the check before
    // it, at 1.5 s, fell in the silent phase.
    world.StepSeconds(2.0);
    EXPECT_TRUE(hero.IsHit()) << "the restarted cycle fires 3 s after the reset";
}

TEST(DeadZone, KillsTheHeroInANormalLevelUnlessInvincible) {
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        // A fresh world for each case keeps a hit from the first pass out of the second.
        ObjectWorld world;
        world.Place("DeadZone", {0, 0, 0});
        // The hero starts 4 units off and is moved in only after invincibility is set, so the
        // first contact already finds the flag in place.
        Hero& hero = world.SpawnHero({-4, 0, 0});
        hero.SetInvincible(invincible);
        world.heroObject->GetTransform().SetPosition({0, 0, 0});
        world.Body().SetPosition({0, 0, 0});
        world.Step(3);
        EXPECT_EQ(hero.IsHit(), !invincible);
    }
}

TEST(Flame, BurnsTheHeroAndAStrikePutsOutTheEnemysOwnFireNotThePoolsBurst) {
    ObjectWorld world;
    auto* pool = testsupport::BuildTree(
                     world.Scene(), R"({ "name": "HitEffectPool", "components": [{ "type": "Tarrowin::Managers::HitEffectPool",
        "hitEffectPrefab": "templates/effects/HitEffect" }] })")
                     ->GetComponent<Tarrowin::Managers::HitEffectPool>();
    world.Place("Flame", {0, 0, 0});
    // Chest is listed before OwnFire, so a search down the tree that stopped at the first particle
    // system would find the pool's burst and leave the enemy's own fire burning.
    engine::GameObject* enemy = testsupport::BuildTree(world.Scene(), R"({ "name": "Torch", "position": [5, 0, 0], "children": [
        { "name": "Chest" },
        { "name": "OwnFire", "components": [{ "type": "engine::ParticleSystem", "looping": true }] } ] })");
    world.Step();
    pool->PlayHitEffect(enemy->GetTransform().Find("Chest"));  // the burst lands first under the enemy
    auto* own = enemy->GetTransform().Find("OwnFire")->GetGameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(own->IsEmitting());
    // The event is raised by hand in place of a real strike, so this part needs no hero. Its
    // effect is checked without a step in between.
    Hero::OnPlayerAttackEnemy.Raise(enemy);
    EXPECT_FALSE(own->IsEmitting());
    auto* burst = enemy->GetTransform().Find("Chest")->GetChild(0)->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(burst->IsEmitting());

    // The hero arrives last, directly on the flame at the origin, and two steps give the contact
    // time to be reported.
    Hero& hero = world.SpawnHero({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(hero.IsHit());
}

// Adds an enemy pool that is filled before a test builds its first spawn point, since a point that
// spawns on enable needs the pool to be ready by then.
struct SpawnWorld : ObjectWorld {
    SpawnWorld() {
        pools =
            testsupport::BuildTree(
                Scene(), R"({ "name": "EnemyPoolManager", "components": [{ "type": "Tarrowin::Managers::EnemyPoolManager" }] })")
                ->GetComponent<Tarrowin::Managers::EnemyPoolManager>();
        Tarrowin::Managers::VerticalLevelConfig config;
        Tarrowin::Managers::EnemyConfig batons;
        batons.type = EnemyType::BatonEnemy;
        batons.prefab = {"templates/enemies/BatonEnemy",
                         engine::Resources::Load<engine::Template>("templates/enemies/BatonEnemy")};
        // With a single enemy pooled, one that is returned is also the next one handed out, which
        // the hand-over test relies on. No other kind is configured, so asking for FlyEnemy shows
        // what a lacking kind does.
        batons.initialPoolSize = 1;
        config.enemyConfigs = {batons};
        pools->Initialize(&config);
        Step();
    }
    // A point that spawns as it is enabled.
    EnemySpawnPoint& Point(float x, float chance, const std::string& type = "BatonEnemy") {
        // The numbers go into the scene text through std::to_string, which writes six decimals:
        // -0.01 becomes -0.010000.
        return *testsupport::BuildTree(Scene(), R"({ "name": "Point", "position": [)" + std::to_string(x) +
                                                    R"(, 0, 0], "components": [{ "type": "Tarrowin::Blocks::EnemySpawnPoint",
                    "enemyType": ")" + type + R"(", "spawnOnEnable": true, "spawnChance": )" +
                                                    std::to_string(chance) + "}] }")
                    ->GetComponent<EnemySpawnPoint>();
    }
    Tarrowin::Managers::EnemyPoolManager* pools = nullptr;
};

TEST(EnemySpawnPoint, SpawnsFromThePoolByChanceAndLogsAMissingPool) {
    {
        SpawnWorld world;
        EnemySpawnPoint& sure = world.Point(1, 1.0f);
        world.Step();
        ASSERT_NE(sure.SpawnedEnemy(), nullptr);
        EXPECT_NEAR(sure.SpawnedEnemy()->GetTransform().Position().x, 1.0f, 1e-5f);
        EnemySpawnPoint& never = world.Point(-1, -0.01f);  // below every draw, 0 included
        world.Step();
        EXPECT_EQ(never.SpawnedEnemy(), nullptr);
    }
    {
        // This world has no pool manager, so the point from the template can only report the
        // missing instance. The first world ended with its block, so its manager does not serve
        // here.
        ObjectWorld world;
        world.Place("EnemySpawnPoint", {0, 0, 0});
        world.Step();
        EXPECT_TRUE(world.log.HasError("[EnemySpawnPoint] EnemyPoolManager 实例为空！"));
    }
}

// Each row gives a kind and a chance with the expected outcome. A null warning means that none is
// required, not that its absence is checked.
TEST(EnemySpawnPoint, ChanceAndKindDecideTheSpawnAndAKindThePoolsLackIsWarned) {
    const struct {
        const char* type;
        float chance;
        bool spawns;
        const char* warning;
    } cases[] = {
        {"BatonEnemy", 1.0f, true, nullptr},
        {"BatonEnemy", 0.0f, false, nullptr},  // a spawn then needs a draw of exactly 0
        {"None", 1.0f, false, nullptr},
        {"FlyEnemy", 1.0f, false, "[EnemySpawnPoint] 无法从池中获取敌人: FlyEnemy，请检查EnemyPoolManager配置是否包含该类型。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.chance));
        SpawnWorld world;
        // Seeding after the world is built and just before the point makes the point's draw
        // repeatable, however many draws the setup used.
        engine::Random::InitState(7);
        EnemySpawnPoint& point = world.Point(0, c.chance, c.type);
        world.Step();
        EXPECT_EQ(point.SpawnedEnemy() != nullptr, c.spawns);
        // The null test comes first, so a row without a warning passes here and never hands a null
        // text to the log search.
        EXPECT_TRUE(!c.warning || world.log.Has(engine::LogKind::Warning, c.warning)) << "warned";
        // A kind the pools lack must not be reported as a missing manager: the two causes have
        // separate messages.
        EXPECT_FALSE(world.log.Has(engine::LogKind::Error, "[EnemySpawnPoint] EnemyPoolManager 实例为空！"));
    }
}

// Guards against a stale claim: once its enemy has died and been given to another point, the first
// point's reset must leave that enemy alone.
TEST(EnemySpawnPoint, ADeadEnemyHandedToAnotherPointIsNotTakenBackByTheFirst) {
    SpawnWorld world;
    EnemySpawnPoint& first = world.Point(1, 1.0f);
    world.Step();
    engine::GameObject* enemy = first.SpawnedEnemy();
    ASSERT_NE(enemy, nullptr);
    // The death event makes the first point forget its enemy at once. Returning the enemy to the
    // pool is a separate step, done by hand below.
    Tarrowin::Characters::Enemies::EnemyBase::OnEnemyDeath.Raise(enemy);
    EXPECT_EQ(first.SpawnedEnemy(), nullptr);
    world.pools->ReturnEnemy(enemy);
    EnemySpawnPoint& second = world.Point(-1, 1.0f);
    world.Step();
    ASSERT_EQ(second.SpawnedEnemy(), enemy);
    first.ResetState();  // its recycle and a new draw: the pool is empty now
    EXPECT_EQ(second.SpawnedEnemy(), enemy);
    // Had the first point recycled the enemy it once spawned, the object would have been switched
    // off under the second.
    EXPECT_TRUE(enemy->ActiveInHierarchy());
}

TEST(RotatableBlock, TurnsAboutItsForwardAxisEachPhysicsStepEitherWay) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward);
        ObjectWorld world;
        engine::GameObject* block = testsupport::BuildTree(world.Scene(), R"({ "name": "Bar", "position": [0, 3, 0],
            "components": [{ "type": "Tarrowin::Blocks::RotatableBlock", "isForward": )" +
                                                                              std::string(forward ? "true" : "false") + "}] }");
        const glm::quat start = block->GetTransform().Rotation();
        world.StepSeconds(1.0);  // 50 steps of 0.02 s at 30 degrees a second
        // Multiplying by the inverse of the start leaves just the turn made since then, seen in
        // the block's own starting frame.
        const glm::quat turned = glm::inverse(start) * block->GetTransform().Rotation();
        const glm::vec3 axis = glm::axis(turned);
        // One step turns 30 * 0.02 = 0.6 degrees, so a tolerance of 0.7 allows for one step more
        // or less.
        EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 0.7f);
        // The angle carries no sign here, so the direction shows in the axis: z is near +1 for a
        // forward turn and near -1 for a backward one.
        EXPECT_NEAR(axis.z, forward ? 1.0f : -1.0f, 1e-3f) << "positive about z when forward";
    }
}

TEST(AudioLoopBlock, LoopsWhileEnabledAndLogsAMissingSource) {
    ObjectWorld world;
    engine::GameObject* block = world.Place("AudioLoopBlock", {0, 0, 0});
    auto* source = block->GetComponent<engine::AudioSource>();
    world.Step();
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Enabled());
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(5.0);
    EXPECT_TRUE(source->IsPlaying()) << "a loop outlasts its clip";
    // Switching the object off must silence the source within the call, and switching it on must
    // restart the loop, both without a step.
    block->SetActive(false);
    EXPECT_FALSE(source->Enabled());
    EXPECT_FALSE(source->IsPlaying());
    block->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    // The same block with no AudioSource beside it has nothing to loop and must say so in the log.
    testsupport::BuildTree(world.Scene(),
                           R"({ "name": "Mute", "components": [{ "type": "Tarrowin::Blocks::AudioLoopBlock" }] })");
    world.Step();
    EXPECT_TRUE(world.log.HasError("AudioLoopBlock: 未找到AudioSource组件，请确保该对象上挂载了AudioSource组件"));
}

}  // namespace
}  // namespace herotest

/*
 * Checks the hero together with the flow around it: victory, return home and defeat in the state
 * machine, a revive by its level, and the hero as placed in the ten level templates. The first
 * tests build a bare world and add only the managers they need, while the last one instantiates
 * the levels one after another and inspects the hero found in them.
 */
#include <gtest/gtest.h>

#include "HeroWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "foundation/MySDKManager.h"
#include "support/SceneText.h"

using namespace herotest;
using Tarrowin::Managers::GameStateManager;

namespace {

struct HeroInPlay : ::testing::Test {
    HeroWorld world;
    void TearDown() override { MySDKManager::UnregisterErrorListener(); }

    // Adds the state machine and an audio manager with clips for the two outcomes, so a test can
    // count their sounds. The step comes before the lookup, giving the new components time to
    // start.
    GameStateManager& State() {
        world.Scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        EXPECT_TRUE(testsupport::LoadSceneText(world.Scene(), R"([{
            "name": "AudioManager",
            "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "AudioManager/Effects",
                             "soundClips": [{ "soundType": "Victory", "audioClip": "audio/Victory.wav" },
                                            { "soundType": "Defeat", "audioClip": "audio/Defeat.wav" }] }],
            "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] }])"));
        world.Step();
        return *GameStateManager::TryGet();
    }
};

}  // namespace

TEST_F(HeroInPlay, TheGameStateMachineMakesTheHeroInvincibleAtVictoryAndResetsItForTheNextLevel) {
    GameStateManager& state = State();
    Hero& hero = world.SpawnHero({0, 0, 0});

    state.TriggerVictory();
    EXPECT_TRUE(hero.IsInvincible());
    EXPECT_EQ(world.sounds->Count("Victory"), 1);
    // Invincibility does not stop the hero from flying. The launch leaves it in motion, so the
    // reset below has something to undo.
    hero.HandleMove({1, 0, 0});
    ASSERT_TRUE(hero.IsMoving());

    state.ReturnToHome();  // the level again, behind the home screen
    EXPECT_FALSE(hero.IsInvincible());
    EXPECT_FALSE(hero.IsMoving()) << "reset: standing where it is";
    EXPECT_FALSE(world.Body().IsKinematic());
    // 10 is the drag of a standing hero; during the pin after a landing it is 0.
    EXPECT_FLOAT_EQ(world.Body().Drag(), 10.0f);

    state.TriggerDefeat();
    EXPECT_EQ(world.sounds->Count("Defeat"), 1);
}

TEST_F(HeroInPlay, ARevivePutsTheHeroBackWhereTheLevelFoundIt) {
    world.Box("Floor", {0, -0.5f, 0}, {20, 1, 2});
    world.Box("Wall", {3.5f, 3, 0}, {1, 20, 2});
    auto& levelObject = world.Scene().CreateGameObject("Level1");
    auto& level = levelObject.AddComponent<Tarrowin::Managers::Level>();
    Hero& hero = world.SpawnHero({0, 0, 0});
    // Has to run while the hero is still at its starting place, since the revive returns it to
    // where it was at this moment.
    level.InitializeLevel(0, "LV 1");

    // Flies up and to the right at 45 degrees. The wall's face is at 3.5 - 0.5 = 3, so the hero
    // lands beyond x = 2 and away from its start in position, facing and animation.
    hero.HandleMove(glm::normalize(glm::vec3(1, 1, 0)));
    world.Fly();
    ASSERT_EQ(world.State(), "Wall Landing");
    ASSERT_GT(world.Position().x, 2.0f);

    level.ReviveHeroAtInitialPosition();
    ExpectNear(world.Position(), {0, 0, 0}, 1e-6f);
    // glm takes w first, so this is the identity rotation: the turn toward the wall is undone
    // along with the position.
    EXPECT_EQ(world.heroObject->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.State(), "Ground Landing") << "idle on the floor it stands on";
    EXPECT_FALSE(hero.IsMoving());
}

TEST(HeroTemplate, EveryLevelHoldsTheHeroStandingOnTheFloorAtItsSpawn) {
    HeroWorld world;
    // Animation states are looked up by name, so renaming one in the controller has to be matched
    // here. FindState gives an index, and a negative one means the name is absent from the first
    // layer.
    const char* states[] = {"Ground Landing", "Ceil Landing", "Wall Landing", "Wall Run Up To Wall", "Walk",
                            "Fly Straight From Ceil To Ground", "Fly From Ground To Ceil 1", "Fly From Air To Ceil",
                            "Air Shoot To Wall", "Attack From Ground To Wall", "Attack From Air To Wall",
                            "Attack Tilt From Ceil To Ground", "Attack From Air To Ground", "Repel By Shield"};
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SCOPED_TRACE(name);
        engine::GameObject* level = engine::Instantiate(engine::Resources::Load<engine::Template>("tarrowin levels/" + name));
        ASSERT_NE(level, nullptr);
        engine::Transform* spawn = level->GetTransform().Find("HeroSpawn");
        ASSERT_NE(spawn, nullptr);
        Hero* hero = level->GetComponentInChildren<Hero>();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->GetTransform().Position(), spawn->Position());
        // The static instance has to follow the level just loaded and not keep pointing at the
        // hero of the one before.
        EXPECT_EQ(Hero::Instance(), hero);
        // The surface the hero stands on is read only after a step, while the spawn position is
        // compared before it, when physics has not yet moved anything.
        world.Step();
        EXPECT_EQ(hero->GetCurrentPositionState(), Hero::HeroPositionState::Ground);

        engine::GameObject& object = hero->GetGameObject();
        EXPECT_EQ(object.Tag(), "Player");
        EXPECT_EQ(engine::Layers::LayerToName(object.Layer()), "Hero");
        EXPECT_NE(object.GetComponent<engine::CapsuleCollider>(), nullptr);
        EXPECT_NE(object.GetComponent<engine::Rigidbody>(), nullptr);
        for (const char* child : {"SpiderWebLeft", "SpiderWebRight", "Chest"}) EXPECT_NE(object.GetTransform().Find(child), nullptr) << child;
        const engine::AnimatorController* controller = object.GetComponent<engine::Animator>()->RuntimeController();
        ASSERT_NE(controller, nullptr);
        for (const char* state : states) EXPECT_GE(controller->Layers()[0].FindState(state), 0) << state;
        // Removed at once, so the next level is loaded into a world without a second hero.
        engine::DestroyImmediate(level);
    }
}

/*
 * Pins down the hero's movement rules in small worlds built from boxes: which state a launch
 * picks, where a flight ends, how long a landing holds, and how slow motion, enemies and shields
 * act on a flight. Tests place the hero, call HandleMove or a repel, and step the world until it
 * arrives. Several compare positions with exact distances, so the box sizes and the expected
 * numbers belong together and have to change together.
 */
#include <gtest/gtest.h>

#include <set>

#include "HeroWorld.h"
#include "characters/enemies/IEnemyAttackable.h"
#include "engine/physics/Physics.h"
#include "foundation/AudioManager.h"
#include "support/SceneText.h"

using namespace herotest;

namespace {

// Normalised because the web's direction is later compared with the aim itself, to 1e-5. Unit(1,
// -0.2f) gives about (0.981, -0.196).
glm::vec3 Unit(float x, float y) { return glm::normalize(glm::vec3(x, y, 0.0f)); }

// A stand-in for an enemy: a body the hero can strike while `attackable` holds.
class TargetDummy : public engine::Component, public Tarrowin::Characters::Enemies::IEnemyAttackable {
public:
    bool attackable = true;
    bool CanBeAttacked() const override { return attackable; }
    // Does nothing, so a struck dummy stays attackable. A test that sees one strike per enemy
    // therefore proves the hero's own bookkeeping, not a change in the target.
    void PlayHit() override {}
    void ResetState() override {}
};

// A floor whose top is at y = 0, a ceiling at y = 6 and walls with faces at x = -3 and x = 3.
void Room(HeroWorld& world) {
    // A box is given by its centre and full size: centre -0.5 with height 1 puts the top at 0.
    // Floor and ceiling are 20 wide and run past the walls, so the corners have no gaps.
    world.Box("Floor", {0, -0.5f, 0}, {20, 1, 2});
    world.Box("Ceiling", {0, 6.5f, 0}, {20, 1, 2});
    world.Box("WallLeft", {-3.5f, 3, 0}, {1, 20, 2});
    world.Box("WallRight", {3.5f, 3, 0}, {1, 20, 2});
}

}  // namespace

TEST(HeroLaunch, SurfaceAndDirectionDecideBetweenStayingWalkingRunningAndFlying) {
    const struct {
        const char* name;
        glm::vec3 heroAt;
        glm::vec3 aim;
        // A set, because the flight straight up from the floor may begin with either of two
        // animations.
        std::set<std::string> states;
        bool moves;
        bool leftWeb;
        bool rightWeb;
    } cases[] = {
        // A wall 0.4 from the centre is too close to fly to: the hero settles where it stands.
        {"floor, wall 0.4 away", {2.6f, 0, 0}, {1, 0, 0}, {"Ground Landing"}, false, false, false},
        {"floor, aiming down", {0, 0, 0}, {0, -1, 0}, {"Ground Landing"}, false, false, false},
        {"floor, sideways along it", {0, 0, 0}, Unit(1, -0.2f), {"Walk"}, true, false, false},
        {"left wall, up along it", {-2.77f, 3, 0}, Unit(-0.25f, 1), {"Wall Run Up To Wall"}, true, false, false},
        {"left wall, away from it", {-2.77f, 3, 0}, Unit(1, 0.2f), {"Air Shoot To Wall"}, true, false, true},
        {"floor, straight up", {0, 0, 0}, {0, 1, 0}, {"Fly From Ground To Ceil 1", "Fly From Air To Ceil"}, true, true, true},
        {"floor, up to a wall", {0, 0, 0}, Unit(1, 1), {"Air Shoot To Wall"}, true, false, true},
        {"ceiling, down", {0, 5.45f, 0}, {0, -1, 0}, {"Fly Straight From Ceil To Ground"}, true, false, true},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so that no flight, web or animation state carries over from
        // the one before.
        HeroWorld world;
        Room(world);
        Hero& hero = world.SpawnHero(c.heroAt, true);
        world.Anim().Play("Attack From Air To Wall");  // anything but the states expected
        hero.HandleMove(c.aim);
        // State, movement and webs are read before any step: HandleMove has to decide them within
        // the call.
        EXPECT_TRUE(c.states.count(world.State())) << c.name << ": " << world.State();
        EXPECT_EQ(hero.IsMoving(), c.moves) << c.name;
        EXPECT_EQ(world.leftWeb->IsMoving(), c.leftWeb) << c.name;
        EXPECT_EQ(world.rightWeb->IsMoving(), c.rightWeb) << c.name;
        if (c.rightWeb) ExpectNear(world.rightWeb->MoveDirection(), c.aim, 1e-5f, c.name);
        // Two steps tell a real launch from a mere flag: a staying hero may drift no more than
        // 1e-4, a moving one has to be more than 0.1 away.
        world.Step(2);
        if (!c.moves) ExpectNear(world.Position(), c.heroAt, 1e-4f, c.name);
        else EXPECT_GT(glm::distance(world.Position(), c.heroAt), 0.1f) << c.name;
    }
}

TEST(HeroLaunch, FlightsEndOffTheSurfaceWithTheirNudgeAndTheLandingThatFitsIt) {
    // From the middle of the room: each end point is the hit, 0.24 off the surface, nudged.
    const struct {
        glm::vec3 aim;
        glm::vec3 centreAtEnd;
        const char* landing;
        float facing;  // the hero's yaw in degrees after landing
    } cases[] = {
        {{-1, 0, 0}, {-3 + 0.24f - 0.01f, 3.3f, 0}, "Wall Landing", -90},
        {{1, 0, 0}, {3 - 0.24f + 0.01f, 3.3f, 0}, "Wall Landing", 90},
        {{0, 1, 0}, {0, 6 - 0.24f - 0.01f, 0}, "Ceil Landing", 0},
        {{0, -1, 0}, {0, 0.24f + 0.04f, 0}, "Ground Landing", 0},
    };
    for (const auto& c : cases) {
        HeroWorld world;
        Room(world);
        Hero& hero = world.SpawnHero({0, 3, 0});
        hero.HandleMove(c.aim);
        world.Fly();
        ASSERT_FALSE(hero.IsMoving());
        ExpectNear(world.Centre(), c.centreAtEnd, 1e-4f, world.State());
        EXPECT_EQ(world.State(), c.landing);
        const glm::vec3 forward = world.heroObject->GetTransform().Forward();
        // A yaw of f degrees faces (sin f, 0, cos f), so -90 looks along -x into the left wall and
        // 0 looks along +z.
        ExpectNear(forward, {std::sin(glm::radians(c.facing)), 0, std::cos(glm::radians(c.facing))}, 1e-4f, c.landing);
        EXPECT_EQ(hero.GetCurrentPositionState() == Hero::HeroPositionState::Unknown, false) << c.landing;
    }
}

TEST(HeroLaunch, ArrivalCountsWithinThreeTenthsAndPinsTheHeroForFivePhysicsSteps) {
    // A wall straight to the right; the flight's end point lies `gap` from the centre.
    for (float gap : {0.29f, 0.31f}) {
        HeroWorld world;
        // The 0.23 is the 0.24 clearance less the 0.01 nudge toward a wall. For a gap of 0.29 the
        // face is at 0.52, and the box, 1 wide, is centred at 1.02.
        const float face = 0.23f + gap;  // the end point is 0.23 short of the face
        world.Box("Wall", {face + 0.5f, 0.3f, 0}, {1, 4, 2});
        Hero& hero = world.SpawnHero({0, 0, 0});
        hero.HandleMove({1, 0, 0});
        world.Step();
        if (gap < 0.3f) {
            EXPECT_FALSE(hero.IsMoving()) << gap << " counts as arrived";
            EXPECT_NEAR(world.Centre().x, face - 0.23f, 1e-5f) << "snapped onto the end point";
        } else {
            EXPECT_TRUE(hero.IsMoving()) << gap << " is one step short";
            EXPECT_LT(world.Centre().x, 0.1f + 1e-4f);
            // This hero is still flying, so the checks on a landed one do not apply to it.
            continue;
        }

        // Pushed after landing, the hero stays put for five steps; then it stands again (drag 10).
        const glm::vec3 landed = world.Position();
        for (int step = 1; step <= 5; ++step) {
            EXPECT_FLOAT_EQ(world.Body().Drag(), 0.0f) << "pinned, step " << step;
            // The push is renewed before each step, so a pin that held only once would show. At 3
            // units a second even one free step would move the hero far more than the 1e-6
            // allowed.
            world.Body().SetVelocity({-3, 0, 0});
            world.Step();
            ExpectNear(world.Position(), landed, 1e-6f, "step " + std::to_string(step));
        }
        EXPECT_FLOAT_EQ(world.Body().Drag(), 10.0f);
        EXPECT_FALSE(world.Body().IsKinematic());
    }
}

TEST(HeroLaunch, TheHeroKeepsItsRealSpeedUnderOthersSlowMotionButSlowsWhileAiming) {
    {
        HeroWorld world;
        Hero& hero = world.SpawnHero({0, 0, 0});
        // Ten seconds outlast the measurement, so the slow motion covers the whole flight. The
        // step after it puts the time scale into effect before the launch.
        world.slowMotion->ApplyAttackSlowMotion(10, 0.2f, 1);  // an enemy's attack
        world.Step();
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
        hero.HandleMove({1, 0, 0});  // nothing in the way: 50 units to fly
        world.StepSeconds(1.0);
        // At time scale 0.2 an uncorrected hero would cover only 1 unit. The tolerance is the
        // length of one step, 0.1.
        EXPECT_NEAR(world.Position().x, 5.0f, 0.1f + 1e-4f) << "5 units a real second";
    }
    {
        HeroWorld world;
        Hero& hero = world.SpawnHero({0, 0, 0});
        hero.HandleMove({1, 0, 0});
        world.Down({540, 1800});  // aiming in flight, held still
        // Gives the slow motion of aiming time to set in, so the second measured below runs wholly
        // at 0.2.
        world.StepSeconds(0.2);
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
        const float from = world.Position().x;
        world.StepSeconds(1.0);
        // The hero's own aiming does slow it: 5 units times 0.2 is 1 unit. The tolerance shrinks
        // likewise, from 0.1 to 0.02.
        EXPECT_NEAR(world.Position().x - from, 1.0f, 0.02f + 1e-4f) << "1 unit a real second";
        EXPECT_TRUE(world.Arrow()->ActiveSelf());
        ExpectNear(world.Arrow()->GetTransform().Position(),
                   world.Centre() + world.Player().SelectedDirection() * 1.5f, 1e-4f, "the arrow rides along");
    }
}

namespace {

// Enemy stand-ins along the hero's flight; held in place, so the flight passes through them.
engine::GameObject& Dummy(HeroWorld& world, const char* name, float x, const char* tag, bool attackable) {
    auto& enemy = world.Scene().CreateGameObject(name);
    enemy.SetTag(tag);
    // This is the height of the hero's centre when it starts from y = 0, so a level flight meets
    // the dummy squarely.
    enemy.GetTransform().SetPosition({x, 0.3f, 0});
    enemy.GetTransform().SetLocalScale({0.3f, 0.6f, 0.3f});
    auto& body = enemy.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    enemy.AddComponent<engine::BoxCollider>();
    enemy.AddComponent<TargetDummy>().attackable = attackable;
    return enemy;
}

std::vector<std::string> AttackEffects(const HeroWorld& world) {
    std::vector<std::string> ids;
    for (const auto& e : world.slowMotion->ActiveEffects())
        if (e.id.rfind("Attack_", 0) == 0) ids.push_back(e.id);
    return ids;
}

}  // namespace

TEST(HeroStrike, EachEnemyTouchedIsStruckOnceWithAKickAndTheFlightGoesOn) {
    HeroWorld world;
    // The kick can only be counted once an audio manager maps HeroKick to a clip, and this world
    // has none until the scene text is loaded.
    ASSERT_TRUE(testsupport::LoadSceneText(world.Scene(), R"([{
        "name": "AudioManager",
        "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "AudioManager/Effects",
                         "soundClips": [{ "soundType": "HeroKick", "audioClip": "audio/HeroKick.wav" }] }],
        "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] }])"));
    world.Box("Wall", {6.5f, 0, 0}, {1, 10, 2});
    const engine::GameObject* first = &Dummy(world, "First", 1.5f, "Enemy", true);
    // Only 0.4 behind the first, about 0.08 s of flight, so the second strike falls while the slow
    // motion of the first still runs.
    const engine::GameObject* second = &Dummy(world, "Second", 1.9f, "Enemy", true);
    // These two each miss one condition: the first has the Enemy tag but cannot be attacked, the
    // second can be attacked but lacks the tag. Neither may show up in the list of struck enemies.
    Dummy(world, "Fallen", 3.5f, "Enemy", false);
    Dummy(world, "Crate", 4.5f, "Untagged", true);
    std::vector<const engine::GameObject*> struck;
    auto subscription = Hero::OnPlayerAttackEnemy.SubscribeScoped([&](engine::GameObject* enemy) { struck.push_back(enemy); });

    Hero& hero = world.SpawnHero({0, 0, 0});
    hero.HandleMove({1, 0, 0});
    std::vector<std::string> afterFirst;
    for (int frame = 0; frame < 1000 && hero.IsMoving(); ++frame) {
        world.Step();
        // Records the effects of the first strike while it is the only one. The loop stops right
        // at the second, before its own effect can run out.
        if (struck.size() == 1 && afterFirst.empty()) afterFirst = AttackEffects(world);
        if (struck.size() == 2) break;
    }
    ASSERT_EQ(afterFirst.size(), 1u) << "the strike slows the world";
    const std::vector<std::string> afterSecond = AttackEffects(world);
    ASSERT_EQ(afterSecond.size(), 1u) << "the second strike replaces the first one's slow motion";
    // A new id shows that the effect was replaced; a single remaining effect alone could also be
    // the old one.
    EXPECT_NE(afterSecond[0], afterFirst[0]);
    EXPECT_TRUE(hero.IsMoving()) << "striking does not stop the flight";

    world.Fly(20);
    // Comparing the ordered list covers three things at once: nobody is struck twice, the nearer
    // enemy comes first, and the other two are left alone.
    EXPECT_EQ(struck, (std::vector<const engine::GameObject*>{first, second}));
    EXPECT_NEAR(world.Centre().x, 6 - 0.24f + 0.01f, 1e-4f) << "it flew on to the wall";
    ExpectNear(hero.LastAttackMoveDirection(), {1, 0, 0}, 1e-5f);
    EXPECT_EQ(world.sounds->Count("HeroKick"), 2);
}

TEST(HeroStrike, AnEnemyWhoseOwnColliderIsATriggerIsStruckAndAnAttackZoneNeverIs) {
    HeroWorld world;
    world.Box("Wall", {6.5f, 0, 0}, {1, 10, 2});
    engine::GameObject& flier = Dummy(world, "Flier", 1.5f, "Enemy", true);
    flier.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // An enemy above the flight whose attack zone, a trigger child, hangs across it.
    engine::GameObject& walker = Dummy(world, "Walker", 3.5f, "Enemy", true);
    walker.GetTransform().SetPosition({3.5f, 4.0f, 0});
    auto& zone = world.Scene().CreateGameObject("AttackZone", &walker.GetTransform());
    // Set in world space after the zone is parented, so it hangs at flight height although its
    // walker stands at y = 4. The hero touches only the zone, never the walker's own collider.
    zone.GetTransform().SetPosition({3.5f, 0.3f, 0});
    zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    std::vector<const engine::GameObject*> struck;
    auto subscription = Hero::OnPlayerAttackEnemy.SubscribeScoped([&](engine::GameObject* enemy) { struck.push_back(enemy); });

    Hero& hero = world.SpawnHero({0, 0, 0});
    hero.HandleMove({1, 0, 0});
    world.Fly(20);
    // Being a trigger does not decide the matter: the flier's collider sits on the enemy itself,
    // the zone's on a child, and only the first counts as a strike.
    EXPECT_EQ(struck, (std::vector<const engine::GameObject*>{&flier}));
    EXPECT_GT(world.Centre().x, 5.0f) << "it flew through the zone to the wall";
}

TEST(HeroRepel, AShieldThrowsTheHeroOnceUntilItLandsWhereverThePlayerRedirectsIt) {
    HeroWorld world;
    Room(world);
    Hero& hero = world.SpawnHero({0, 0, 0}, true);
    hero.GetRepelledByShield({1, 0.2f, 0});
    EXPECT_TRUE(hero.IsBeingRepelled());
    EXPECT_EQ(world.State(), "Repel By Shield");
    EXPECT_FALSE(world.rightWeb->IsMoving());
    world.Step(3);
    // Were this second throw obeyed, the hero would turn toward -x. A repel in progress blocks
    // another until a landing or a reset ends it.
    hero.GetRepelledByShield({-1, 0, 0});  // already thrown: ignored
    hero.HandleMove({0, 1, 0});            // the player's release flies on as the same repel
    EXPECT_TRUE(hero.IsMoving());
    EXPECT_TRUE(hero.IsBeingRepelled());
    world.Fly();
    EXPECT_FALSE(hero.IsBeingRepelled()) << "the landing ends the repel";
    // 5.75 is the same ceiling end point as in the flights above, 6 - 0.24 - 0.01.
    EXPECT_NEAR(world.Centre().y, 5.75f, 0.05f) << "it flew up to the ceiling";
    hero.GetRepelledByShield({0, -1, 0});
    EXPECT_TRUE(hero.IsBeingRepelled()) << "a landed hero can be thrown again";
}

TEST(HeroRepel, TheShieldResetAndAStoppedRedirectEachEndARepel) {
    {
        HeroWorld world;
        Room(world);
        Hero& hero = world.SpawnHero({0, 0, 0});
        hero.GetRepelledByShield({-1, 0.3f, 0});
        world.Step(2);
        // Clears the repel but not the movement, after which a bounce upward may start a new one.
        hero.ForceResetShieldStates();
        EXPECT_FALSE(hero.IsBeingRepelled());
        EXPECT_TRUE(hero.IsMoving()) << "the flight itself goes on";
        hero.ForceBounceUp();
        EXPECT_TRUE(hero.IsBeingRepelled());
    }
    {
        // Thrown off the floor beside a wall, the player at once aims into that wall, too close
        // to fly to: the hero stays, and it is no longer thrown.
        HeroWorld world;
        Room(world);
        Hero& hero = world.SpawnHero({2.6f, 0, 0});
        hero.GetRepelledByShield({-1, 0, 0});
        // No step passes between throw and aim, so the hero is still 0.4 from the wall. The
        // refused flight must end the repel as well; if it stayed set, the throw after it would be
        // ignored.
        hero.HandleMove({1, 0, 0});
        EXPECT_FALSE(hero.IsMoving());
        EXPECT_FALSE(hero.IsBeingRepelled());
        hero.GetRepelledByShield({-1, 0, 0});
        EXPECT_TRUE(hero.IsBeingRepelled());
    }
}

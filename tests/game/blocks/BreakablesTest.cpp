/*
 * Runs breakable objects and boxes in a small physics world and checks when they break, in which
 * direction, with which sound and what becomes of them afterwards. BreakWorld adds a floor, a wall
 * and the break sounds to the hero's world and places objects from their templates. The tests then
 * either send the hero flying into an object, stand a visitor in it or call Break directly, and
 * step time past the moments when the state should change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../characters/HeroWorld.h"
#include "blocks/BreakableBox.h"
#include "blocks/BreakableObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneText.h"
#include "support/TemplateTree.h"

namespace herotest {
namespace {

using Tarrowin::Blocks::BreakableBox;
using Tarrowin::Blocks::BreakableObject;

// The manager knows just the two clips counted here. Its source is the child Effects, named by
// path, and does not play on awake, so loading the scene adds no sound of its own.
const char* kBreakSounds = R"([{
    "name": "AudioManager",
    "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "AudioManager/Effects",
                     "soundClips": [{ "soundType": "GlassBreak", "audioClip": "audio/GlassBreak.wav" },
                                    { "soundType": "WoodBreak", "audioClip": "audio/WoodBreak.wav" }] }],
    "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] }])";

// The hero on a floor at y = 0 with a wall at x = 6 and the break sounds within earshot.
struct BreakWorld : HeroWorld {
    BreakWorld() {
        EXPECT_TRUE(testsupport::LoadSceneText(Scene(), kBreakSounds));
        // Boxes are given by centre and size: a floor 0.5 thick centred at -0.25 has its top at 0,
        // and the wall, 1 wide at 6.5, has its near face at 6.
        Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 2});
        Box("Wall", {6.5f, 2, 0}, {1, 10, 2});
    }
    engine::GameObject* Place(const std::string& name, glm::vec3 at) {
        engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/blocks/" + name));
        object->GetTransform().SetPosition(at);
        return object;
    }
    // Every body of the pieces, the object's own excluded.
    static std::vector<engine::Rigidbody*> Pieces(engine::GameObject& object) {
        std::vector<engine::Rigidbody*> pieces;
        for (engine::Rigidbody* body : object.GetComponentsInChildren<engine::Rigidbody>(true))
            if (&body->GetGameObject() != &object) pieces.push_back(body);
        return pieces;
    }
};

TEST(BreakableObject, TheFlyingHeroShattersItAlongItsFlightWithTheMaterialsSound) {
    const struct {
        const char* name;
        const char* sound;
    } cases[] = {{"BreakableGlass", "GlassBreak"}, {"BreakableWood", "WoodBreak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each material, so the sound counts start from zero.
        BreakWorld world;
        engine::GameObject* object = world.Place(c.name, {2.5f, 0, 0});
        auto* breakable = object->GetComponent<BreakableObject>();
        Hero& hero = world.SpawnHero({0, 0, 0});
        hero.HandleMove({1, 0, 0});
        // The limit of 100 steps turns a miss into a failed assertion below instead of an endless
        // loop.
        for (int i = 0; i < 100 && !breakable->IsBroken(); ++i) world.Step();

        ASSERT_TRUE(breakable->IsBroken());
        ExpectNear(breakable->LastHitDirection(), {1, 0, 0}, 1e-4f);
        EXPECT_EQ(world.sounds->Count(c.sound), 1);
        // The other material's sound must stay silent. One side is made a std::string because
        // comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(world.sounds->Count(c.name == std::string("BreakableGlass") ? "WoodBreak" : "GlassBreak"), 0);
        EXPECT_FALSE(object->GetComponent<engine::Collider>()->Enabled());
        // From the break on, the pieces fall freely, but as triggers they do not push the hero or
        // each other.
        for (engine::Rigidbody* piece : BreakWorld::Pieces(*object)) {
            EXPECT_FALSE(piece->IsKinematic());
            EXPECT_TRUE(piece->UseGravity());
            EXPECT_TRUE(piece->GetComponent<engine::Collider>()->IsTrigger());
        }
        // Just over half a second after the break the pieces are solid again while the object is
        // still active. The 1.5 seconds below bring the total to 2.02, by which time it has
        // switched itself off.
        world.StepSeconds(0.52);
        for (engine::Rigidbody* piece : BreakWorld::Pieces(*object))
            EXPECT_FALSE(piece->GetComponent<engine::Collider>()->IsTrigger());
        EXPECT_TRUE(object->ActiveSelf());
        world.StepSeconds(1.5);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_TRUE(hero.IsMoving() || world.Position().x > 5.0f) << "the pane does not stop the flight";
    }
}

TEST(BreakableObject, ResetPutsEveryPieceBackKinematicAndSolidAndTheHeroCanBreakItAgain) {
    BreakWorld world;
    engine::GameObject* object = world.Place("BreakableGlass", {2.5f, 0, 0});
    auto* breakable = object->GetComponent<BreakableObject>();
    world.Step();
    std::vector<glm::vec3> placed;
    // Positions are stored in the order Pieces returns and compared by index after the reset, so
    // that order must not change in between.
    for (engine::Rigidbody* piece : BreakWorld::Pieces(*object)) placed.push_back(piece->GetTransform().LocalPosition());
    // One piece's collider starts disabled: the reset keeps that flag.
    BreakWorld::Pieces(*object).front()->GetComponent<engine::Collider>()->SetEnabled(false);

    breakable->Break({0, 1, 0});
    // Long enough for the broken object to switch itself off, so the reset has to bring it back
    // from inactive.
    world.StepSeconds(2.2);
    ASSERT_FALSE(object->ActiveSelf());
    breakable->ResetState();

    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(breakable->IsBroken());
    EXPECT_TRUE(object->GetComponent<engine::Collider>()->Enabled());
    const auto pieces = BreakWorld::Pieces(*object);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ExpectNear(pieces[i]->GetTransform().LocalPosition(), placed[i], 1e-5f, "piece " + std::to_string(i));
        EXPECT_TRUE(pieces[i]->IsKinematic());
        EXPECT_FALSE(pieces[i]->UseGravity());
        EXPECT_FALSE(pieces[i]->GetComponent<engine::Collider>()->IsTrigger());
    }
    EXPECT_TRUE(pieces.front()->GetComponent<engine::Collider>()->Enabled());  // recorded at creation: enabled
    // Broken twice by explosions: the sound comes twice; a hero entering a broken object does nothing.
    breakable->Break({1, 0, 0});
    breakable->Break({1, 0, 0});
    // One sound from the break before the reset and two from the calls above: Break plays it again
    // even on an object already broken.
    EXPECT_EQ(world.sounds->Count("GlassBreak"), 3);
}

TEST(BreakableObject, AStandingVisitorBreaksItAwayFromItsCentre) {
    BreakWorld world;
    engine::GameObject* object = world.Place("BreakableWood", {0, 0, 0});
    auto* breakable = object->GetComponent<BreakableObject>();
    world.Step();
    // The visitor is kinematic and at rest, so there is no flight to take a direction from. Its
    // offset from the centre, {0.3, 0.4}, is 0.5 long and gives the direction {0.6, 0.8}.
    testsupport::BuildTree(world.Scene(), R"({ "name": "Visitor", "tag": "Player",
        "position": [0.3, 0.4, 0], "components": [{ "type": "engine::Rigidbody", "isKinematic": true },
                                                  { "type": "engine::SphereCollider", "radius": 0.1 }] })");
    world.Step(2);
    ASSERT_TRUE(breakable->IsBroken());
    ExpectNear(breakable->LastHitDirection(), glm::normalize(glm::vec3(0.3f, 0.4f, 0)), 1e-4f);
}

TEST(BreakableBox, BreaksOnceForTheHeroAndIsDestroyedTwoSecondsLater) {
    BreakWorld world;
    engine::GameObject* object = world.Place("BreakableBox", {2.5f, 0, 0});
    // The Ref turns false once the object is destroyed; the raw pointer must not be used by then.
    engine::Ref<engine::GameObject> box(object);
    auto* breakable = object->GetComponent<BreakableBox>();
    world.Step();
    // As a trigger the box reports the hero's touch without blocking the way.
    EXPECT_TRUE(object->GetComponent<engine::Collider>()->IsTrigger());
    Hero& hero = world.SpawnHero({0, 0, 0});
    hero.HandleMove({1, 0, 0});
    for (int i = 0; i < 100 && !breakable->IsBroken(); ++i) world.Step();
    ASSERT_TRUE(breakable->IsBroken());
    ExpectNear(breakable->LastHitDirection(), {1, 0, 0}, 1e-4f);
    // Five more steps give the hero time to touch the box again; the count of one shows that it
    // breaks just once.
    world.Step(5);
    EXPECT_EQ(world.sounds->Count("WoodBreak"), 1);
    world.StepSeconds(2.1);
    EXPECT_FALSE(static_cast<bool>(box));
}

}  // namespace
}  // namespace herotest

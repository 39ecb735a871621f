/*
 * Checks the web line a flying hero shoots, the spider-sense icon, and the calls by which the hero
 * switches both. The tests build small worlds on HeroWorld, set a state, advance 0.02 s frames and
 * read the line points, visibility or sound counts that result. A web shot starts on one frame
 * with two points at the palm and takes its curved shape on the next, so the web tests step at
 * least twice before looking at a line. The last tests go through a real hero, including its death
 * and the burst that this takes from the effect pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/norm.hpp>

#include "HeroWorld.h"
#include "engine/render/LineRenderer.h"
#include "support/TemplateTree.h"
#include "characters/HitEffectPool.h"
#include "weapons/SpiderSense.h"
#include "weapons/SpiderWeb.h"

namespace herotest {
namespace {

using Tarrowin::Weapons::SpiderSense;
using Tarrowin::Weapons::SpiderWeb;

// The shoot sound is registered under the name that Shots() counts. The source does not play on
// awake, so it starts silent.
const char* kAudio = R"({
    "name": "AudioManager",
    "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "Effects",
                     "soundClips": [{ "soundType": "SpiderWebShoot", "audioClip": "audio/SpiderWebShoot.wav" }] }],
    "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] })";

// A web whose palm is its own object at the origin, and the shoot sound within earshot.
struct WebWorld : HeroWorld {
    // The audio manager is built before the web, so it is in place when the first shot sounds. A
    // limit of 1.9 is written into the JSON as 1.900000.
    explicit WebWorld(float maxDistance = 20.0f) {
        testsupport::BuildTree(Scene(), kAudio);
        engine::GameObject* object = testsupport::BuildTree(Scene(), R"({ "name": "Web", "components": [
            { "type": "engine::LineRenderer" },
            { "type": "Tarrowin::Weapons::SpiderWeb", "palmTransform": ".", "wallLayerMask": ["Wall"],
              "maxDistance": )" + std::to_string(maxDistance) + R"( } ] })");
        web = object->GetComponent<SpiderWeb>();
        line = object->GetComponent<engine::LineRenderer>();
    }
    bool Shown() const { return line->Enabled(); }
    int Shots() const { return sounds->Count("SpiderWebShoot"); }

    SpiderWeb* web = nullptr;
    engine::LineRenderer* line = nullptr;
};

// Takes away the part of p - a that runs along the line and measures what is left, so the line
// counts as endless in both directions. a and b must differ, as a zero vector cannot be
// normalised.
float DistanceToLine(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::normalize(b - a);
    return glm::length((p - a) - glm::dot(p - a, d) * d);
}

}  // namespace

TEST(SpiderWeb, AShotNeedsAFlightNotTooSteeplyDownAndAnEndPointAtLeastTwoUnitsAway) {
    const struct {
        const char* name;
        float maxDistance;
        glm::vec3 direction;
        bool line;
    } cases[] = {
        {"y -0.95", 20, {std::sqrt(1 - 0.95f * 0.95f), -0.95f, 0}, false},
        {"y -0.9", 20, {std::sqrt(1 - 0.9f * 0.9f), -0.9f, 0}, true},
        {"end 1.9 away", 1.9f, {1, 0, 0}, false},
        {"end 2.0 away", 2.0f, {1, 0, 0}, true},
        {"direction too short", 20, {0.05f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps the sound count and line state of one case out of the
        // next.
        WebWorld world(c.maxDistance);
        world.web->SetWebState(true, c.direction);
        world.Step(3);
        EXPECT_EQ(world.Shown(), c.line) << c.name;
        EXPECT_EQ(world.web->IsShooting(), c.line) << c.name;
        EXPECT_EQ(world.Shots(), c.line ? 1 : 0) << c.name << ": the shoot sound comes with the line only";
    }
}

TEST(SpiderWeb, TheLineEndsJustShortOfTheWallItHitsAndGoesWhenTheFlightStops) {
    WebWorld world;
    world.Box("Wall", {5.5f, 0, 0}, {1, 4, 1});  // face at x = 5
    world.web->SetWebState(true, {1, 0, 0});
    world.Step(2);
    ExpectNear(world.web->EndPoint(), {4.99f, 0, 0}, 1e-4f, "pulled back 0.01 along the flight");
    ExpectNear(world.line->Positions().back(), {4.99f, 0, 0}, 1e-4f);
    // The line is not hidden by this call as far as the test is concerned; it is checked after the
    // following step.
    world.web->SetWebState(false, glm::vec3(0.0f));
    world.Step();
    EXPECT_FALSE(world.Shown());
    // Hiding is not enough: the points are collapsed as well, so nothing of the old line remains
    // in the renderer.
    ASSERT_EQ(world.line->PositionCount(), 2);
    ExpectNear(world.line->GetPosition(1), glm::vec3(0.0f), 1e-6f, "both points back at the palm");
}

TEST(SpiderWeb, ALineOfTenAtSpeedFiveHas51PointsAndIsStraightAfterHalfASecond) {
    WebWorld world(10.0f);
    world.web->SetWebState(true, {1, 0, 0});
    world.Step();  // the shot starts: 2 points at the palm
    EXPECT_EQ(world.line->PositionCount(), 2);
    // Returns the largest distance of the line's points from the straight path along x, so zero
    // means perfectly straight.
    const auto bend = [&] {
        float most = 0.0f;
        for (const glm::vec3& p : world.line->Positions()) most = std::max(most, DistanceToLine(p, {0, 0, 0}, {10, 0, 0}));
        return most;
    };
    world.Step();
    // Ten units at five segments per unit make 50 segments, which need 51 points.
    ASSERT_EQ(world.line->PositionCount(), 51);
    const float first = bend();
    EXPECT_GT(first, 0.5f) << "an S-curve at first";
    // The shot's clock began with the step above, so 1 + 23 frames of 0.02 s make 0.48 s, one
    // frame before the line must be straight.
    world.Step(23);  // 0.48 s into the shot
    EXPECT_GT(bend(), 1e-3f);
    EXPECT_LT(bend(), first);
    world.Step();  // 0.5 s
    EXPECT_LT(bend(), 1e-4f) << "straight";
    ExpectNear(world.line->Positions().front(), {0, 0, 0}, 1e-6f);
    ExpectNear(world.line->Positions().back(), {10, 0, 0}, 1e-5f);

    world.web->SetWebState(true, glm::normalize(glm::vec3(1, 0.5f, 0)));  // a new course: a new shot
    world.Step(2);
    EXPECT_EQ(world.Shots(), 2);
    // bend() still measures from the x axis. The new end lies about 4.47 above it, so this shows
    // that the line has left its old course.
    EXPECT_GT(bend(), 0.5f);
}

TEST(SpiderWeb, ControlPointsBulgeUpAndDownAndToEitherSideAndSegmentsStayInBounds) {
    glm::vec3 p1, p2;
    // The midpoint is (5, 0, 0). One control point goes up by the height of 2 and the other down
    // by it, with opposite shifts of 0.5 in z, which gives the line its S shape in depth too.
    SpiderWeb::ControlPoints({0, 0, 0}, {10, 0, 0}, 2.0f, p1, p2);
    ExpectNear(p1, {5, 2, 0.5f}, 1e-6f, "mid + up h + side");
    ExpectNear(p2, {5, -2, -0.5f}, 1e-6f, "mid - up h - side");
    // The counts fit five segments per unit, halves rounded to even, held between 10 and 80: 2.5
    // gives 12.5 and so 12, 2.7 gives 13.5 and so 14, 0.5 is raised to 10 and 30 is cut from 150
    // to 80.
    const std::pair<float, int> segments[] = {{0.5f, 10}, {2.0f, 10}, {2.5f, 12}, {2.7f, 14}, {10, 50}, {30, 80}};
    for (auto [length, n] : segments) EXPECT_EQ(SpiderWeb::SegmentCount(length), n) << length;
}

TEST(SpiderWeb, TheLineStopsWhenTheHeroIsWithinAUnitOfItsEnd) {
    WebWorld world;
    world.Box("Wall", {5.5f, 0, 0}, {1, 4, 1});
    world.web->SetWebState(true, {1, 0, 0});
    world.Step(2);
    ASSERT_TRUE(world.Shown());
    // The web's own object is its palm, so this moves the near end. From 4.2 to the end at 4.99 is
    // 0.79, under the limit of one unit, and the line goes although the web state is still on.
    world.web->GetTransform().SetPosition({4.2f, 0, 0});
    world.Step();
    EXPECT_FALSE(world.Shown());
}

// ---- the spider-sense icon ----

namespace {

// Child A rests at 30 degrees and B at none, so putting the rotations back means restoring a
// stored rest pose; resetting to no rotation would leave A wrong.
struct SenseWorld : HeroWorld {
    SenseWorld() {
        engine::GameObject* object = testsupport::BuildTree(Scene(), R"({ "name": "SpiderSense",
            "components": [{ "type": "Tarrowin::Weapons::SpiderSense" }],
            "children": [{ "name": "A", "rotation": [0, 0, 30] }, { "name": "B" }] })");
        sense = object->GetComponent<SpiderSense>();
    }
    // Visibility is the active state of the sense's own object, so Show() has to work while that
    // object is inactive.
    bool Visible() const { return sense->GetGameObject().ActiveSelf(); }
    glm::quat ChildRotation(int i) const { return sense->GetTransform().GetChild(i)->LocalRotation(); }
    SpiderSense* sense = nullptr;
};

}  // namespace

TEST(SpiderSense, ShowsForThreeTenthsOfASecondWobblingAndTheEarliestWaitHidesIt) {
    SenseWorld world;
    EXPECT_FALSE(world.Visible()) << "hidden once created";
    ASSERT_EQ(SpiderSense::Instance(), world.sense);
    const glm::quat restA = world.ChildRotation(0);
    world.sense->Show();
    world.Step(5);  // 0.1 s
    EXPECT_TRUE(world.Visible());
    // The dot product of two unit quaternions is the cosine of half the angle between them. A
    // difference of 1e-6 from 1 corresponds to roughly 0.16 degrees, so even a slight wobble
    // passes.
    EXPECT_GT(std::abs(glm::dot(world.ChildRotation(0), restA) - 1.0f), 1e-6f) << "wobbling";
    // A second call does not extend the first: the wait begun at 0 s still ends at 0.3 s and hides
    // the icon.
    world.sense->Show();  // its own wait would end at 0.4 s
    world.Step(9);        // 0.28 s
    EXPECT_TRUE(world.Visible());
    world.Step(2);  // 0.32 s
    EXPECT_FALSE(world.Visible()) << "the first wait hid it";
    EXPECT_FALSE(world.sense->IsSwinging());
    // The absolute value is needed because q and -q describe the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(world.ChildRotation(0), restA)), 1.0f, 1e-6f) << "rotations put back";
}

TEST(SpiderSense, DisabledItNeitherShowsNorKeepsShowingAndEnablingShowsNothing) {
    SenseWorld world;
    world.sense->Show();
    world.Step();
    // Checked without a step in between, so switching off must hide the icon within the call
    // itself.
    world.sense->SetSpiderSenseActive(false);
    EXPECT_FALSE(world.Visible()) << "hidden at once";
    world.sense->Show();
    world.Step();
    EXPECT_FALSE(world.Visible());
    // The Show() refused above must not be kept and played now; the icon needs a new call.
    world.sense->SetSpiderSenseActive(true);
    world.Step();
    EXPECT_FALSE(world.Visible()) << "the flag only";
    world.sense->Show();
    world.Step();
    EXPECT_TRUE(world.Visible());
}

TEST(SpiderSense, FacesAlongTheCameraKeepingItsUp) {
    SenseWorld world;
    // A turn about the vertical axis changes the camera's forward but leaves its up at (0, 1, 0),
    // so the two expectations check separate parts of the rotation. The icon takes the camera's
    // own direction and does not turn towards its position.
    world.camera->GetTransform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    world.sense->Show();
    world.Step();
    ExpectNear(world.sense->GetTransform().Forward(), world.camera->GetTransform().Forward(), 1e-5f);
    ExpectNear(world.sense->GetTransform().Up(), {0, 1, 0}, 1e-5f);
}

// ---- the hero's calls ----

TEST(HeroEffects, TheShieldZoneSwitchesTheSpiderSenseOffAndBackOn) {
    SenseWorld world;
    Hero& hero = world.SpawnHero({0, 0, 0});
    // Nothing is passed to the hero about the icon; the effect is seen on the sense that this
    // world created.
    hero.SetShieldEffectState(true);
    EXPECT_FALSE(world.sense->isSpiderSenseEnabled);
    world.sense->Show();
    world.Step();
    EXPECT_FALSE(world.Visible());
    hero.SetShieldEffectState(false);
    EXPECT_TRUE(world.sense->isSpiderSenseEnabled);
    // Leaving the zone restores the flag alone, so the Show() made inside it does not appear late.
    EXPECT_FALSE(world.Visible());
}

TEST(HeroEffects, FlyingSwitchesTheAimedHandsWebAndDeathRetractsIt) {
    HeroWorld world;
    // The wall's near face is at x = 3, which gives a flight to the right an end point beyond the
    // two-unit minimum for a line.
    world.Box("WallRight", {3.5f, 0, 0}, {1, 20, 2});
    world.Box("Floor", {0, -0.5f, 0}, {10, 1, 2});
    Hero& hero = world.SpawnHero({0, 0, 0}, true);
    // Aimed up and to the right, so the right hand's web must shoot while the left one stays
    // hidden.
    hero.HandleMove(glm::normalize(glm::vec3(1, 0.3f, 0)));
    world.Step(2);
    auto* rightLine = world.rightWeb->GetComponent<engine::LineRenderer>();
    auto* leftLine = world.leftWeb->GetComponent<engine::LineRenderer>();
    EXPECT_TRUE(rightLine->Enabled()) << "the web line shows while the hero flies";
    EXPECT_FALSE(leftLine->Enabled());
    // Death must end the web state as well as the flight, otherwise the line would stay on screen.
    hero.OnAttackedByEnemy();
    world.Step();
    EXPECT_FALSE(rightLine->Enabled());
}

}  // namespace herotest

namespace herotest {

TEST(HeroEffects, TheHerosDeathBurstsAtItsChestWithoutAWord) {
    HeroWorld world;
    auto* effects = testsupport::BuildTree(world.Scene(), R"({ "name": "HitEffectPool", "components": [{
        "type": "Tarrowin::Managers::HitEffectPool", "hitEffectPrefab": "templates/effects/HitEffect",
        "hitTextEffectPrefabs": ["templates/effects/HitTextPow"] }] })")->GetComponent<Tarrowin::Managers::HitEffectPool>();
    Hero& hero = world.SpawnHero({0, 0, 0});
    ASSERT_EQ(hero.GetChestTransform()->GetGameObject().Name(), "Chest");
    hero.OnAttackedByEnemy();
    // One burst is out of the pool and hangs on the chest, while the idle text count shows that
    // none was spent on this death.
    EXPECT_EQ(effects->IdleBurstCount(), 9);
    EXPECT_EQ(effects->IdleTextCount(), 7);
    // Being a child of the chest makes the burst follow the body as it moves. The count of 1
    // relies on the chest having no other children.
    EXPECT_EQ(hero.GetChestTransform()->ChildCount(), 1) << "the burst rides the chest";
}

}  // namespace herotest

/*
 * Tests the fading copies a fast body leaves behind it and the animator that steps through sprite
 * frames. The afterimage tests switch capturing on, move a body frame by frame and read the
 * controller's active and pooled copies, first on a plain two-part body and then on the real hero.
 * Copies come from a fixed pool and return to it when they expire or capturing stops, so the two
 * counts are checked together. The animator tests use a time step equal to one picture and compare
 * the whole sequence of indices shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "HeroWorld.h"
#include "characters/FrameAnimator.h"
#include "characters/GhostAfterimageController.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/SceneFixture.h"
#include "support/TemplateTree.h"
#include "weapons/SpiderSense.h"

namespace herotest {
namespace {

using Tarrowin::Characters::GhostAfterimageController;

// A body of two parts with no hero, so that it captures whenever it is switched on and moved.
engine::GameObject* Body(engine::Scene& scene, const std::string& fields) {
    // The extra fields are spliced in right after the type, so they must be empty or begin with a
    // comma. The cube, stretched to twice its height, is clearly larger than the 0.3 sphere, which
    // settles which part counts as the largest.
    return testsupport::BuildTree(scene, R"({ "name": "Body",
        "components": [{ "type": "Tarrowin::Characters::GhostAfterimageController" )" + fields + R"( }],
        "children": [
          { "name": "Big", "scale": [1, 2, 1], "components": [{ "type": "engine::MeshFilter", "mesh": "Cube" },
                                                              { "type": "engine::MeshRenderer", "color": "#FF0000" }] },
          { "name": "Small", "position": [0, 1.2, 0], "scale": [0.3, 0.3, 0.3],
            "components": [{ "type": "engine::MeshFilter", "mesh": "Sphere" }, { "type": "engine::MeshRenderer" }] }
        ] })");
}

// Moves `body` along +x at `speed` for `frames` frames, returning the most afterimages alive at once.
int Move(HeroWorld& world, engine::GameObject& body, float speed, int frames) {
    // Returns the peak rather than the final count, because copies expire while later ones are
    // being made.
    auto& afterimages = *body.GetComponent<GhostAfterimageController>();
    int most = 0;
    for (int i = 0; i < frames; ++i) {
        // The shift comes before the step, so that the step sees the movement. At speed 10 and
        // 0.02 s a frame it is 0.2 units.
        body.GetTransform().Translate({speed * static_cast<float>(HeroWorld::kFrame), 0, 0}, true);
        world.Step();
        most = std::max(most, afterimages.ActiveAfterimageCount());
    }
    return most;
}

}  // namespace

TEST(Afterimages, TwelveWaitInThePoolAndTheLargestPartIsCopiedAloneBehindTheBody) {
    HeroWorld world;
    engine::GameObject* body = Body(world.Scene(), "");
    auto& afterimages = *body->GetComponent<GhostAfterimageController>();
    EXPECT_EQ(afterimages.PooledAfterimageCount(), 12);
    EXPECT_EQ(afterimages.LargestRendererIndex(), 0);
    afterimages.SetActive(true);
    Move(world, *body, 10.0f, 1);
    ASSERT_EQ(afterimages.ActiveAfterimageCount(), 1);
    const auto& copy = afterimages.ActiveInstances().front();
    // A vertex count equal to a lone cube's shows that the sphere was left out of the copy.
    EXPECT_EQ(copy.bakedMesh->Vertices().size(), engine::Mesh::Primitive(engine::PrimitiveType::Cube)->Vertices().size());
    const engine::Transform& t = copy.object->GetTransform();
    EXPECT_NEAR(t.Position().x, body->GetTransform().Position().x - 0.25f, 1e-4f) << "behind, against the motion";
    // The copy is drawn at 0.8 of the part's size: (1, 2, 1) becomes (0.8, 1.6, 0.8).
    ExpectNear(t.LossyScale(), {0.8f, 1.6f, 0.8f}, 1e-5f);
    ASSERT_EQ(copy.MaterialInstances.size(), 1u);
    const glm::vec4 tint = copy.MaterialInstances[0]->Color();
    EXPECT_NEAR(tint.r, 1.0f, 1e-5f);
    // An upper bound and not an equality, since the fade from 0.6 may already have begun in the
    // frame that made the copy.
    EXPECT_LE(tint.a, 0.6f);
    EXPECT_TRUE(copy.MaterialInstances[0]->IsTransparent());
}

// Keeping one submesh for each part lets each keep a material of its own within a single copy,
// hence two of both here.
TEST(Afterimages, WithAllPartsOneCopyHoldsTheWholeBodyEachPartItsOwnSubmesh) {
    HeroWorld world;
    engine::GameObject* body = Body(world.Scene(), R"(, "captureOnlyLargestRenderer": false)");
    auto& afterimages = *body->GetComponent<GhostAfterimageController>();
    afterimages.SetActive(true);
    Move(world, *body, 10.0f, 1);
    ASSERT_EQ(afterimages.ActiveAfterimageCount(), 1);
    const auto& copy = afterimages.ActiveInstances().front();
    EXPECT_EQ(copy.bakedMesh->SubMeshCount(), 2);
    EXPECT_EQ(copy.MaterialInstances.size(), 2u);
}

// Takes away one condition at a time and compares the peak number of live copies. Each run lasts
// 30 frames, or 0.6 s, longer than a copy's 0.35 s life, so the count has time to level off.
TEST(Afterimages, CapturesNeedSpeedDistanceAndTheSwitch) {
    const struct {
        const char* name;
        bool on;
        float speed;
        const char* fields;
        int most;
    } cases[] = {
        {"off", false, 10.0f, "", 0},
        {"standing still", true, 0.0f, "", 0},
        // A copy every 0.06 s (each third frame), each living 0.35 s: six at once.
        {"fast", true, 10.0f, "", 6},
        // 0.2 a frame: a copy only each fifth frame, 1.0 on from the last.
        {"spaced wider than it moves", true, 10.0f, R"(, "minDistanceBetweenCaptures": 1.0)", 3},
        {"at most 2 asked, 4 kept", true, 10.0f, R"(, "maxAfterimageCount": 2)", 4},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so that no copy or setting carries over from the row before.
        HeroWorld world;
        engine::GameObject* body = Body(world.Scene(), c.fields);
        body->GetComponent<GhostAfterimageController>()->SetActive(c.on);
        EXPECT_EQ(Move(world, *body, c.speed, 30), c.most) << c.name;
    }
}

TEST(Afterimages, SwitchedOffTheyAreClearedAndTheirMaterialsFreed) {
    HeroWorld world;
    engine::GameObject* body = Body(world.Scene(), "");
    auto& afterimages = *body->GetComponent<GhostAfterimageController>();
    afterimages.SetActive(true);
    // Ten frames are 0.2 s, less than a copy's life. No copy has expired yet, so the empty list
    // below is the work of the switch and not of time.
    Move(world, *body, 10.0f, 10);
    ASSERT_GT(afterimages.ActiveAfterimageCount(), 0);
    afterimages.SetActive(false);
    EXPECT_EQ(afterimages.ActiveAfterimageCount(), 0);
    EXPECT_EQ(afterimages.PooledAfterimageCount(), 12) << "every copy back in the pool";
    // Moving on while switched off must not bring any copy back.
    EXPECT_EQ(Move(world, *body, 10.0f, 10), 0);
}

// Runs the hero from take-off to landing. New copies must stop with the flight, while those
// already made fade out on their own clock instead of vanishing.
TEST(Afterimages, TheHerosCopiesStopWhenItLandsAndFadeOutWithinTheirLifetime) {
    HeroWorld world;
    // Centred at 3.5 and 1 wide, the wall has its face at x = 3, which ends the hero's flight to
    // the right.
    world.Box("WallRight", {3.5f, 0, 0}, {1, 20, 2});
    world.Box("Floor", {0, -0.5f, 0}, {10, 1, 2});
    Hero& hero = world.SpawnHero({-2, 0, 0});
    auto& afterimages = *hero.GetComponent<GhostAfterimageController>();
    hero.SetSpeedAfterimageActive(true);
    hero.HandleMove(glm::normalize(glm::vec3(1, 0.4f, 0)));
    world.Step(10);
    ASSERT_TRUE(hero.IsMoving());
    ASSERT_GT(afterimages.ActiveAfterimageCount(), 0) << "copies while flying";
    const auto& copy = afterimages.ActiveInstances().back();
    int parts = 0;  // the figure's drawn parts; the warning icon is not one
    // Counts the renderers that are not under a SpiderSense. The copy must have exactly as many
    // submeshes, so the warning icon must not be baked into it.
    for (const auto* part : hero.GetComponentsInChildren<engine::MeshRenderer>())
        parts += part->GetComponentInParent<Tarrowin::Weapons::SpiderSense>(true) ? 0 : 1;
    EXPECT_GT(parts, 10);
    EXPECT_EQ(copy.bakedMesh->SubMeshCount(), parts) << "the whole figure in one copy";
    world.Fly();
    ASSERT_FALSE(hero.IsMoving());
    std::vector<float> alphas;
    for (const auto& live : afterimages.ActiveInstances()) alphas.push_back(live.MaterialInstances[0]->Color().a);
    // A colour a copy gains after its fade began fades with the rest.
    const std::shared_ptr<engine::Material> late = afterimages.ActiveInstances().back().MaterialInstances[0];
    // The property has to be absent first, or setting it would not test a colour that turns up
    // after the fade began.
    ASSERT_FALSE(late->HasProperty("_BaseColor"));
    late->SetColor("_BaseColor", glm::vec4(1, 1, 1, 0.6f));
    world.StepSeconds(0.2);
    // After another 0.2 s each copy is past half of its 0.35 s life, so its alpha must be below
    // half of 0.6, that is 0.3.
    for (const auto& live : afterimages.ActiveInstances()) EXPECT_LT(live.MaterialInstances[0]->Color().a, 0.6f * 0.5f);
    EXPECT_LT(late->GetColor("_BaseColor").a, 0.6f * 0.5f);
    // 0.2 + 0.16 = 0.36 s since landing, just over one lifetime, so even the newest copy is gone.
    world.StepSeconds(0.16);
    EXPECT_EQ(afterimages.ActiveAfterimageCount(), 0) << "gone within 0.35 s of landing";
    hero.SetSpeedAfterimageActive(false);
    hero.HandleMove({-1, 0, 0});
    world.Step(10);
    EXPECT_EQ(afterimages.ActiveAfterimageCount(), 0) << "no copies with the speed effect off";
}

// Shaders name their transparency settings differently, so the copy has to set those of the
// source's own shader: _Mode and a blend keyword for Standard, _Surface and another keyword for
// Lit.
TEST(Afterimages, SeeThroughCopiesFollowTheSourcesShader) {
    const engine::Color tint{0.5f, 1, 1, 0.6f};
    engine::Material standard("Standard");
    standard.SetColor("_Color", {1, 0.5f, 0, 1});
    auto copy = GhostAfterimageController::MakeTransparentCopy(standard, tint);
    EXPECT_EQ(copy->RenderQueue(), 3000);
    EXPECT_EQ(copy->GetFloat("_Mode"), 3.0f);
    // With depth writing off, a see-through copy does not block what is drawn behind it
    // afterwards.
    EXPECT_EQ(copy->GetFloat("_ZWrite"), 0.0f);
    EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_NEAR(copy->Color().r, 0.5f, 1e-6f);
    EXPECT_NEAR(copy->Color().a, 0.6f, 1e-6f);
    // The live body still draws with the source material, so tinting that instead of a copy would
    // make the body itself fade.
    EXPECT_EQ(standard.Color().a, 1.0f) << "the source untouched";

    engine::Material lit("Universal Render Pipeline/Lit");
    copy = GhostAfterimageController::MakeTransparentCopy(lit, tint);
    EXPECT_EQ(copy->GetFloat("_Surface"), 1.0f);
    EXPECT_TRUE(copy->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
}

// ---- the frame animator ----

namespace {

// Fixes the time step at 0.125 s, one picture at 8 a second, so each step shows exactly the next
// index. The type names are registered in the constructor, before a test builds a tree that uses
// them.
class FrameAnimatorTest : public testsupport::SceneFixture {
protected:
    FrameAnimatorTest() : SceneFixture(0.125) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    }
    // Frames at 8 a second, one a step; the indices shown over `steps` steps.
    std::vector<int> Play(int frames, bool loop, int steps) {
        static const char* kPictures[] = {"images/HitTextPow.png", "images/HitTextBam.png", "images/HitTextWham.png"};
        std::string list;
        // The three pictures repeat for longer lists; only the index is compared, so repeats do no
        // harm.
        for (int i = 0; i < frames; ++i) list += std::string(i ? ", " : "") + "\"" + kPictures[i % 3] + "\"";
        // The random rate per instance is turned off because it would break the match of one
        // picture to one step.
        engine::GameObject* object = testsupport::BuildTree(scene(), R"({ "name": "Deco", "components": [
            { "type": "engine::SpriteRenderer" },
            { "type": "Tarrowin::Components::FrameAnimator", "spriteFrames": [)" + list + R"(], "framesPerSecond": 8,
              "randomizeFpsPerInstance": false, "playbackMode": "PingPong", "loop": )" + (loop ? "true" : "false") + " }] }");
        auto* animator = object->GetComponent<Tarrowin::Components::FrameAnimator>();
        // The index before the first step is recorded too, so a full run of n steps returns n + 1
        // entries.
        std::vector<int> shown{animator->CurrentFrameIndex()};
        // Ends early once the animator stops, so the length of the result also tells when playback
        // finished.
        for (int i = 0; i < steps && animator->IsPlaying(); ++i) {
            Frames(1);
            shown.push_back(animator->CurrentFrameIndex());
        }
        return shown;
    }
};

}  // namespace

// Ten steps are allowed but three entries come back: 0, up to 1, back to 0, and then the animator
// stops by itself.
TEST_F(FrameAnimatorTest, PingPongOfTwoFramesWithoutLoopPlaysThereAndBackOnce) {
    EXPECT_EQ(Play(2, false, 10), (std::vector<int>{0, 1, 0}));
}

// Eight steps give nine entries, two full bounces. The end pictures 0 and 2 are shown once at each
// turn, not twice.
TEST_F(FrameAnimatorTest, PingPongOfThreeFramesBouncesWithOrWithoutLoop) {
    const std::vector<int> bounce{0, 1, 2, 1, 0, 1, 2, 1, 0};
    EXPECT_EQ(Play(3, false, 8), bounce);
    EXPECT_EQ(Play(3, true, 8), bounce);
}

}  // namespace herotest

/*
 * Tests how rigid bodies move: constraints, step length, forces and drag, the link between body
 * and transform, and joints. Bodies are set up through their components, the world is stepped a
 * known number of times, and positions or speeds are compared with values that follow from the
 * 0.02 s step. StepProbe samples a body from inside the fixed-step callback, which allows movement
 * to be measured per step and not per frame. The ragdoll test combines the rest by switching a
 * jointed figure from kinematic to dynamic.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them: at 90
// degrees it is 0.707, acos gives 0.785 and doubling gives 1.571. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 because rounding slightly above it
// would make acos return NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

Rigidbody& DynamicBox(PhysicsFixture& f, GameObject& go, const glm::vec3& size) {
    auto& rb = go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>().SetSize(size);
    (void)f;
    return rb;
}

// Records the body's position at every physics-step callback, before the world steps.
class StepProbe : public Component {
public:
    // Must be set before the first fixed step, since FixedUpdate uses it unchecked. Not owned.
    Rigidbody* body = nullptr;
    std::vector<float> xs;

protected:
    // Because it runs ahead of the world's step, the first sample is the starting position and
    // neighbouring samples are one step apart.
    void FixedUpdate() override { xs.push_back(body->Position().x); }
};

}  // namespace

TEST_F(PhysicsFixture, ConstraintsKeepABodyInThePlaneWithoutTurning) {
    // A slope falling away along +z would carry a free box off the plane and tumble it.
    GameObject& slope = Box("Slope", {0, -1, 0}, {10, 1, 10}).GetGameObject();
    slope.GetTransform().SetRotation(glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
    GameObject& held = Make("Held", {-2, 1, 0});
    GameObject& free = Make("Free", {2, 1, 0});
    Rigidbody& heldBody = DynamicBox(*this, held, {0.5f, 0.5f, 0.5f});
    Rigidbody& freeBody = DynamicBox(*this, free, {0.5f, 0.5f, 0.5f});
    // Set before the velocities and the impulse, which both have a z part, so the constraint has
    // to hold against direct pushes as well as the slope.
    heldBody.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    // Both bodies get the same push. The free one shows that the scene would move and turn the
    // held one if the constraints did nothing.
    for (Rigidbody* rb : {&heldBody, &freeBody}) {
        rb->SetVelocity({1, 0, 2});
        rb->SetAngularVelocity({3, 1, 2});
        rb->AddForce({0, 0, 5}, ForceMode::Impulse);
    }
    StepPhysics(100);

    EXPECT_GT(std::abs(free.GetTransform().Position().z), 0.5f);  // the scene does push off the plane
    EXPECT_GT(AngleBetween(free.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 0.2f);
    EXPECT_NEAR(held.GetTransform().Position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(heldBody.Position().z, 0.0f, 1e-5f);
    EXPECT_LT(AngleBetween(held.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1e-4f);
    // Compared exactly: velocity along a frozen axis has to be zero, not merely small.
    EXPECT_EQ(heldBody.Velocity().z, 0.0f);
    EXPECT_LT(held.GetTransform().Position().y, 0.5f);  // it still fell onto the slope
}

TEST_F(PhysicsFixture, HalvingTheStepHalvesHowFarABodyMovesPerStep) {
    struct Case {
        float fixedStep, timeScale;
    };
    // At 2 units/s a step of 0.02 s covers 0.04 and one of 0.01 s covers 0.02. The last two cases
    // differ only in time scale, which may change how many steps run but not how far one step
    // goes.
    const Case cases[] = {{0.02f, 1.0f}, {0.01f, 0.5f}, {0.01f, 1.0f}};
    std::vector<float> perStep;
    for (const Case& c : cases) {
        Application local;  // a fresh clock for each case
        // The clock settings follow the creation of the application because they are meant for its
        // fresh clock, and come before the first frame.
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        GameObject& go = local.GetScene().CreateGameObject("Mover");
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        go.AddComponent<SphereCollider>();
        rb.SetVelocity({2, 0, 0});
        auto& probe = go.AddComponent<StepProbe>();
        probe.body = &rb;
        local.StepFrames(30);
        // Stops the test before the samples at 0 and 1 are read further down.
        ASSERT_GE(probe.xs.size(), 5u);
        // Once per fixed step: every step moves the same distance, speed × step length.
        for (std::size_t i = 1; i < probe.xs.size(); ++i)
            EXPECT_NEAR(probe.xs[i] - probe.xs[i - 1], 2.0f * c.fixedStep, 1e-5f) << c.fixedStep << " step " << i;
        // One sample per counted step, so the callback neither skipped a step nor ran twice in
        // one.
        EXPECT_EQ(probe.xs.size(), Time::FixedStepCount());
        perStep.push_back(probe.xs[1] - probe.xs[0]);
    }
    EXPECT_NEAR(perStep[1], perStep[0] / 2, 1e-5f);
}

TEST_F(PhysicsFixture, ForcesImpulsesAndDrag) {
    struct Case {
        const char* what;
        float mass, drag;
        glm::vec3 push;
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s, from 1 unit/s
    };
    // Drag takes drag × step off the speed: 10 × 0.02 = 0.2 leaves 0.8. At 100 that share would be
    // 2, and the speed stops at zero instead of turning round. An impulse adds push / mass, 4 / 2
    // = 2, and a force adds push / mass × step, 100 / 2 × 0.02 = 1, both on top of the initial 1.
    const Case cases[] = {
        {"coasting", 1, 0, {0, 0, 0}, ForceMode::Force, 1.0f},
        {"drag 10 takes a fifth a step", 1, 10, {0, 0, 0}, ForceMode::Force, 0.8f},
        {"drag 100 stops it", 1, 100, {0, 0, 0}, ForceMode::Force, 0.0f},
        {"impulse over mass", 2, 0, {4, 0, 0}, ForceMode::Impulse, 3.0f},
        {"force over a step", 2, 0, {100, 0, 0}, ForceMode::Force, 2.0f},
    };
    for (const Case& c : cases) {
        GameObject& go = Make(c.what, {0, 0, 0});
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetMass(c.mass);
        rb.SetDrag(c.drag);
        rb.SetVelocity({1, 0, 0});
        rb.AddForce(c.push, c.mode);
        StepPhysics();
        EXPECT_NEAR(rb.Velocity().x, c.expectedSpeed, 1e-4f) << c.what;
        // Removed at once, so the next case steps with only its own body in the scene.
        DestroyImmediate(&go);
    }
}

TEST_F(PhysicsFixture, BodiesAndTransformsFollowEachOther) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Make("Crate", {0, 3, 0});
    Rigidbody& rb = DynamicBox(*this, crate, {1, 1, 1});
    StepPhysics(10);
    const float fallen = crate.GetTransform().Position().y;
    EXPECT_LT(fallen, 3.0f);  // the step wrote the pose back
    EXPECT_NEAR(rb.Position().y, fallen, 1e-5f);

    crate.GetTransform().SetPosition({4, 2, 0});  // code moves it: a teleport
    // The body reports the new place without a step in between, so code may move the transform and
    // read the body straight away.
    EXPECT_NEAR(glm::distance(rb.Position(), glm::vec3(4, 2, 0)), 0.0f, 1e-5f);
    // Three seconds, ample for the drop from y = 2 to the resting height of 0.5, half the crate's
    // size above the floor.
    StepPhysics(150);
    EXPECT_NEAR(crate.GetTransform().Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);  // resting on the floor

    // A kinematic body set through the body: the transform follows after the step.
    rb.SetIsKinematic(true);
    rb.SetPosition({-2, 1, 0});
    // Still the old place: a position set on the body reaches the transform only with the next
    // step, unlike the other direction above.
    EXPECT_NEAR(crate.GetTransform().Position().x, 4.0f, 1e-3f);
    StepPhysics();
    EXPECT_NEAR(glm::distance(crate.GetTransform().Position(), glm::vec3(-2, 1, 0)), 0.0f, 1e-5f);
    StepPhysics(20);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 1e-5f);  // kinematic: no gravity

    // Removing the floor wakes what rested on it.
    GameObject& other = Make("Other", {6, 0.5f, 0});
    DynamicBox(*this, other, {1, 1, 1});
    StepPhysics(200);
    const float rested = other.GetTransform().Position().y;
    DestroyImmediate(&scene().RootTransforms().front()->GetGameObject());  // the floor
    StepPhysics(20);
    EXPECT_LT(other.GetTransform().Position().y, rested - 0.5f);
}

TEST_F(PhysicsFixture, ARagdollSwitchedOnFallsApartUnderGravity) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& enemy = Make("Enemy", {0, 1, 0});
    auto& rootBody = enemy.AddComponent<Rigidbody>();
    // The standing enemy is one upright capsule that cannot tip over or leave the plane.
    rootBody.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    auto& selfCollider = enemy.AddComponent<CapsuleCollider>();

    struct Bone {
        GameObject* go;
        Rigidbody* rb;
        Collider* collider;
    };
    // Makes one body part in its standing state: kinematic, so it follows its parent, and with its
    // box off, so that only the capsule collides. Positions are in world space, and the parent
    // must exist first.
    auto bone = [&](const char* name, const glm::vec3& at, Transform& parent, const glm::vec3& size) {
        GameObject& go = Make(name, at, &parent);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetEnabled(false);
        return Bone{&go, &rb, &box};
    };
    const Bone hips = bone("Hips", {0, 1, 0}, enemy.GetTransform(), {0.4f, 0.3f, 0.3f});
    const Bone spine = bone("Spine", {0, 1.5f, 0}, hips.go->GetTransform(), {0.4f, 0.6f, 0.3f});
    const Bone head = bone("Head", {0, 2.05f, 0}, spine.go->GetTransform(), {0.3f, 0.3f, 0.3f});
    const Bone arm = bone("Arm", {0.45f, 1.6f, 0}, spine.go->GetTransform(), {0.5f, 0.15f, 0.15f});
    auto& waist = spine.go->AddComponent<CharacterJoint>();
    waist.SetConnectedBody(hips.rb);
    // Anchors are in the joint object's own space and mark where two parts meet. The waist is at
    // 1.5 - 0.3 = 1.2, which is 0.2 above the hips' centre; the neck is at 2.05 - 0.15 = 1.9,
    // which is 0.4 above the spine's.
    waist.SetAnchor({0, -0.3f, 0});
    auto& neck = head.go->AddComponent<HingeJoint>();
    neck.SetConnectedBody(spine.rb);
    neck.SetAnchor({0, -0.15f, 0});
    auto& shoulder = arm.go->AddComponent<BallJoint>();
    shoulder.SetConnectedBody(spine.rb);
    shoulder.SetAnchor({-0.25f, 0, 0});

    StepPhysics(30);  // standing: the kinematic bones ride along
    const glm::vec3 rootAt = enemy.GetTransform().Position();
    // Measured from the root, so it does not matter where the capsule settled: 2.05 - 1 = 1.05 as
    // built.
    EXPECT_NEAR(head.go->GetTransform().Position().y - rootAt.y, 1.05f, 1e-4f);

    // Switched on: own collider off, own body kinematic, the parts loose and pushed sideways.
    selfCollider.SetEnabled(false);
    // The root stays where it is from now on, while the bones move on their own although they are
    // still its children.
    rootBody.SetIsKinematic(true);
    for (const Bone& b : {hips, spine, head, arm}) {
        b.collider->SetEnabled(true);
        // Made dynamic before the impulse, since a kinematic body is not moved by forces.
        b.rb->SetIsKinematic(false);
        b.rb->AddForce({1.5f, 0, 0}, ForceMode::Impulse);
    }
    StepPhysics(150);

    // The root must not be dragged along by its falling parts.
    EXPECT_NEAR(glm::distance(enemy.GetTransform().Position(), rootAt), 0.0f, 1e-5f);
    EXPECT_LT(hips.go->GetTransform().Position().y, 0.4f);
    EXPECT_LT(head.go->GetTransform().Position().y, 0.8f);  // the head came down from above two
    // The figure has to topple as well as sink: an upright spine would mean that the joints or the
    // sideways push had no effect.
    EXPECT_GT(AngleBetween(spine.go->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), glm::radians(30.0f));
    // The joints still hold the parts together.
    auto gap = [](const Bone& a, const glm::vec3& anchorInA, const Bone& b, const glm::vec3& anchorInB) {
        return glm::distance(a.go->GetTransform().TransformPoint(anchorInA), b.go->GetTransform().TransformPoint(anchorInB));
    };
    // Both anchors are turned into world points and should coincide. The second offset is the same
    // spot seen from the connected part, for example {0.2, 0.1, 0} on the spine for the shoulder:
    // 0.45 - 0.25 = 0.2 across and 1.6 - 1.5 = 0.1 up. The 0.05 leaves room for a little joint
    // stretch.
    EXPECT_LT(gap(spine, {0, -0.3f, 0}, hips, {0, 0.2f, 0}), 0.05f);
    EXPECT_LT(gap(head, {0, -0.15f, 0}, spine, {0, 0.4f, 0}), 0.05f);
    EXPECT_LT(gap(arm, {-0.25f, 0, 0}, spine, {0.2f, 0.1f, 0}), 0.05f);
}

/*
 * Checks that physics components can be described in JSON and arrive in the world as written. The
 * first test writes a template, loads and instantiates it, reads the fields back through the
 * components, and then casts a ray and steps the world to see that the copy really takes part in
 * the simulation. The second drives the LayerMask codec directly, reading names and numbers and
 * writing them back.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/FieldContext.h"
#include "engine/time/Time.h"

using namespace engine;
using assets_test::AssetTest;

TEST_F(AssetTest, TemplatesSetThePhysicsFields) {
    // The "." in connectedBody leads to the template's root object, so the head hangs on the
    // enemy's own Rigidbody. The head is kinematic and serves as a fixed hook until the test lets
    // it go.
    Write("templates/Enemy.json", R"({
        "name": "Enemy", "layer": "Hero",
        "components": [
            {"type": "Rigidbody", "mass": 2, "drag": 10, "constraints": ["FreezePositionZ", "FreezeRotation"],
             "interpolation": "Interpolate"},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "center": [0, 0.6, 0]}
        ],
        "children": [
            {"name": "AttackZone", "position": [0.6, 0.5, 0],
             "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 1, 1]}]},
            {"name": "Head", "position": [0, 1.4, 0], "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                {"type": "SphereCollider", "radius": 0.2},
                {"type": "HingeJoint", "connectedBody": ".", "axis": [0, 0, 1], "useLimits": true, "lowerLimit": -30}
            ]}
        ]
    })");
    auto enemy = Resources::Load<Template>("templates/Enemy");
    // The log may be empty when loading fails, so the message checks before taking its first
    // entry.
    ASSERT_TRUE(enemy) << (log.Texts().empty() ? "" : log.Texts()[0]);
    GameObject* copy = Instantiate(enemy);
    ASSERT_TRUE(copy);
    // The streamed part is evaluated only when the check fails, and then there is a first entry to
    // read.
    EXPECT_TRUE(log.Texts().empty()) << log.Texts()[0];

    auto* rb = copy->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(rb->Drag(), 10.0f);
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->Interpolation(), RigidbodyInterpolation::Interpolate);
    auto* capsule = copy->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->Height(), 1.2f);
    EXPECT_EQ(capsule->Center(), glm::vec3(0, 0.6f, 0));
    GameObject& zone = copy->GetTransform().Find("AttackZone")->GetGameObject();
    EXPECT_TRUE(zone.GetComponent<BoxCollider>()->IsTrigger());
    // The zone has no Rigidbody, so its collider attaches to the one on its parent.
    EXPECT_EQ(zone.GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    GameObject& head = copy->GetTransform().Find("Head")->GetGameObject();
    auto* hinge = head.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge->ConnectedBody(), rb);
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->LowerLimit(), -30.0f);
    EXPECT_TRUE(head.GetComponent<Rigidbody>()->IsKinematic());

    // The copy is in the world: the capsule stands on its centre, the trigger rides along.
    const auto hit = Physics::Raycast({0, 0.6f, -5}, {0, 0, 1}, 10, LayerMask::GetMask({"Hero"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, capsule);
    // The ray starts at z = -5 and the capsule's surface is at -0.3, its radius, which leaves 4.7.
    EXPECT_NEAR(hit->distance, 4.7f, 1e-3f);
    // With no floor it would fall 0.8 in these steps; the hinge hangs it from its kinematic head.
    app->StepFrames(20, Time::FixedDeltaTime());
    EXPECT_GT(copy->GetTransform().Position().y, -0.05f);
    // The head ignores gravity, so once it is loose the enemy's own weight pulls both of them
    // down.
    head.GetComponent<Rigidbody>()->SetIsKinematic(false);
    app->StepFrames(20, Time::FixedDeltaTime());
    EXPECT_LT(copy->GetTransform().Position().y, -0.1f);  // loose now, though drag 10 slows the fall
}

TEST_F(AssetTest, LayerMaskFieldsReadNamesAndNumbers) {
    struct Case {
        const char* json;
        bool ok;
        int mask;
    };
    const int hero = 1 << LayerMask::NameToLayer("Hero"), wall = 1 << LayerMask::NameToLayer("Wall");
    // A mask may be one name, a list of names or a whole number. 4294967295 has all 32 bits set
    // and reads as -1, while 8589934592 is 2 to the power of 33 and does not fit. A list may hold
    // only known names, so [3] is refused although a bare 6 is accepted.
    const Case cases[] = {
        {R"("Wall")", true, wall},
        {R"(["Hero", "Wall"])", true, hero | wall},
        {R"([])", true, 0},
        {"-1", true, -1},
        {"4294967295", true, -1},
        {"6", true, 6},
        {R"(["Hero", "Nowhere"])", false, 0},
        {"[3]", false, 0},
        {"true", false, 0},
        {"8589934592", false, 0},
    };
    for (const Case& c : cases) {
        FieldContext context("templates/Test.json");
        // A starting value that no case expects, so a Read that reports success without storing
        // anything is noticed.
        LayerMask mask = 12345;
        std::string error;
        EXPECT_EQ(FieldCodec<LayerMask>::Read(mask, nlohmann::json::parse(c.json), context, error), c.ok) << c.json;
        // After a refusal only the error text is checked; the value left in the mask is not part
        // of the test.
        if (c.ok) EXPECT_EQ(mask.value, c.mask) << c.json;
        else EXPECT_FALSE(error.empty()) << c.json;
    }
    // Written as names, read back the same.
    FieldContext context("x");
    nlohmann::json out;
    FieldCodec<LayerMask>::Write(LayerMask(hero | wall), out, context);
    EXPECT_EQ(out, nlohmann::json::parse(R"(["Hero", "Wall"])"));
    // Bit 20 has no layer name here, so it is written as the plain number 1048576. The write
    // replaces the list that out held before.
    FieldCodec<LayerMask>::Write(LayerMask(1 << 20), out, context);
    EXPECT_EQ(out, nlohmann::json(1 << 20));
}

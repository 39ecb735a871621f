/*
 * Checks how the layer config is read, how it fails and what it does to a running world. The first
 * tests look at the config the application starts with, then at Parse and Load given bad input:
 * Parse returns nothing and fills an error string, while Load logs the error and falls back to
 * defaults. The last test applies a parsed config to the physics system and lets crates fall to
 * see which layers still collide.
 */
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayerConfig.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace engine;
using physics_test::PhysicsFixture;

TEST(PhysicsLayerConfig, TheShippedConfigNamesTheGameLayers) {
    testsupport::TestApplication app;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // The names added by the config sit at 8 or above, clear of built-in ones such as "Ignore
    // Raycast" at 2.
    for (const char* name : {"Hero", "Wall", "DeadZone"}) EXPECT_GE(LayerMask::NameToLayer(name), 8) << name;
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Wall")), "Wall");
    // An unknown name adds no bit to the mask, although NameToLayer gives -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Hero", "Wall", "NoSuchLayer"}),
              (1 << LayerMask::NameToLayer("Hero")) | (1 << LayerMask::NameToLayer("Wall")));
    EXPECT_TRUE(Physics::QueriesHitTriggers());
}

TEST(PhysicsLayerConfig, BrokenRecordsAreRefusedNamingTheField) {
    // Pairs of a bad text and the words its error must contain. Key 32 is one past the last bit of
    // a 32-bit mask, key 2 belongs to a built-in layer, and a name may not appear twice, not even
    // one that repeats the built-in "Default". An ignoreCollisions entry needs two names, both
    // known.
    const std::pair<const char*, const char*> cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "root"},
        {R"({"layers": ["Hero"]})", "\"layers\""},
        {R"({"layers": {"32": "Hero"}})", "\"32\""},
        {R"({"layers": {"x": "Hero"}})", "\"x\""},
        {R"({"layers": {"2": "Hero"}})", "built in"},
        {R"({"layers": {"8": ""}})", "layer 8"},
        {R"({"layers": {"8": "Hero", "9": "Hero"}})", "\"Hero\""},
        {R"({"layers": {"8": "Default"}})", "\"Default\""},
        {R"({"ignoreCollisions": [["Default"]]})", "\"ignoreCollisions\""},
        {R"({"ignoreCollisions": [["Default", "Nowhere"]]})", "\"Nowhere\""},
        {R"({"queriesHitTriggers": "yes"})", "\"queriesHitTriggers\""},
        {R"({"ignoreCollision": []})", "unknown field"},
    };
    for (auto [text, mention] : cases) {
        std::string error;
        EXPECT_FALSE(PhysicsLayerConfig::Parse(text, "configs/PhysicsLayers.json", error)) << text;
        EXPECT_NE(error.find("configs/PhysicsLayers.json"), std::string::npos) << error;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
}

TEST(PhysicsLayerConfig, AMissingOrBrokenFileIsALoggedErrorAndEverythingCollides) {
    testsupport::LogCapture log{LogKind::Error};
    const testsupport::TempDir folder;
    const auto& dir = folder.Path();
    const auto broken = dir / "PhysicsLayers.json";
    // Only the last field is wrong. The valid layer and ignored pair before it must be dropped
    // too, which shows that a broken file is never half applied.
    std::ofstream(broken) << R"({"layers": {"8": "Hero"}, "ignoreCollisions": [["Hero", "Hero"]], "queriesHitTriggers": 3})";
    for (const auto& path : {broken, dir / "missing.json"}) {
        // Clearing here lets the count of one error apply to this path alone.
        log.Clear();
        const PhysicsLayerConfig config = PhysicsLayerConfig::Load(path);
        ASSERT_EQ(log.Texts().size(), 1u) << path;
        EXPECT_NE(log.Texts()[0].find(path.string()), std::string::npos) << log.Texts()[0];
        EXPECT_TRUE(config.layers.empty());
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) ASSERT_TRUE(config.LayersCollide(a, b));
        EXPECT_TRUE(config.queriesHitTriggers);
    }
}

TEST_F(PhysicsFixture, IgnoredLayerPairsPassThroughEachOther) {
    std::string error;
    const auto config = PhysicsLayerConfig::Parse(
        R"({"layers": {"8": "Hero", "9": "Wall", "12": "Ghost"}, "ignoreCollisions": [["Ghost", "Wall"]]})", "test", error);
    ASSERT_TRUE(config) << error;
    // Applied before any object is made, because SetLayer looks names up and "Ghost" has to exist
    // by then.
    app.GetSystem<PhysicsSystem>()->ApplyConfig(*config);
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 12);

    // Centre -0.5 and height 1 put the floor's top at y = 0, so a crate centred at 0.5 starts just
    // resting on it.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 4}, "Wall");
    auto crate = [&](const char* name, float x, const char* layer) -> GameObject& {
        GameObject& go = Make(name, {x, 0.5f, 0});
        SetLayer(go, layer);
        go.AddComponent<Rigidbody>();
        go.AddComponent<BoxCollider>();
        Record(go);
        return go;
    };
    GameObject& solid = crate("Solid", -3, "Default");
    GameObject& ghost = crate("Ghost", 0, "Ghost");
    GameObject& turned = crate("Turned", 3, "Default");
    StepPhysics(30);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
    // Thirty steps of 0.02 s are 0.6 s of free fall, about 1.8 units, which takes the ghost from
    // 0.5 to roughly -1.3.
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(turned.GetTransform().Position().y, 0.5f, 0.02f);
    const auto j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Ghost CollisionEnter Floor"), 0);

    SetLayer(turned, "Ghost");  // a layer changed in code takes effect at the next step
    StepPhysics(30);
    EXPECT_LT(turned.GetTransform().Position().y, -1.0f);
}

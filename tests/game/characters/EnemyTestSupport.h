#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/SlowMotionManager.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TemplateTree.h"

namespace enemytest {

// A floor whose top is at y = 0 from x = -5 to 5, the slow-motion manager, and the game's own
// enemy and hero templates. Frames are 1/16 s, exact in binary, so that timed phases end on
// known frames.
struct EnemyFixture : testsupport::SceneFixture {
    static constexpr double kFrame = 0.0625;

    EnemyFixture() : SceneFixture(kFrame) {}

    testsupport::LogCapture log;
    Tarrowin::Managers::SlowMotionManager* slowMotion = nullptr;

    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        slowMotion = &Scene().CreateGameObject("SlowMotionManager").AddComponent<Tarrowin::Managers::SlowMotionManager>();
        Build(R"({ "name": "Floor", "layer": "Wall", "position": [0, -0.25, 0], "scale": [10, 0.5, 1],
                   "components": [ { "type": "engine::BoxCollider" } ] })");
    }
    // The scene goes while the tests' own members still listen.
    void TearDown() override { app.Shutdown(); }

    engine::Scene& Scene() { return scene(); }
    engine::GameObject* Build(const std::string& json) { return testsupport::BuildTree(Scene(), json); }

    // An instance of a template of the game's assets, placed before its first Start.
    engine::GameObject* Spawn(const std::string& path, glm::vec3 at, float yawDegrees = 0.0f) {
        auto source = engine::Resources::Load<engine::Template>(path);
        engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
        if (!object) {
            ADD_FAILURE() << "cannot instantiate " << path;
            return nullptr;
        }
        object->GetTransform().SetPositionAndRotation(at, glm::quat(glm::radians(glm::vec3(0.0f, yawDegrees, 0.0f))));
        return object;
    }
    template <class T> T* SpawnEnemy(const std::string& name, glm::vec3 at, float yawDegrees = 0.0f) {
        engine::GameObject* object = Spawn("templates/enemies/" + name, at, yawDegrees);
        return object ? object->GetComponent<T>() : nullptr;
    }

    void Step(int frames) { Frames(frames); }
};

}  // namespace enemytest

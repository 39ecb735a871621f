#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace assets_test {

std::vector<std::string>& Journal();

class Recorder : public engine::Component {
public:
    std::string label = "r";

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
};

struct LevelEntry {
    std::string prefabName;
    bool hasSkinReward = false;
    int rewardSkinIndex = 0;
    float countdown = 30.0f;
};

struct LevelOrder {
    std::vector<LevelEntry> levelSequence;
    std::string levelPrefabPath = "tarrowin levels/";
};

class Mover : public engine::Component {
public:
    float speed = 1.0f;
    engine::Ref<engine::Transform> target;
    engine::Ref<Mover> buddy;
    engine::Ref<engine::GameObject> chest;
    std::vector<engine::Ref<Recorder>> team;
    engine::AssetRef<engine::Template> bomb;
    engine::AssetRef<LevelOrder> levels;
};

// Writes down in Awake what the rest of the tree looks like by then.
class Probe : public engine::Component {
public:
    engine::Ref<Recorder> child;
    std::string seen;

protected:
    void Awake() override;
};

// A transform with fields of its own, as a UI rect has.
class Rect : public engine::Transform {
public:
    glm::vec2 size{100.0f, 100.0f};
};

// A component no one registered, which therefore cannot be copied.
class Unregistered : public engine::Component {};

void RegisterTestTypes();

// A scratch assets folder and a running application; every logged error is kept.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Write(const std::string& path, const std::string& text) const;

    engine::Scene& scene() { return app->GetScene(); }

    testsupport::TempDir folder;
    const std::filesystem::path root = folder.Path();
    std::unique_ptr<engine::Application> app;
    testsupport::LogCapture log{engine::LogKind::Error};
};

}  // namespace assets_test

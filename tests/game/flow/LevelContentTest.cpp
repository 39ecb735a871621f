#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/Level.h"
#include "flow/LevelOrderConfig.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Tarrowin::Managers::Level;
using Tarrowin::Managers::LevelOrderConfig;

namespace {

// The camera's normal view: orthographic size 5 on the 1080x1920 portrait screen. It follows the
// hero's height only, so a level may climb as high as it likes but never runs out at the sides.
constexpr float kHalfHeight = 5.0f;
constexpr float kHalfWidth = kHalfHeight * 1080.0f / 1920.0f;

bool InView(const engine::Transform& t) {
    const glm::vec3 p = t.LocalPosition();
    const glm::vec3 half = t.LocalScale() * 0.5f;
    return std::abs(p.x) + half.x <= kHalfWidth + 1e-4f;
}

// The camera follows the hero up and down, so a level may be taller than the screen, never wider.
bool InWidth(const engine::Transform& t) { return std::abs(t.LocalPosition().x) + t.LocalScale().x * 0.5f <= kHalfWidth + 1e-4f; }

// The span from the floor's bottom to the ceiling's top: the borders' lowest and highest edges.
std::pair<float, float> BorderSpan(const engine::Transform& geometry) {
    std::pair<float, float> span{1e9f, -1e9f};
    for (const engine::Transform* part : geometry.Children()) {
        if (!part->GetGameObject().CompareTag("WallBorder")) continue;
        const float y = part->LocalPosition().y, half = part->LocalScale().y * 0.5f;
        span = {std::min(span.first, y - half), std::max(span.second, y + half)};
    }
    return span;
}

}  // namespace

TEST(LevelContent, EveryLevelOfTheOrderIsSolidGeometryOnTheWallLayerOneScreenWideWithAHeroSpawnInView) {
    testsupport::LogCapture log;
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    testsupport::TempDir data;
    engine::Application app(engine::Application::Options{data.Path(), true});
    auto order = engine::Resources::Load<LevelOrderConfig>("configs/LevelOrderConfig");
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->ValidateConfig().first);
    ASSERT_GE(order->TotalLevels(), 10);

    const int wall = engine::Layers::NameToLayer("Wall");
    ASSERT_GE(wall, 0);
    for (const auto& info : order->RuntimeSequence()) {
        SCOPED_TRACE(info.prefabName);
        auto level = engine::Resources::Load<engine::Template>(order->GetLevelPrefabPath(info));
        ASSERT_TRUE(level);
        const engine::GameObject& root = level->Root();
        EXPECT_NE(root.GetComponent<Level>(), nullptr);
        const engine::Transform* spawn = root.GetTransform().Find("HeroSpawn");
        ASSERT_NE(spawn, nullptr);
        EXPECT_TRUE(InView(*spawn));
        const engine::Transform* geometry = root.GetTransform().Find("Geometry");
        ASSERT_NE(geometry, nullptr);
        int borders = 0, platforms = 0;
        const auto [bottom, top] = BorderSpan(*geometry);
        for (const engine::Transform* part : geometry->Children()) {
            const engine::GameObject& go = part->GetGameObject();
            EXPECT_EQ(go.Layer(), wall) << go.Name();
            EXPECT_NE(go.GetComponent<engine::BoxCollider>(), nullptr) << go.Name();  // stops flights and webs
            EXPECT_TRUE(InWidth(*part)) << go.Name();
            const float y = part->LocalPosition().y, half = part->LocalScale().y * 0.5f;
            EXPECT_GE(y - half, bottom - 1e-4f) << go.Name();
            EXPECT_LE(y + half, top + 1e-4f) << go.Name();
            borders += go.CompareTag("WallBorder");
            platforms += go.CompareTag("Untagged");
        }
        EXPECT_EQ(borders, 4);  // floor, ceiling and the two side walls
        EXPECT_GE(platforms, 1);
        EXPECT_EQ(borders + platforms, geometry->ChildCount());
    }
}

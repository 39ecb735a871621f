#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "flow/CameraManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TemplateTree.h"

using Tarrowin::Managers::CameraManager;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::PlayerControlAggregator;

namespace {

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// A camera rig as the game scene has it, with seven background slots, the control gate with
// play handed over, and a player to follow. Frames are 1/16 s long, exact in binary, so that
// the eased values can be checked frame by frame.
struct CameraFixture : testsupport::SceneFixture {
    static constexpr double kFrame = 0.0625;

    CameraFixture() : SceneFixture(kFrame) {}

    testsupport::LogCapture log;
    PlayerControlAggregator* gate = nullptr;
    CameraManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<bool> transitions;
    std::vector<bool> closeups;
    engine::Subscription transitionSub = CameraManager::OnCameraTransitionStateChanged.SubscribeScoped(
        [this](bool on) { transitions.push_back(on); });
    engine::Subscription closeupSub =
        CameraManager::OnVictoryCloseupStateChanged.SubscribeScoped([this](bool on) { closeups.push_back(on); });

    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        gate = &app.GetScene().CreateGameObject("Gate").AddComponent<PlayerControlAggregator>();
        gate->SetAllowFromUI(true);
        std::string backgrounds, slots;
        for (int i = 0; i < 7; ++i) {
            backgrounds += std::string(i ? "," : "") + "{ \"name\": \"Bg" + std::to_string(i) + "\" }";
            slots += std::string(i ? "," : "") + "\"Bg" + std::to_string(i) + "\"";
        }
        engine::GameObject* rig = testsupport::BuildTree(app.GetScene(), R"({
            "name": "CameraRig", "position": [0, 0, -10],
            "components": [ { "type": "Tarrowin::Managers::CameraManager", "backgroundImages": [)" + slots + R"(] } ],
            "children": [ { "name": "Lens", "components": [ { "type": "engine::Camera", "orthographic": true, "orthographicSize": 3 } ] },
                          )" + backgrounds + "] }");
        ASSERT_NE(rig, nullptr);
        manager = rig->GetComponent<CameraManager>();
        camera = rig->GetComponentInChildren<engine::Camera>();
        Step(1);
    }

    void AddPlayer(glm::vec3 at) {
        player = &app.GetScene().CreateGameObject("Somebody");
        player->SetTag("Player");
        player->GetTransform().SetPosition(at);
    }
    void Step(int frames) { Frames(frames); }
    glm::vec3 Position() const { return manager->GetTransform().Position(); }
    bool Blocked(const char* block) const { return gate->GetActiveBlocks().count(block) > 0; }
    // Steps until the glide after a level change has started (its first frame already moved).
    int StepUntilGlide() {
        for (int i = 1; i <= 100; ++i) {
            Step(1);
            if (manager->IsInSmoothTransition()) return i;
        }
        ADD_FAILURE() << "no glide started";
        return -1;
    }
};

}  // namespace

TEST_F(CameraFixture, StartsAtTheDefaultSizeWithTheFirstBackground) {
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(manager->GetCurrentBackgroundIndex(), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(app.GetScene().Find("Bg" + std::to_string(i)) != nullptr, i == 0) << i;
}

TEST_F(CameraFixture, GlidesToTheHeroAfterALevelChangeAndThenFollowsIt) {
    AddPlayer({1.0f, 4.0f, 0.0f});
    LevelManager::OnLevelChanged(0);
    const int framesToStart = StepUntilGlide();
    EXPECT_EQ(framesToStart, 2);  // the hero search waits 0.1 s
    EXPECT_TRUE(Blocked(PlayerControlAggregator::Block_CameraTransition));
    EXPECT_FALSE(gate->IsControlEnabled());
    EXPECT_EQ(transitions, std::vector<bool>{true});

    // 0.8 s (the glide's 13th frame reaches it), eased by smoothstep; only y moves.
    for (int frame = 1; frame < 13; ++frame) {
        EXPECT_NEAR(Position().y, 4.0f * SmoothStep(frame * 0.0625f / 0.8f), 1e-5f) << frame;
        EXPECT_FLOAT_EQ(Position().x, 0.0f);
        EXPECT_TRUE(manager->IsInSmoothTransition());
        Step(1);
    }
    EXPECT_FLOAT_EQ(Position().y, 4.0f);
    EXPECT_FALSE(manager->IsInSmoothTransition());
    EXPECT_TRUE(gate->IsControlEnabled());
    EXPECT_EQ(transitions, (std::vector<bool>{true, false}));

    player->GetTransform().SetPosition({-2.0f, -1.5f, 0.0f});
    Step(1);
    EXPECT_EQ(Position(), glm::vec3(0.0f, -1.5f, -10.0f));
}

// A level change used to stop the glide but leave its block behind, so that a level without a
// hero to glide to kept the player from steering for good.
TEST_F(CameraFixture, ALevelChangeDuringAGlideLiftsItsBlock) {
    manager->SmoothMoveToPosition({2.0f, 3.0f, 99.0f}, 1.0f);
    Step(5);
    ASSERT_TRUE(Blocked(PlayerControlAggregator::Block_CameraTransition));

    LevelManager::OnLevelChanged(1);
    EXPECT_FALSE(Blocked(PlayerControlAggregator::Block_CameraTransition));
    EXPECT_FALSE(manager->IsInSmoothTransition());
    EXPECT_TRUE(gate->IsControlEnabled());
    EXPECT_EQ(transitions, (std::vector<bool>{true, false}));
    const glm::vec3 stopped = Position();
    Step(40);
    EXPECT_EQ(Position(), stopped);

    // With a hero in the new level the glide after the search ends with the block lifted too.
    AddPlayer({0.0f, -2.0f, 0.0f});
    LevelManager::OnLevelChanged(2);
    StepUntilGlide();
    Step(20);
    EXPECT_FLOAT_EQ(Position().y, -2.0f);
    EXPECT_TRUE(gate->IsControlEnabled());
}

TEST_F(CameraFixture, ARequestedGlideMovesXAndYButKeepsItsDepth) {
    manager->SmoothMoveToPosition({2.0f, 3.0f, 99.0f}, 0.5f);
    Step(3);  // with the frame it started in: 0.25 s of 0.5
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Position().y, 1.5f, 1e-5f);
    Step(4);
    EXPECT_EQ(Position(), glm::vec3(2.0f, 3.0f, -10.0f));
    EXPECT_TRUE(gate->IsControlEnabled());
}

TEST_F(CameraFixture, WithoutAHeroTheSearchGivesUpAfterTenRetries) {
    const std::string warning =
        "[CameraManager] 已达到最大重试次数，仍未找到主角。如果当前关卡需要主角，请检查关卡预制体中是否包含Hero组件。";
    LevelManager::OnLevelChanged(0);
    Step(81);  // 0.1 s, then ten retries 0.5 s apart: 5.1 s in all, reached on frame 82
    EXPECT_FALSE(log.Has(warning));
    Step(1);
    EXPECT_EQ(log.Count(warning), 1);
    Step(40);
    EXPECT_EQ(log.Count(warning), 1);
    EXPECT_EQ(Position(), glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_TRUE(gate->IsControlEnabled());
}

TEST_F(CameraFixture, TheVictoryCloseupZoomsOntoTheHeroAndTheResetReturnsToXZero) {
    AddPlayer({1.6f, 2.0f, 0.0f});
    manager->SetPlayerTransform(&player->GetTransform());
    manager->GetTransform().SetPosition({0.8f, 1.0f, -10.0f});
    manager->StartVictoryCloseup();
    EXPECT_TRUE(Blocked(PlayerControlAggregator::Block_VictoryCloseup));
    EXPECT_EQ(closeups, std::vector<bool>{true});

    // 1.2 s: size 5 -> 2, position toward the hero, both eased; the sequence's first frame is
    // the one it started in, so 9 more frames make 0.625 s.
    Step(9);
    const float e = SmoothStep(0.625f / 1.2f);
    EXPECT_NEAR(camera->OrthographicSize(), 5.0f - 3.0f * e, 1e-5f);
    EXPECT_NEAR(Position().x, 0.8f + 0.8f * e, 1e-5f);
    EXPECT_NEAR(Position().y, 1.0f + 1.0f * e, 1e-5f);
    Step(10);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.0f);
    EXPECT_EQ(Position(), glm::vec3(1.6f, 2.0f, -10.0f));

    // The close-up holds: no following, and a second start is refused.
    player->GetTransform().SetPosition({1.6f, -3.0f, 0.0f});
    Step(5);
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
    manager->StartVictoryCloseup();
    EXPECT_TRUE(log.Has("[CameraManager] 无法开始胜利特写：已经在特写状态"));

    manager->ResetCameraToNormal();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(Position(), glm::vec3(0.0f, 1.0f, -10.0f));
    EXPECT_FALSE(Blocked(PlayerControlAggregator::Block_VictoryCloseup));
    EXPECT_EQ(closeups, (std::vector<bool>{true, false}));
}

TEST_F(CameraFixture, TheCloseupNeedsAPlayer) {
    manager->StartVictoryCloseup();
    EXPECT_TRUE(log.Has("[CameraManager] 无法开始胜利特写：主角Transform未找到"));
    EXPECT_FALSE(manager->IsVictoryCloseup());
    EXPECT_TRUE(closeups.empty());
}

TEST_F(CameraFixture, BackgroundsChangeEveryTenLevels) {
    const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {35, 3}, {69, 6}, {70, 0}, {12, 1}};
    for (auto [levelIndex, picture] : cases) {
        LevelManager::OnLevelChanged(levelIndex);
        EXPECT_EQ(manager->GetCurrentBackgroundIndex(), picture) << levelIndex;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(app.GetScene().Find("Bg" + std::to_string(i)) != nullptr, i == picture) << levelIndex << " " << i;
    }
    const std::pair<int, int> numbers[] = {{1, 0}, {10, 0}, {11, 1}, {70, 6}, {71, 0}};
    for (auto [levelNumber, picture] : numbers) EXPECT_EQ(manager->CalculateBackgroundIndex(levelNumber), picture) << levelNumber;
}

TEST_F(CameraFixture, GameplayZoomEasesAndAnUnchangedSizeAppliesAtOnce) {
    AddPlayer({0.0f, 0.0f, 0.0f});
    manager->SetPlayerTransform(&player->GetTransform());
    manager->SmoothGameplayZoomOverride(true, 5.0f, 0.35f);
    EXPECT_FALSE(manager->IsZoomTransition());

    manager->SmoothGameplayZoomOverride(true, 6.5f, 0.35f);
    EXPECT_TRUE(manager->IsZoomTransition());
    Step(10);
    EXPECT_FALSE(manager->IsZoomTransition());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 6.5f);  // following keeps the override size

    manager->SmoothGameplayZoomOverride(false, 0.0f, 0.35f);
    Step(10);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
}

#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "flow/VerticalRewardConfig.h"
#include "foundation/SkinCatalog.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class VictoryPanel;

// The three-stage bar over the reward levels (the next three levels that grant a skin) or, in the
// climbing settlement, over the total-climbed-height milestones, whose coins it pays once each:
// how far the last win or run brought the player towards each stage, and a pop when one is reached.
class LoopSkinRewardPanel : public engine::Component {
public:
    enum class RewardPanelMode { LevelSequence = 0, VerticalTotalHeight = 1 };

    static constexpr float c_Threshold1 = 1.0f / 3.0f;
    static constexpr float c_Threshold2 = 2.0f / 3.0f;
    static constexpr float c_Threshold3 = 1.0f;
    static std::string VerticalRewardGivenKey(int height) { return "VerticalReward_Given_" + std::to_string(height); }

    // The level just won; a negative value reads the level manager's last won level.
    void RefreshDisplay(int clearedLevelIndex);
    // The climbing total before and after the run; pays the milestones passed.
    void RefreshDisplayForVerticalTotalHeight(int previousTotalHeight, int currentTotalHeight);
    void SetVerticalRewardConfig(engine::AssetRef<Managers::VerticalRewardConfig> config) {
        m_VerticalRewardConfig = std::move(config);
    }
    bool CheckIfCycleSwitch(int previous, int current) const;
    float CalculateFillAmount(int x) const;

    const std::array<int, 3>& CurrentStageIndices() const { return m_CurrentStageIndices; }
    int CurrentPhaseStartLevel() const { return m_CurrentPhaseStartLevel; }
    void SetSkinRewardLevels(std::vector<int> levels);

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnDisable() override;

private:
    // One stage's parts, read from the editor fields.
    struct Stage {
        engine::Image* icon;
        engine::Image* background;
        engine::Text* text;
        engine::Text* rewardText;
    };
    Stage StageParts(int stage) const;

    void InitializeSkinRewardLevelsFromLevelConfig();
    void InitializeSkinRewardLevelsFromVerticalConfig();
    void GiveVerticalRewards(int previous, int current);
    void DrawStagesAndAnimate(int previous, int current, bool switched);
    void CalculateCurrentStages();
    void UpdateStageUI(const Stage& stage, int value);
    void UpdateVerticalStageUI(const Stage& stage, int value);
    void UpdateBackgroundIcon(engine::Image* backgroundIcon, int value, bool isUnlocked);
    void PlayFillAnimation(float start, float end);
    engine::Task FillAnimation(float start, float end);
    void PopReachedStages(float previous, float value);
    void TriggerIconUnlockAnimation(int stage);
    engine::Task IconPop(int stage);
    void OnStageBackgroundClicked();
    void DisableStageBackgroundButtons();

    engine::Ref<engine::Slider> m_FillSlider;
    engine::Ref<engine::Image> m_Stage1Icon, m_Stage2Icon, m_Stage3Icon;
    engine::Ref<engine::Image> m_Stage1BackgroundIcon, m_Stage2BackgroundIcon, m_Stage3BackgroundIcon;
    engine::Ref<engine::Text> m_Stage1Text, m_Stage2Text, m_Stage3Text;
    engine::Ref<engine::Text> m_Stage1RewardText, m_Stage2RewardText, m_Stage3RewardText;
    std::array<glm::vec3, 3> m_StageOriginalScale{glm::vec3(1.0f), glm::vec3(1.0f), glm::vec3(1.0f)};
    std::array<bool, 3> m_StageTriggered{false, false, false};
    engine::AssetRef<SkinCatalog> m_SkinCatalog;
    std::shared_ptr<engine::Sprite> m_BackgroundIconLocked;
    std::shared_ptr<engine::Sprite> m_BackgroundIconUnlocked;
    std::shared_ptr<engine::Sprite> m_CoinIcon;
    float m_FillAnimationDuration = 1.0f;
    float m_IconUnlockScaleMultiplier = 1.2f;
    float m_IconUnlockAnimDuration = 0.3f;
    RewardPanelMode m_Mode = RewardPanelMode::LevelSequence;
    engine::Ref<VictoryPanel> m_VictoryPanel;
    engine::AssetRef<Managers::VerticalRewardConfig> m_VerticalRewardConfig;
    std::map<int, Managers::VerticalRewardInfo> m_VerticalRewardLookup;
    std::vector<int> m_SkinRewardLevelIndices;
    bool m_SkinRewardLevelsInitialized = false;
    std::array<int, 3> m_CurrentStageIndices{-1, -1, -1};
    int m_CurrentClearedLevelIndex = -1;
    int m_CurrentPhaseStartLevel = -1;
    engine::TaskHandle m_FillAnimationCoroutine;
    std::array<engine::TaskHandle, 3> popAnimations;
};

}  // namespace Tarrowin::Panels

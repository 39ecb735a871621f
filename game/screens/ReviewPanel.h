#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/UIPanel.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The store-rating prompt: one to five stars, four preselected. Any submission ends the prompt
// for good; four or five stars open the store's review page, and the first five pays a coin
// reward once per installation. When it shows is the level manager's rule.
class ReviewPanel : public ::Framework::UIPanel {
public:
    static constexpr int DEFAULT_RATING = 4;
    static constexpr const char* REWARD_CLAIMED_KEY = "ReviewRewardClaimed";

    engine::Event<int> OnRatingSubmitted;

    int CurrentRating() const { return currentRating; }
    bool HasClaimedReward() const { return hasClaimedReward; }
    bool IsFiveStarBg() const { return isFiveStarBg; }

    void ShowPanel();
    void HidePanel();
    void OnStarClicked(int index);

    // Asks the level, climbing and settlement rules in that order and opens the prompt when one
    // holds. Never over another open panel: the one there would be closed unseen.
    static bool TryShowReviewPanel();
    static bool ShouldShowReviewPanel();
    static bool ShouldShowReviewPanelForVertical();
    // A level or climbing run was settled: counts towards the repeat of an unanswered prompt.
    static void OnLevelSettlement();

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelClose() override;
    void OnPanelDestroy() override;

private:
    void OnSubmitClicked();
    void OnCloseClicked();
    void UpdateStars();
    void UpdateRewardUI();
    void SetFiveStarBg(bool fiveStar);

    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<engine::Image>> starImages;
    engine::Ref<engine::Image> rewardBgImage;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> claimedOverlayImage;
    std::shared_ptr<engine::Sprite> normalBgSprite;
    std::shared_ptr<engine::Sprite> fiveStarBgSprite;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 dimmedColor{1.0f, 1.0f, 1.0f, 0.4f};
    glm::vec4 claimedColor{0.5f, 0.5f, 0.5f, 1.0f};
    int fiveStarRewardCoins = 500;
    int currentRating = 0;
    bool hasClaimedReward = false;
    bool isFiveStarBg = false;
    std::vector<std::pair<engine::Ref<engine::Button>, int>> starListeners;  // button, listener token
};

}  // namespace Tarrowin::Panels

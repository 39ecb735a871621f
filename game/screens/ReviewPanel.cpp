/*
 * Runs the star prompt from the decision to show it through to submission. TryShowReviewPanel asks
 * the level manager's rules and opens the panel through the panel manager; each opening resets the
 * rating and the background. Star clicks only change currentRating and the look, and nothing is
 * reported or paid until submit. The reward claim is read from the preferences on awake and
 * written back on payout, while completion of the prompt is recorded by the level manager.
 */
#include "screens/ReviewPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelManager.h"
#include "sdk/KVItems.h"
#include "sdk/KorvoSdk.h"

namespace Tarrowin::Panels {
namespace {

using Managers::LevelManager;

// Both UI events of this panel share the scene value and differ only in the action.
void TrackRateUi(const char* action) {
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string(action)}, {"scene", std::string("rate_Panel")}});
}

}  // namespace

void ReviewPanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    hasClaimedReward = engine::Prefs().GetInt(REWARD_CLAIMED_KEY, 0) == 1;
    if (auto* button = submitButton.Get()) {
        // Removing first keeps one registration per button if awake runs more than once.
        button->onClick.RemoveListener(this, &ReviewPanel::OnSubmitClicked);
        button->onClick.AddListener(this, &ReviewPanel::OnSubmitClicked);
    }
    if (auto* button = closeButton.Get()) {
        button->onClick.RemoveListener(this, &ReviewPanel::OnCloseClicked);
        button->onClick.AddListener(this, &ReviewPanel::OnCloseClicked);
    }
    // The star callbacks hold this reference instead of a raw this pointer, so a click arriving
    // after the panel is gone does nothing.
    engine::Ref<ReviewPanel> self(this);
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        engine::Image* star = starImages[i].Get();
        if (!star) continue;
        engine::Button* button = star->GetComponent<engine::Button>();
        // A star may be a plain image; it then gets its button here.
        if (!button) button = &star->GetGameObject().AddComponent<engine::Button>();
        const int index = static_cast<int>(i);
        const int token = button->onClick.AddListener([self, index] {
            if (ReviewPanel* panel = self.Get()) panel->OnStarClicked(index);
        });
        // Lambdas cannot be matched by object and method like the other listeners, so the token is
        // kept for removal in OnPanelDestroy.
        starListeners.emplace_back(engine::Ref<engine::Button>(button), token);
    }
}

void ReviewPanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    currentRating = DEFAULT_RATING;
    UpdateStars();
    UpdateRewardUI();
    // The background is set directly because SetFiveStarBg would do nothing: OnPanelClose clears
    // the flag without touching the sprite, so after closing on five stars the flag says normal
    // while the five-star sprite is still in place.
    isFiveStarBg = false;
    if (engine::Image* background = rewardBgImage.Get(); background && normalBgSprite) background->SetSprite(normalBgSprite);
    TrackRateUi("show");
}

void ReviewPanel::OnPanelClose() {
    UIPanel::OnPanelClose();
    isFiveStarBg = false;
}

void ReviewPanel::OnPanelDestroy() {
    UIPanel::OnPanelDestroy();
    if (auto* button = submitButton.Get()) button->onClick.RemoveListener(this, &ReviewPanel::OnSubmitClicked);
    if (auto* button = closeButton.Get()) button->onClick.RemoveListener(this, &ReviewPanel::OnCloseClicked);
    // A button may already be destroyed by now, so each reference is tested before its listener is
    // removed.
    for (auto& [button, token] : starListeners)
        if (button) button->onClick.RemoveListener(token);
    starListeners.clear();
}

void ReviewPanel::ShowPanel() { Open(); }

void ReviewPanel::HidePanel() { CloseInstant(); }

void ReviewPanel::OnStarClicked(int index) {
    // Star indices start at 0 and ratings at 1: clicking index 2 rates 3, and UpdateStars then
    // lights indices 0 to 2.
    currentRating = index + 1;
    UpdateStars();
}

void ReviewPanel::UpdateStars() {
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (engine::Image* star = starImages[i].Get())
            star->SetColor(static_cast<int>(i) < currentRating ? normalColor : dimmedColor);
    SetFiveStarBg(currentRating == 5);
}

void ReviewPanel::SetFiveStarBg(bool fiveStar) {
    // Skips the sprite change while the state stays the same, for example when going from two
    // stars to three.
    if (fiveStar == isFiveStarBg) return;
    isFiveStarBg = fiveStar;
    if (engine::Image* background = rewardBgImage.Get()) {
        const auto& sprite = fiveStar ? fiveStarBgSprite : normalBgSprite;
        // Without a matching sprite the old picture stays, but the flag still changes.
        if (sprite) background->SetSprite(sprite);
    }
}

void ReviewPanel::UpdateRewardUI() {
    const glm::vec4 tint = hasClaimedReward ? claimedColor : normalColor;
    if (auto* image = rewardImage.Get()) image->SetColor(tint);
    if (auto* text = rewardText.Get()) text->SetColor(tint);
    if (auto* overlay = claimedOverlayImage.Get()) overlay->GetGameObject().SetActive(hasClaimedReward);
}

void ReviewPanel::OnSubmitClicked() {
    // The rating is 0 until the first opening sets the default, so a submission before that is
    // ignored.
    if (currentRating < 1) return;
    const int rating = currentRating;
    if (Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance()) sdk->TrackUserProperty("score", rating);
    if (rating >= 4) MySDKManager::OpenReview();
    // Recorded for any rating, low ones included, so the prompt counts as answered either way.
    if (LevelManager* levels = LevelManager::TryGet()) levels->MarkReviewCompleted();
    // A later five-star submission still opens the store page but pays nothing more.
    if (rating == 5 && !hasClaimedReward) {
        if (CoinManager* coins = CoinManager::TryGet()) coins->AddCoins(fiveStarRewardCoins);
        hasClaimedReward = true;
        engine::Prefs().SetInt(REWARD_CLAIMED_KEY, 1);
        engine::Prefs().Save();
    }
    // Listeners are told while the panel is still open; closing comes last.
    OnRatingSubmitted(rating);
    Close();
}

void ReviewPanel::OnCloseClicked() {
    TrackRateUi("click_back");
    Close();
}

bool ReviewPanel::ShouldShowReviewPanel() {
    LevelManager* levels = LevelManager::TryGet();
    // Asks about the level before the highest unlocked one: with index 5 unlocked it passes 4. The
    // lower bound keeps the index at 0 when nothing beyond the first level is unlocked.
    return levels && levels->ShouldShowReviewPanel(std::max(levels->UnlockedMaxLevelIndex() - 1, 0));
}

bool ReviewPanel::ShouldShowReviewPanelForVertical() {
    LevelManager* levels = LevelManager::TryGet();
    return levels && levels->ShouldShowReviewPanelForVertical();
}

bool ReviewPanel::TryShowReviewPanel() {
    auto* manager = ::Framework::UIPanelManager::TryGet();
    // Opening closes the others; a notice already up (the climbing unlock) keeps the screen,
    // and the rules are left unasked so the prompt's turn is not spent.
    if (manager && manager->CurrentPanel() && manager->CurrentPanel()->IsOpen() &&
        manager->CurrentPanel()->PanelId() != "ReviewPanel")
        return false;
    LevelManager* levels = LevelManager::TryGet();
    // Evaluation stops at the first rule that holds, so the later rules are not asked on that
    // call.
    const bool show =
        ShouldShowReviewPanel() || ShouldShowReviewPanelForVertical() || (levels && levels->ShouldShowReviewPanelBySettlement());
    if (!show || !manager) return false;
    manager->OpenPanel("ReviewPanel", true, false);
    return true;
}

void ReviewPanel::OnLevelSettlement() {
    LevelManager* levels = LevelManager::TryGet();
    // Settlements count only between the first showing and a submission; those before or after
    // leave the counter alone.
    if (levels && !levels->IsReviewCompleted() && levels->IsReviewFirstShown()) levels->IncrementSettlementCount();
}

// The current rating, the claim flag and the star listeners are runtime state and are not
// registered.
void ReviewPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<ReviewPanel>("Tarrowin::Panels::ReviewPanel")
        .Base<::Framework::UIPanel>()
        .Field("submitButton", &ReviewPanel::submitButton)
        .Field("closeButton", &ReviewPanel::closeButton)
        .Field("starImages", &ReviewPanel::starImages)
        .Field("rewardBgImage", &ReviewPanel::rewardBgImage)
        .Field("rewardImage", &ReviewPanel::rewardImage)
        .Field("rewardText", &ReviewPanel::rewardText)
        .Field("claimedOverlayImage", &ReviewPanel::claimedOverlayImage)
        .Field("normalBgSprite", &ReviewPanel::normalBgSprite)
        .Field("fiveStarBgSprite", &ReviewPanel::fiveStarBgSprite)
        .Field("normalColor", &ReviewPanel::normalColor)
        .Field("dimmedColor", &ReviewPanel::dimmedColor)
        .Field("claimedColor", &ReviewPanel::claimedColor)
        .Field("fiveStarRewardCoins", &ReviewPanel::fiveStarRewardCoins);
}

}  // namespace Tarrowin::Panels

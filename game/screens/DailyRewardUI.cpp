/*
 * Binds one day's cell to the objects under its container and redraws it from a reward. Initialize
 * comes first: it looks up the image, text, button and overlay, and connects the button to the
 * callback. UpdateDisplay can then run as often as the status changes, since it only writes to the
 * parts found. Parts that are missing are skipped one by one, so a sparse cell still shows the
 * rest.
 */
#include "screens/DailyRewardUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DailyReward.h"

namespace Tarrowin::Panels {

void DailyRewardUI::Initialize(int day, std::function<void(int)> onClaimClicked,
                               const std::shared_ptr<engine::Sprite>& claimedOverlaySprite) {
    // The day is stored even when the container is missing; in that case nothing else is bound.
    // Each call adds a click listener, so one call per cell is expected.
    dayIndex = day;
    engine::GameObject* container = rewardContainer.Get();
    if (!container) return;
    if (engine::Transform* named = container->GetTransform().Find("RewardImage")) {
        rewardImage.Reset(named->GetGameObject().GetComponent<engine::Image>());
    } else {
        // Without a child named RewardImage, the first image below the container is taken, leaving
        // out the container's own background. This runs before the overlay is made, so a new
        // overlay cannot be picked by mistake.
        for (engine::Image* image : container->GetComponentsInChildren<engine::Image>())
            if (&image->GetGameObject() != container) {
                rewardImage.Reset(image);
                break;
            }
    }
    rewardText.Reset(container->GetComponentInChildren<engine::Text>());
    claimButton.Reset(container->GetComponentInChildren<engine::Button>());
    if (!claimedOverlayImage && claimedOverlaySprite) {
        if (engine::Transform* named = container->GetTransform().Find("ClaimedOverlay"))
            claimedOverlayImage.Reset(named->GetGameObject().GetComponent<engine::Image>());
        else MakeOverlay(claimedOverlaySprite);
        if (engine::Image* overlay = claimedOverlayImage.Get()) overlay->GetGameObject().SetActive(false);
    }
    if (engine::Button* button = claimButton.Get()) {
        // The lambda copies the day and the callback instead of holding this, so it stays valid if
        // the cell struct is moved or copied.
        const int claimedDay = dayIndex;
        button->onClick.AddListener([onClaimClicked, claimedDay] {
            if (onClaimClicked) onClaimClicked(claimedDay);
        });
    }
}

void DailyRewardUI::MakeOverlay(const std::shared_ptr<engine::Sprite>& sprite) {
    // Dereferenced without a check: the caller must already have found the container, as
    // Initialize has.
    engine::GameObject& container = *rewardContainer.Get();
    auto& rect = engine::RectTransform::Create(container.GetScene(), "ClaimedOverlay", &container.GetTransform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({90.0f, 90.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // The overlay lies over the cell, so it must not catch clicks meant for what is beneath it.
    image.SetRaycastTarget(false);
    // Last among the siblings means drawn on top of them.
    rect.SetAsLastSibling();
    claimedOverlayImage.Reset(&image);
}

void DailyRewardUI::UpdateDisplay(const DailyReward& reward, bool isClaimed, bool canClaim, int bonusCoins) {
    if (engine::Image* image = rewardImage.Get(); image && reward.rewardIcon) image->SetSprite(reward.rewardIcon);
    if (engine::Text* text = rewardText.Get()) {
        // A skin day with 500 bonus coins shows "500", and with 0 it shows "Skin". Other types
        // show their amount.
        if (reward.rewardType == RewardType::Skin) text->SetText(bonusCoins > 0 ? std::to_string(bonusCoins) : "Skin");
        else text->SetText(std::to_string(reward.rewardAmount));
        text->GetGameObject().SetActive(true);
    }
    if (engine::Button* button = claimButton.Get()) button->GetGameObject().SetActive(canClaim && !isClaimed);
    if (engine::Image* overlay = claimedOverlayImage.Get()) overlay->GetGameObject().SetActive(isClaimed);
    ApplyClaimedEffect(isClaimed);
}

void DailyRewardUI::ApplyClaimedEffect(bool isClaimed) {
    const engine::Color tint = isClaimed ? claimedColor : normalColor;
    if (engine::Image* image = rewardImage.Get()) image->SetColor(tint);
    if (engine::Text* text = rewardText.Get()) text->SetColor(tint);
}

void DailyRewardUI::Register(engine::TypeRegistry& registry) {
    registry.Register<DailyRewardUI>("Tarrowin::Panels::DailyRewardUI")
        .Field("rewardContainer", &DailyRewardUI::rewardContainer)
        .Field("normalColor", &DailyRewardUI::normalColor)
        .Field("claimedColor", &DailyRewardUI::claimedColor)
        .Field("rewardImage", &DailyRewardUI::rewardImage)
        .Field("rewardText", &DailyRewardUI::rewardText)
        .Field("claimButton", &DailyRewardUI::claimButton)
        .Field("claimedOverlayImage", &DailyRewardUI::claimedOverlayImage);
}

}  // namespace Tarrowin::Panels

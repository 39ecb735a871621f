/*
 * Paints one cell of the skins list and passes its clicks on as a catalogue index. The list fills
 * the cell with SetSprite, sets the background and label, and then calls
 * ConfigureAcquisitionVisuals. That order matters because the unlock hint and the price share one
 * text object, and the later call decides what it shows. Selection is separate:
 * UpdateVisualByProximity sets scale and border and leaves the rest alone.
 */
#include "screens/SkinPreviewItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarrowin::Panels {

using Status = SkinOwnership::SkinStatus;

void SkinPreviewItem::Awake() {
    if (engine::Button* button = actionButton.Get()) {
        button->onClick.RemoveListener(this, &SkinPreviewItem::OnActionPressed);
        button->onClick.AddListener(this, &SkinPreviewItem::OnActionPressed);
    }
    ResetHighlight();
}

void SkinPreviewItem::OnDestroy() {
    if (engine::Button* button = actionButton.Get()) button->onClick.RemoveListener(this, &SkinPreviewItem::OnActionPressed);
}

// Fetched on first use and kept, since the list asks for it at each scroll to this cell.
engine::RectTransform* SkinPreviewItem::RectTransform() {
    if (!_rectTransform) _rectTransform.Reset(GetComponent<engine::RectTransform>());
    return _rectTransform.Get();
}

void SkinPreviewItem::ResetHighlight() {
    _currentLerpFactor = 0.0f;
    GetTransform().SetLocalScale({minScale, minScale, 1.0f});
    if (engine::Image* border = highlightBorder.Get()) border->SetEnabled(false);
}

// Gives the cell a new skin and drops any highlight, so the list must mark the selected cell again
// afterwards.
void SkinPreviewItem::SetSprite(std::shared_ptr<engine::Sprite> sprite, Status skinStatus, int skinIndex) {
    if (engine::Image* icon = iconImage.Get()) {
        // The null test must come before the move, which leaves sprite empty.
        icon->SetEnabled(sprite != nullptr);
        icon->SetSprite(std::move(sprite));
    }
    _skinIndex = skinIndex;
    SetSkinStatus(skinStatus);
    ResetHighlight();
}

// A value outside 0 to 2 is ignored and the cell stays as it was. Any status but Locked gives the
// icon its full colour, so a skin that can still be bought looks the same as an owned one.
void SkinPreviewItem::SetSkinStatus(Status skinStatus) {
    const int value = static_cast<int>(skinStatus);
    if (value < 0 || value > 2) return;
    _isOwned = skinStatus != Status::Locked;
    if (engine::Image* icon = iconImage.Get()) icon->SetColor(_isOwned ? ownedColor : unownedColor);
    // Hides the shared label even for a skin with a price; ConfigureAcquisitionVisuals has to run
    // afterwards to show the price again.
    if (skinStatus != Status::Locked) SetLabelActive(false);
    else SetLabelActive(sourceText && !sourceText->GetText().empty());
}

void SkinPreviewItem::SetLabelActive(bool active) {
    if (engine::Text* label = sourceText.Get()) label->GetGameObject().SetActive(active);
}

// A null sprite hides the badge, so a missing icon does not leave the previous one on show.
void SkinPreviewItem::ShowBadge(const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image* badge = acquisitionIcon.Get();
    if (!badge) return;
    if (!sprite) {
        badge->GetGameObject().SetActive(false);
        return;
    }
    badge->SetSprite(sprite);
    badge->GetGameObject().SetActive(true);
}

void SkinPreviewItem::ConfigureAcquisitionVisuals(Status skinStatus, SkinCatalog::SkinAcquisitionType acquisitionType, int cost,
                                                  const std::shared_ptr<engine::Sprite>& coinSprite,
                                                  const std::shared_ptr<engine::Sprite>& adSprite,
                                                  const std::shared_ptr<engine::Sprite>& lockedSprite) {
    // The button stays usable for a locked skin too, because the list answers that press by
    // selecting the cell.
    if (engine::Button* button = actionButton.Get()) button->SetInteractable(true);
    switch (skinStatus) {
        case Status::Owned:
            if (engine::Image* badge = acquisitionIcon.Get()) badge->GetGameObject().SetActive(false);
            SetLabelActive(false);
            break;
        case Status::Unlocked:
            if (acquisitionType == SkinCatalog::SkinAcquisitionType::CoinPurchase) {
                ShowBadge(coinSprite);
                if (engine::Text* label = sourceText.Get()) {
                    // A cost of 600 shows as "600"; a cost of 0 or less leaves the label empty.
                    label->SetText(cost > 0 ? std::to_string(cost) : std::string());
                    label->GetGameObject().SetActive(true);
                }
            } else {
                ShowBadge(adSprite);
                SetLabelActive(false);
            }
            break;
        case Status::Locked:
            // The label is left alone here, as it may hold the hint that tells where the skin is
            // unlocked.
            ShowBadge(lockedSprite);
            break;
    }
}

void SkinPreviewItem::SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* background = backgroundImage.Get();
    if (!background) return;
    // The object is switched off for a null sprite, and its old picture stays loaded in the Image.
    // The test has to precede the move below.
    background->GetGameObject().SetActive(sprite != nullptr);
    if (sprite) background->SetSprite(std::move(sprite));
}

// An empty text hides the label but does not erase the words it held.
void SkinPreviewItem::SetUnlockSourceText(const std::string& text) {
    engine::Text* label = sourceText.Get();
    if (!label) return;
    label->GetGameObject().SetActive(!text.empty());
    if (!text.empty()) label->SetText(text);
}

void SkinPreviewItem::HideUnlockSourceText() { SetLabelActive(false); }

void SkinPreviewItem::UpdateVisualByProximity(float proximity) {
    _currentLerpFactor = std::clamp(proximity, 0.0f, 1.0f);
    const float scale = minScale + _currentLerpFactor * (maxScale - minScale);
    GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (engine::Image* border = highlightBorder.Get()) border->SetEnabled(_currentLerpFactor > 0.95f);
}

void SkinPreviewItem::OnPointerClick(engine::PointerEventData&) {
    // The index is -1 until SetSprite has run, so an unfilled cell sends nothing.
    if (_skinIndex >= 0 && OnItemClicked.ListenerCount() > 0) OnItemClicked.Invoke(_skinIndex);
}

void SkinPreviewItem::OnActionPressed() {
    if (_skinIndex >= 0 && OnActionButtonClicked.ListenerCount() > 0) OnActionButtonClicked.Invoke(_skinIndex);
}

void SkinPreviewItem::Register(engine::TypeRegistry& registry) {
    registry.Register<SkinPreviewItem>("Tarrowin::Panels::SkinPreviewItem")
        .Field("iconImage", &SkinPreviewItem::iconImage)
        .Field("highlightBorder", &SkinPreviewItem::highlightBorder)
        .Field("backgroundImage", &SkinPreviewItem::backgroundImage)
        .Field("sourceText", &SkinPreviewItem::sourceText)
        .Field("actionButton", &SkinPreviewItem::actionButton)
        .Field("acquisitionIcon", &SkinPreviewItem::acquisitionIcon)
        .Field("minScale", &SkinPreviewItem::minScale)
        .Field("maxScale", &SkinPreviewItem::maxScale)
        .Field("ownedColor", &SkinPreviewItem::ownedColor)
        .Field("unownedColor", &SkinPreviewItem::unownedColor);
}

}  // namespace Tarrowin::Panels

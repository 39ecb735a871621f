/*
 * Declares a list cell that knows how to look but not what a click means: it reports its catalogue
 * index through two events, and the list decides what follows. The cell stores no price or
 * acquisition type, so the list must pass them in again whenever the status changes.
 */
#pragma once
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "foundation/SkinCatalog.h"
#include "foundation/SkinOwnership.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// One cell of the skins list: icon, background, badge, label or price, the action button and
// the border and scale that mark the selected cell.
class SkinPreviewItem : public engine::Component, public engine::IPointerClickHandler {
public:
    // Both events carry the catalogue index, not the position in the list. The first comes from
    // the cell itself, the second from its action button.
    engine::UiEvent<int> OnItemClicked;
    engine::UiEvent<int> OnActionButtonClicked;

    void SetSprite(std::shared_ptr<engine::Sprite> sprite, SkinOwnership::SkinStatus skinStatus, int skinIndex);
    void SetSkinStatus(SkinOwnership::SkinStatus skinStatus);
    void ConfigureAcquisitionVisuals(SkinOwnership::SkinStatus skinStatus, SkinCatalog::SkinAcquisitionType acquisitionType, int cost,
                                     const std::shared_ptr<engine::Sprite>& coinSprite, const std::shared_ptr<engine::Sprite>& adSprite,
                                     const std::shared_ptr<engine::Sprite>& lockedSprite);
    void SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetUnlockSourceText(const std::string& text);
    void HideUnlockSourceText();
    void UpdateVisualByProximity(float proximity);
    void ResetHighlight();
    engine::RectTransform* RectTransform();

    int SkinIndex() const { return _skinIndex; }
    // True for each status except Locked, so it also covers a skin that is unlocked but not yet
    // acquired.
    bool IsOwned() const { return _isOwned; }
    engine::Button* ActionButton() const { return actionButton.Get(); }

    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnActionPressed();
    void ShowBadge(const std::shared_ptr<engine::Sprite>& sprite);
    void SetLabelActive(bool active);

    engine::Ref<engine::Image> iconImage;
    // Enabled for the selected cell and switched off by ResetHighlight.
    engine::Ref<engine::Image> highlightBorder;
    engine::Ref<engine::Image> backgroundImage;
    // Shared by the unlock hint of a locked skin and the price of one sold for coins.
    engine::Ref<engine::Text> sourceText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Image> acquisitionIcon;
    // Scale of a cell at rest; maxScale is reached at proximity 1.
    float minScale = 1.0f;
    float maxScale = 1.1f;
    glm::vec4 ownedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 unownedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::RectTransform> _rectTransform;
    float _currentLerpFactor = 0.0f;
    bool _isOwned = true;
    // Stays -1 until the list fills the cell, and clicks are dropped while it is negative.
    int _skinIndex = -1;
};

}  // namespace Tarrowin::Panels

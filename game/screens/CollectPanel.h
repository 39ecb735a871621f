#pragma once
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/SkinCatalog.h"

namespace engine {
class Button;
class GameObject;
class Material;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class HeroModelViewer;

// Presents the skin a reward level grants: unlocks it, shows it on the preview, and offers to
// equip it (the gift skin, or one already owned), to own it for an advert, or to close.
class CollectPanel : public engine::Component {
public:
    // Raised once each time the panel is left by apply, a successful advert or close.
    static inline engine::Event<> OnCollectPanelClosed;

    // False when there is nothing to present (no catalogue, an index outside it): the caller goes on.
    bool ShowSkinReward(int skinIndex);
    void ShowPanel();
    void HidePanel();
    void ApplySkin(const SkinCatalog::SkinItem* skinItem);
    void ApplySkinMaterial(std::shared_ptr<engine::Material> material);
    void UpdateButtonsVisibility(int skinIndex);

    int CurrentRewardSkinIndex() const { return currentRewardSkinIndex; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnConfirmButtonClicked();
    void OnApplyButtonClicked();
    void OnCloseButtonClicked();
    void TryGetSkinByAdAndApply();
    void ApplySkinToCurrentHero();
    void LeavePanel();

    engine::Ref<engine::GameObject> collectPanel;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<HeroModelViewer> heroModelViewer;
    engine::AssetRef<SkinCatalog> skinCatalog;
    int currentRewardSkinIndex = -1;
    const SkinCatalog::SkinItem* currentRewardSkin = nullptr;
};

}  // namespace Tarrowin::Panels

/*
 * Declares the panel that ties together the catalogue asset, the scroll list that shows one group
 * of its skins, and the viewer that previews the selected one. The list's events enter through the
 * public handlers, which lead on to acquiring and equipping. The panel remembers the group on
 * show, while the selected position lives in the list and the equipped skin in the save.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "foundation/SkinCatalog.h"
#include "foundation/UIPanel.h"
#include "screens/SkinScrollSnap.h"

class PlayerSkinController;

namespace engine {
class Button;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class HeroModelViewer;

// The skins screen: three groups of skins in tabs, the turnable preview, buying with coins,
// winning with an advert, and equipping an owned skin on the playing hero.
class SkinPanel : public ::Framework::UIPanel {
public:
    // Opening and closing through UIPanelManager both use this key, so they must stay in step.
    static constexpr const char* PanelIdentifier = "SkinPanel";

    void ShowPanel();
    void HidePanel();
    void RefreshSkinDisplay();
    // After ownership changed elsewhere (sign-in, debug grants): keeps the selected position.
    void RefreshSkinOwnershipDisplay();
    void SwitchGroup(int group);
    void HandleSkinIndexChanged(int index);
    void HandleSkinActionRequested(SkinScrollSnap::ItemActionContext context);
    void ApplySkinInstantly(int skinIndex);
    // costHint is the price carried by the cell; 0 or less means that the price is looked up.
    void TryAcquireSkinByCoins(int skinIndex, int costHint);
    void RequestAdForSkin(int skinIndex);
    void TryAcquireSkinByAd(int skinIndex);
    int GetSkinCost(int skinIndex) const;
    int GetGroupByAcquisitionType(int skinIndex) const;
    std::shared_ptr<engine::Sprite> GetGroupBackgroundSprite(int group) const;

    int CurrentGroup() const { return _currentGroup; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelOpenComplete() override;
    void OnPanelClose() override;
    void OnPanelDestroy() override;

private:
    // Entry i of each vector describes the same cell, so all four must have equal lengths.
    struct GroupData {
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        std::vector<int> globalIndices;
        std::vector<SkinCatalog::SkinAcquisitionType> acquisitionTypes;
        std::vector<int> costs;
    };

    void SetupButtonEvents();
    void OnBackButtonClicked();
    void EnsureEmojiSkinsUnlocked();
    GroupData BuildGroupData(int group) const;
    void UpdateGroupButtons();
    void ApplySkinToViewer(int index);
    PlayerSkinController* SkinController();
    const SkinCatalog* Catalog() const { return skinCatalog.Get(); }

    engine::Ref<engine::Button> backButton;
    int defaultSkinCost = 400;
    int midGroupCost = 600;
    engine::Ref<HeroModelViewer> heroModelViewer;
    engine::Ref<SkinScrollSnap> scrollSnap;
    engine::AssetRef<SkinCatalog> skinCatalog;
    // Button names count from 1 and groups from 0: group1Button shows group 0, whose background is
    // group0ItemBackgroundSprite.
    engine::Ref<engine::Button> group1Button;
    engine::Ref<engine::Button> group2Button;
    engine::Ref<engine::Button> group3Button;
    std::shared_ptr<engine::Sprite> groupButtonNormalSprite;
    std::shared_ptr<engine::Sprite> groupButtonSelectedSprite;
    std::shared_ptr<engine::Sprite> group0ItemBackgroundSprite;
    std::shared_ptr<engine::Sprite> group1ItemBackgroundSprite;
    std::shared_ptr<engine::Sprite> group2ItemBackgroundSprite;
    // May be left empty; SkinController() then searches the scene and stores what it finds.
    engine::Ref<PlayerSkinController> playerSkinController;
    int _currentGroup = 0;
    // A position in the current group, not a catalogue index; -1 means that no selection is
    // waiting to be announced.
    int _pendingInitialLocalIndex = -1;
    // Kept per panel instance, so a new panel checks the emoji skins again.
    bool _emojiUnlockInitialized = false;
    std::vector<std::pair<engine::Ref<engine::Button>, int>> _tabListeners;  // tab, listener token
};

}  // namespace Tarrowin::Panels

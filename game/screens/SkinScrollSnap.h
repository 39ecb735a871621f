/*
 * Declares a scrolling list that works with two numberings at once: a cell's place within the
 * group, and the skin's index across the game. A group arrives through SetGroup as one vector per
 * attribute, and user choices leave through two UI events, so an owner can react without reaching
 * into the cells. Selection and scrolling share the current index and one scroll task handle.
 */
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "foundation/SkinCatalog.h"
#include "foundation/SkinOwnership.h"

namespace engine {
// These types appear below only as pointers, references or template arguments, so a declaration is
// enough here. Code that calls their members has to include their headers itself.
class RectTransform;
class ScrollRect;
class Sprite;
class Template;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class SkinPreviewItem;

// The vertical list of one skin group: builds the cells, keeps the selection, writes the
// unlock-source labels and badges, and scrolls the selected cell to the middle of the view.
class SkinScrollSnap : public engine::Component {
public:
    // Carries both indices together with the skin's status, way of acquisition and cost, so a
    // listener can act on the request without asking the list again. The defaults describe a
    // locked skin at cost 0.
    struct ItemActionContext {
        int GlobalIndex = 0;
        int LocalIndex = 0;
        SkinOwnership::SkinStatus Status = SkinOwnership::SkinStatus::Locked;
        SkinCatalog::SkinAcquisitionType AcquisitionType = SkinCatalog::SkinAcquisitionType::CoinPurchase;
        int Cost = 0;
    };

    engine::UiEvent<int> OnSelectedIndexChanged;
    engine::UiEvent<ItemActionContext> OnItemActionRequested;

    // The vectors run in parallel: the same place in each describes the same skin, so they must
    // agree in length and order. With globalIndices {4, 7}, place 1 in the sprites, types and
    // costs belongs to skin 7.
    void SetGroup(std::vector<std::shared_ptr<engine::Sprite>> sprites, std::vector<int> globalIndices,
                  std::vector<SkinCatalog::SkinAcquisitionType> acquisitionTypes, std::vector<int> costs,
                  std::shared_ptr<engine::Sprite> itemBackground);
    void RebuildItemsAndSnapTo(int index);
    void SnapTo(int index);
    void RefreshItemStates();

    int CurrentIndex() const { return _currentIndex; }
    int CurrentGlobalIndex() const;
    int ItemsCount() const { return static_cast<int>(_items.size()); }
    SkinPreviewItem* Item(int position) const;

    // Skin index -> what unlocks it: the level that rewards it, sign-in or the shop.
    static std::unordered_map<int, std::string> BuildSkinUnlockSourceMap();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnItemClicked(int skinIndex);
    void OnActionButtonClicked(int skinIndex);
    int PositionOf(int skinIndex) const;
    void UpdateItemsVisual();
    void UpdateItemState(int position);
    void ConfigureBadge(int position, SkinOwnership::SkinStatus status);
    void ScrollToItem(int index, bool forceImmediate);
    engine::Task SmoothScrollTo(float targetY);
    void StopScroll();

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::AssetRef<engine::Template> itemPrefab;
    std::shared_ptr<engine::Sprite> coinAcquisitionIcon;
    std::shared_ptr<engine::Sprite> adAcquisitionIcon;
    std::shared_ptr<engine::Sprite> lockedAcquisitionIcon;
    std::shared_ptr<engine::Sprite> defaultItemBackgroundSprite;
    std::vector<engine::Ref<SkinPreviewItem>> _items;
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;
    std::vector<int> _globalIndices;
    std::vector<SkinCatalog::SkinAcquisitionType> _acquisitionTypes;
    std::vector<int> _costs;
    // -1 is outside the range of valid places, so it stands for no selection until one is made.
    int _currentIndex = -1;
    // A smooth scroll outlives the call that starts it, so its handle is kept here for later calls
    // to reach.
    engine::TaskHandle _scrollCoroutine;
    std::shared_ptr<engine::Sprite> _currentItemBackground;
};

}  // namespace Tarrowin::Panels

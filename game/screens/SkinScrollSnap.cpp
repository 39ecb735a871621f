/*
 * Builds the vertical list of skin cells, keeps one of them selected and scrolls it to the middle
 * of the view. SetGroup stores the data and RebuildItemsAndSnapTo turns it into cells, so they
 * must be called in that order. A click comes back from a cell as a catalogue index, is turned
 * into a position, and ends in SnapTo, which announces the selection. A press on the action button
 * goes further and sends a request with status, type and cost, which the listener carries out.
 */
#include "screens/SkinScrollSnap.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/LevelManager.h"
#include "screens/SkinPreviewItem.h"

namespace Tarrowin::Panels {
namespace {

using Managers::LevelManager;
using Acquisition = SkinCatalog::SkinAcquisitionType;

// Seconds that a scroll takes, whatever the distance.
constexpr float kScrollDuration = 0.3f;
// Only level rewards of the ordinary skins name their level; 12 and 13 come from elsewhere.
constexpr int kFirstLevelRewardSkin = 1;
constexpr int kLastLevelRewardSkin = 11;
// These two get fixed labels in RebuildItemsAndSnapTo, and the level range above ends before them,
// so a level name cannot take their place.
constexpr int kSignInSkin = 12;
constexpr int kShopSkin = 13;

}  // namespace

void SkinScrollSnap::Awake() {
    // References that are already set win; the component's own ScrollRect and its content fill the
    // gaps.
    if (!scrollRect) scrollRect.Reset(GetComponent<engine::ScrollRect>());
    if (!content && scrollRect) content.Reset(scrollRect->Content());
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    }
}

void SkinScrollSnap::OnDestroy() {
    // The scroll is stopped and the cells are released from their listeners, so neither calls into
    // this component once it is gone.
    StopScroll();
    for (auto& ref : _items) {
        if (SkinPreviewItem* item = ref.Get()) {
            item->OnItemClicked.RemoveListener(this, &SkinScrollSnap::OnItemClicked);
            item->OnActionButtonClicked.RemoveListener(this, &SkinScrollSnap::OnActionButtonClicked);
        }
    }
}

// Stores the data without touching the cells on show. The index list sets the length: with five
// indices but four costs, all five costs become 0, since a shorter array could not be matched to
// the cells.
void SkinScrollSnap::SetGroup(std::vector<std::shared_ptr<engine::Sprite>> sprites, std::vector<int> globalIndices,
                              std::vector<Acquisition> acquisitionTypes, std::vector<int> costs,
                              std::shared_ptr<engine::Sprite> itemBackground) {
    _sprites = std::move(sprites);
    _globalIndices = std::move(globalIndices);
    const std::size_t count = _globalIndices.size();
    _acquisitionTypes = acquisitionTypes.size() == count ? std::move(acquisitionTypes)
                                                         : std::vector<Acquisition>(count, Acquisition::CoinPurchase);
    _costs = costs.size() == count ? std::move(costs) : std::vector<int>(count, 0);
    _currentItemBackground = itemBackground ? std::move(itemBackground) : defaultItemBackgroundSprite;
}

// Maps a skin index to the name of the level that awards it. If two levels award the same skin,
// the later one stays; without a LevelManager the map is empty.
std::unordered_map<int, std::string> SkinScrollSnap::BuildSkinUnlockSourceMap() {
    std::unordered_map<int, std::string> labels;
    if (LevelManager* levels = LevelManager::TryGet()) {
        for (int i = 0; i < levels->TotalLevels(); ++i) {
            const auto info = levels->GetLevelInfo(i);
            if (!info || !info->hasSkinReward) continue;
            if (info->rewardSkinIndex < kFirstLevelRewardSkin || info->rewardSkinIndex > kLastLevelRewardSkin) continue;
            labels[info->rewardSkinIndex] = LevelManager::GetLevelDisplayName(i);
        }
    }
    return labels;
}

// Gives null for a position outside the list, so callers can pass -1 and check the result.
SkinPreviewItem* SkinScrollSnap::Item(int position) const {
    return position >= 0 && position < ItemsCount() ? _items[static_cast<std::size_t>(position)].Get() : nullptr;
}

// Replaces the cells and marks the selected one, but neither scrolls nor announces it; SnapTo does
// both. Without content or a prefab it returns early and the old cells stay.
void SkinScrollSnap::RebuildItemsAndSnapTo(int index) {
    engine::RectTransform* parent = content.Get();
    if (!parent || !itemPrefab.Get()) return;
    auto labels = BuildSkinUnlockSourceMap();
    labels[kSignInSkin] = "SIGNIN";
    labels[kShopSkin] = "SHOP";

    // Walking from the last child keeps the remaining indices valid while children disappear.
    // Immediate destruction also keeps old cells out of the layout pass below.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Scene::DestroyImmediate(&parent->GetChild(i)->GetGameObject());
    _items.clear();

    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        engine::GameObject* cell = engine::Instantiate(itemPrefab, parent);
        SkinPreviewItem* item = cell ? cell->GetComponent<SkinPreviewItem>() : nullptr;
        if (!item) {
            // A prefab without a SkinPreviewItem is no use as a cell, so its copy is removed
            // again.
            if (cell) engine::Scene::DestroyImmediate(cell);
            continue;
        }
        cell->SetName("SkinItem_" + std::to_string(i));
        const int skinIndex = i < _globalIndices.size() ? _globalIndices[i] : static_cast<int>(i);
        const auto status = SkinOwnership::GetSkinStatus(skinIndex);
        item->SetSprite(_sprites[i], status, skinIndex);
        item->SetBackgroundSprite(_currentItemBackground);
        // The hint is for locked skins. This step must come before ConfigureBadge, because hiding
        // the label later would also hide the price.
        const auto label = labels.find(skinIndex);
        if (label != labels.end() && !label->second.empty() && status == SkinOwnership::SkinStatus::Locked)
            item->SetUnlockSourceText(label->second);
        else
            item->HideUnlockSourceText();
        item->OnItemClicked.RemoveListener(this, &SkinScrollSnap::OnItemClicked);
        item->OnItemClicked.AddListener(this, &SkinScrollSnap::OnItemClicked);
        item->OnActionButtonClicked.RemoveListener(this, &SkinScrollSnap::OnActionButtonClicked);
        item->OnActionButtonClicked.AddListener(this, &SkinScrollSnap::OnActionButtonClicked);
        // ConfigureBadge finds the cell through _items, so it has to be added first.
        _items.emplace_back(item);
        ConfigureBadge(static_cast<int>(_items.size()) - 1, status);
    }

    // Positions the new cells at once, as ScrollToItem may measure them before the next frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    engine::Canvas::UpdateCanvases(GetGameObject().GetScene());

    if (_items.empty()) {
        _currentIndex = -1;
        return;
    }
    // An index of 9 in a list of 4 selects cell 3, and a negative one selects cell 0.
    _currentIndex = std::clamp(index, 0, ItemsCount() - 1);
    UpdateItemsVisual();
}

// Turns the selected position into a catalogue index. Without a matching entry it returns the
// position itself, raised to 0 if negative.
int SkinScrollSnap::CurrentGlobalIndex() const {
    if (_globalIndices.empty() || _currentIndex < 0 || _currentIndex >= static_cast<int>(_globalIndices.size()))
        return std::max(_currentIndex, 0);
    return _globalIndices[static_cast<std::size_t>(_currentIndex)];
}

void SkinScrollSnap::UpdateItemsVisual() {
    for (int i = 0; i < ItemsCount(); ++i) {
        SkinPreviewItem* item = Item(i);
        // The selected cell gets full proximity and the others none, so no cell rests between the
        // two scales.
        if (item && item->GetGameObject().ActiveInHierarchy()) item->UpdateVisualByProximity(i == _currentIndex ? 1.0f : 0.0f);
    }
}

// Announces the selection on each call, even if the index has not changed; callers use this to
// repaint the preview. An empty list announces nothing.
void SkinScrollSnap::SnapTo(int index) {
    if (_items.empty()) return;
    _currentIndex = std::clamp(index, 0, ItemsCount() - 1);
    UpdateItemsVisual();
    ScrollToItem(_currentIndex, false);
    OnSelectedIndexChanged.Invoke(CurrentGlobalIndex());
}

void SkinScrollSnap::StopScroll() {
    if (_scrollCoroutine.IsRunning()) StopTask(_scrollCoroutine);
}

void SkinScrollSnap::ScrollToItem(int index, bool forceImmediate) {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* parent = content.Get();
    SkinPreviewItem* item = Item(index);
    engine::RectTransform* cell = item ? item->RectTransform() : nullptr;
    if (!scroll || !parent || !cell) return;
    // A scroll still under way would go on moving the content towards its old target, so it ends
    // first, even if no new one follows.
    StopScroll();
    engine::RectTransform* view = scroll->ViewRect();
    if (!view) return;
    const float viewHeight = view->GetRect().height;
    const engine::Rect contentRect = parent->GetRect();
    // Content that fits into the view has nowhere to scroll.
    if (viewHeight >= contentRect.height) return;
    // The cell is a child of the content, so its bounds there are its own rectangle moved by its position.
    const engine::Rect cellRect = cell->GetRect();
    const float cellCentreY = cell->LocalPosition().y + cellRect.y + cellRect.height * 0.5f;
    const float top = contentRect.y + contentRect.height;
    // Puts the cell's centre in the middle of the view. With content 1000 high, its top at 0 and a
    // view of 400, a centre at -500 gives 500 - 200 = 300. Centres at -50 and -950 give -150 and
    // 750, which the clamp turns into 0 and 600, so the list does not run past its ends.
    const float target = std::clamp(top - cellCentreY - viewHeight * 0.5f, 0.0f, std::max(0.0f, contentRect.height - viewHeight));
    // A task is started just for an active component; otherwise the content jumps straight to the
    // target.
    if (!forceImmediate && IsActiveAndEnabled()) {
        _scrollCoroutine = StartTask(SmoothScrollTo(target));
        return;
    }
    parent->SetAnchoredPosition({parent->AnchoredPosition().x, target});
}

// Moves the content over several frames and changes y alone. The Ref is looked up again after each
// wait, because the content may have been destroyed in between.
engine::Task SkinScrollSnap::SmoothScrollTo(float targetY) {
    engine::Ref<engine::RectTransform> target = content;
    if (!target) co_return;
    const float startY = target->AnchoredPosition().y;
    float elapsed = 0.0f;
    while (elapsed < kScrollDuration) {
        co_await engine::NextFrame{};
        engine::RectTransform* parent = target.Get();
        if (!parent) co_return;
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / kScrollDuration, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, and half the time
        // covers 0.5.
        const float eased = t * t * (3.0f - 2.0f * t);
        parent->SetAnchoredPosition({parent->AnchoredPosition().x, startY + eased * (targetY - startY)});
    }
    // Sets the exact target at the end, free of rounding in the eased steps.
    if (engine::RectTransform* parent = target.Get()) parent->SetAnchoredPosition({parent->AnchoredPosition().x, targetY});
}

// Returns the first match, or -1 if the skin is not in this group.
int SkinScrollSnap::PositionOf(int skinIndex) const {
    const auto it = std::find(_globalIndices.begin(), _globalIndices.end(), skinIndex);
    return it == _globalIndices.end() ? -1 : static_cast<int>(it - _globalIndices.begin());
}

void SkinScrollSnap::OnItemClicked(int skinIndex) {
    if (skinIndex < 0) return;
    const int position = PositionOf(skinIndex);
    if (position >= 0) SnapTo(position);
}

void SkinScrollSnap::OnActionButtonClicked(int skinIndex) {
    if (skinIndex < 0) return;
    const int position = PositionOf(skinIndex);
    if (position < 0) return;
    // Selecting comes before the status check, so a locked skin is still previewed when its button
    // is pressed.
    SnapTo(position);
    // Read again at each press, since ownership may have changed after the cell was painted.
    const auto status = SkinOwnership::GetSkinStatus(skinIndex);
    // A locked skin is only selected: there is nothing to buy or watch for it yet.
    if (status == SkinOwnership::SkinStatus::Locked || OnItemActionRequested.ListenerCount() == 0) return;
    const auto at = static_cast<std::size_t>(position);
    OnItemActionRequested.Invoke({skinIndex, position, status,
                                  at < _acquisitionTypes.size() ? _acquisitionTypes[at] : Acquisition::CoinPurchase,
                                  at < _costs.size() ? _costs[at] : 0});
}

// Repaints status and badge in place, keeping the cells, the selection and the scroll position.
void SkinScrollSnap::RefreshItemStates() {
    for (int i = 0; i < ItemsCount(); ++i) UpdateItemState(i);
}

void SkinScrollSnap::UpdateItemState(int position) {
    SkinPreviewItem* item = Item(position);
    if (!item) return;
    const auto status = SkinOwnership::GetSkinStatus(item->SkinIndex());
    // SetSkinStatus may hide the label that holds the price, so ConfigureBadge must follow it.
    item->SetSkinStatus(status);
    ConfigureBadge(position, status);
}

void SkinScrollSnap::ConfigureBadge(int position, SkinOwnership::SkinStatus status) {
    SkinPreviewItem* item = Item(position);
    if (!item) return;
    const auto at = static_cast<std::size_t>(position);
    // A position beyond the arrays counts as a coin skin with cost 0, which shows no number.
    item->ConfigureAcquisitionVisuals(status, at < _acquisitionTypes.size() ? _acquisitionTypes[at] : Acquisition::CoinPurchase,
                                      at < _costs.size() ? _costs[at] : 0, coinAcquisitionIcon, adAcquisitionIcon,
                                      lockedAcquisitionIcon);
}

void SkinScrollSnap::Register(engine::TypeRegistry& registry) {
    registry.Register<SkinScrollSnap>("Tarrowin::Panels::SkinScrollSnap")
        .Field("scrollRect", &SkinScrollSnap::scrollRect)
        .Field("content", &SkinScrollSnap::content)
        .Field("itemPrefab", &SkinScrollSnap::itemPrefab)
        .Field("coinAcquisitionIcon", &SkinScrollSnap::coinAcquisitionIcon)
        .Field("adAcquisitionIcon", &SkinScrollSnap::adAcquisitionIcon)
        .Field("lockedAcquisitionIcon", &SkinScrollSnap::lockedAcquisitionIcon)
        .Field("defaultItemBackgroundSprite", &SkinScrollSnap::defaultItemBackgroundSprite);
}

}  // namespace Tarrowin::Panels

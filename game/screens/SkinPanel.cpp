/*
 * Drives the skins screen from the tabs to the equipped skin. Opening the panel or switching tabs
 * filters the catalogue into parallel arrays for one group and hands them to the scroll list,
 * which builds the cells. The list answers with two events: a selection, which repaints the
 * preview, and an action, which buys, starts an advert or equips. Skins travel between the methods
 * as catalogue indices, while list positions count just the cells of the current group.
 */
#include "screens/SkinPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/MySDKManager.h"
#include "foundation/PlayerSkinController.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"
#include "foundation/UIPanelManager.h"
#include "screens/HeroModelViewer.h"
#include "sdk/KVItems.h"
#include "sdk/KorvoSdk.h"

namespace Tarrowin::Panels {
namespace {

using Acquisition = SkinCatalog::SkinAcquisitionType;
using Category = SkinCatalog::SkinCategory;
using Status = SkinOwnership::SkinStatus;

// Groups are numbered 0 for coins, 1 for adverts and 2 for emoji; the tab arrays, BuildGroupData
// and the clamp in SwitchGroup rely on this count.
constexpr int kGroupCount = 3;
// Both ends belong to the range: skins 7 and 13 cost midGroupCost, while 6 and 14 cost
// defaultSkinCost.
constexpr int kMidGroupFirst = 7;
constexpr int kMidGroupLast = 13;
constexpr float kToastSeconds = 1.5f;

}  // namespace

void SkinPanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    SetupButtonEvents();
    UpdateGroupButtons();
}

// Each listener is removed before it is added, so a second call does not make one click fire
// twice.
void SkinPanel::SetupButtonEvents() {
    if (engine::Button* back = backButton.Get()) {
        back->onClick.RemoveListener(this, &SkinPanel::OnBackButtonClicked);
        back->onClick.AddListener(this, &SkinPanel::OnBackButtonClicked);
    }
    // The tab lambdas hold a Ref and look the panel up at each click, so a click after the panel
    // is gone does nothing.
    engine::Ref<SkinPanel> self(this);
    const engine::Ref<engine::Button> tabs[kGroupCount] = {group1Button, group2Button, group3Button};
    _tabListeners.clear();
    for (int group = 0; group < kGroupCount; ++group) {
        engine::Button* tab = tabs[group].Get();
        if (!tab) continue;
        // This drops every listener on the tab, so other code that listens to it must subscribe
        // after this call.
        tab->onClick.RemoveAllListeners();
        const int token = tab->onClick.AddListener([self, group] {
            if (SkinPanel* panel = self.Get()) panel->SwitchGroup(group);
        });
        _tabListeners.emplace_back(tabs[group], token);
    }
}

// The Image must sit on the same object as the Button; a tab without one keeps its look.
void SkinPanel::UpdateGroupButtons() {
    const engine::Ref<engine::Button> tabs[kGroupCount] = {group1Button, group2Button, group3Button};
    for (int group = 0; group < kGroupCount; ++group) {
        engine::Button* tab = tabs[group].Get();
        engine::Image* look = tab ? tab->GetComponent<engine::Image>() : nullptr;
        if (look) look->SetSprite(group == _currentGroup ? groupButtonSelectedSprite : groupButtonNormalSprite);
    }
}

void SkinPanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    RefreshSkinDisplay();
}

// SnapTo announces its selection, so the initial skin reaches the viewer after ShowViewer.
// Resetting the index to -1 makes this happen once per opening.
void SkinPanel::OnPanelOpenComplete() {
    UIPanel::OnPanelOpenComplete();
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->ShowViewer();
    if (_pendingInitialLocalIndex >= 0) {
        if (SkinScrollSnap* list = scrollSnap.Get()) list->SnapTo(_pendingInitialLocalIndex);
        _pendingInitialLocalIndex = -1;
    }
}

void SkinPanel::OnPanelClose() {
    UIPanel::OnPanelClose();
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->HideViewer();
}

void SkinPanel::OnPanelDestroy() {
    UIPanel::OnPanelDestroy();
    if (engine::Button* back = backButton.Get()) back->onClick.RemoveListener(this, &SkinPanel::OnBackButtonClicked);
    if (SkinScrollSnap* list = scrollSnap.Get()) {
        list->OnSelectedIndexChanged.RemoveListener(this, &SkinPanel::HandleSkinIndexChanged);
        list->OnItemActionRequested.RemoveListener(this, &SkinPanel::HandleSkinActionRequested);
    }
    for (const auto& tab : {group1Button, group2Button, group3Button})
        if (engine::Button* button = tab.Get()) button->onClick.RemoveAllListeners();
    _tabListeners.clear();
}

void SkinPanel::ShowPanel() {
    if (auto* manager = ::Framework::UIPanelManager::TryGet()) manager->OpenPanel(PanelIdentifier, true, true);
    else Open();
}

void SkinPanel::HidePanel() {
    if (auto* manager = ::Framework::UIPanelManager::TryGet()) manager->ClosePanel(PanelIdentifier);
    else Close();
}

// The flag is set after a full pass, so a call without a catalogue leaves it false and the next
// refresh tries again.
void SkinPanel::EnsureEmojiSkinsUnlocked() {
    const SkinCatalog* catalog = Catalog();
    if (_emojiUnlockInitialized || !catalog) return;
    for (int i = 0; i < catalog->Count(); ++i)
        if (catalog->items[static_cast<std::size_t>(i)].category == Category::Emoji && !SkinOwnership::IsUnlocked(i))
            SkinOwnership::SetUnlocked(i, true);
    _emojiUnlockInitialized = true;
}

// Rebuilds the list for the current group and picks the cell to select. The emoji unlock comes
// first because each new cell reads its ownership status while it is built.
void SkinPanel::RefreshSkinDisplay() {
    SkinScrollSnap* list = scrollSnap.Get();
    if (!list) return;
    EnsureEmojiSkinsUnlocked();
    const SkinCatalog* catalog = Catalog();
    if (!catalog || catalog->Count() == 0) {
        engine::Log::Error("SkinPanel: SkinCatalog 未配置或为空");
        return;
    }
    GroupData data = BuildGroupData(_currentGroup);
    // Copied because the next call moves data.globalIndices away, and the search for the saved
    // skin still needs it.
    const std::vector<int> indices = data.globalIndices;
    list->SetGroup(std::move(data.sprites), std::move(data.globalIndices), std::move(data.acquisitionTypes), std::move(data.costs),
                   GetGroupBackgroundSprite(_currentGroup));

    // A saved index past the end, such as 20 in a catalogue of 15, is replaced by 0 and written
    // back.
    int saved = SkinSave::LoadSelectedIndex(0);
    if (saved >= catalog->Count()) {
        saved = 0;
        SkinSave::SaveSelectedIndex(0);
    }
    // Turns the saved skin into a position in this group. With indices {0, 2, 5} and skin 5 saved,
    // the position is 2; a skin of another group, or one without an icon, gives 0.
    int position = 0;
    if (GetGroupByAcquisitionType(saved) == _currentGroup && !indices.empty()) {
        const auto it = std::find(indices.begin(), indices.end(), saved);
        position = it == indices.end() ? 0 : static_cast<int>(it - indices.begin());
    }
    // The rebuild highlights the cell without announcing it, so the position is kept for
    // OnPanelOpenComplete.
    _pendingInitialLocalIndex = position;
    list->RebuildItemsAndSnapTo(position);

    list->OnSelectedIndexChanged.RemoveListener(this, &SkinPanel::HandleSkinIndexChanged);
    list->OnSelectedIndexChanged.AddListener(this, &SkinPanel::HandleSkinIndexChanged);
    list->OnItemActionRequested.RemoveListener(this, &SkinPanel::HandleSkinActionRequested);
    list->OnItemActionRequested.AddListener(this, &SkinPanel::HandleSkinActionRequested);
}

// Fills four vectors that share one position per skin, so they must grow together. Group 2 takes
// emoji skins whatever their acquisition type; groups 0 and 1 split the normal ones. A group
// outside 0 to 2 gives empty vectors.
SkinPanel::GroupData SkinPanel::BuildGroupData(int group) const {
    GroupData data;
    const SkinCatalog* catalog = Catalog();
    if (!catalog || group < 0 || group >= kGroupCount) return data;
    for (int i = 0; i < catalog->Count(); ++i) {
        const SkinCatalog::SkinItem& item = catalog->items[static_cast<std::size_t>(i)];
        const bool listed = group == 2 ? item.category == Category::Emoji
                                       : item.category == Category::Normal &&
                                             item.acquisitionType == (group == 0 ? Acquisition::CoinPurchase : Acquisition::AdReward);
        // A skin without an icon gets no cell, so positions can differ from catalogue indices.
        if (!listed || !item.icon) continue;
        const Acquisition type = catalog->items[static_cast<std::size_t>(i)].acquisitionType;
        data.sprites.push_back(item.icon);
        data.globalIndices.push_back(i);
        data.acquisitionTypes.push_back(type);
        data.costs.push_back(type == Acquisition::CoinPurchase ? GetSkinCost(i) : 0);
    }
    return data;
}

int SkinPanel::GetSkinCost(int skinIndex) const {
    return skinIndex >= kMidGroupFirst && skinIndex <= kMidGroupLast ? midGroupCost : defaultSkinCost;
}

// The category decides first, so an emoji skin bought with coins still belongs to group 2. The
// result -1 matches no tab, which sends RefreshSkinDisplay to the first cell.
int SkinPanel::GetGroupByAcquisitionType(int skinIndex) const {
    const SkinCatalog* catalog = Catalog();
    if (!catalog || skinIndex < 0 || skinIndex >= catalog->Count()) return -1;
    const SkinCatalog::SkinItem& item = catalog->items[static_cast<std::size_t>(skinIndex)];
    if (item.category == Category::Emoji) return 2;
    switch (item.acquisitionType) {
        case Acquisition::CoinPurchase: return 0;
        case Acquisition::AdReward: return 1;
    }
    return -1;
}

// Null is a valid result: SetGroup then uses the list's default background.
std::shared_ptr<engine::Sprite> SkinPanel::GetGroupBackgroundSprite(int group) const {
    switch (group) {
        case 0: return group0ItemBackgroundSprite;
        case 1: return group1ItemBackgroundSprite;
        case 2: return group2ItemBackgroundSprite;
        default: return nullptr;
    }
}

void SkinPanel::SwitchGroup(int group) {
    if (group == _currentGroup) return;
    // Keeps the group usable as a tab index: 5 becomes 2 and -1 becomes 0.
    _currentGroup = std::clamp(group, 0, kGroupCount - 1);
    UpdateGroupButtons();
    // The new group's selection is highlighted but not announced: the preview keeps its skin
    // until the player picks a cell.
    RefreshSkinDisplay();
    // RefreshSkinDisplay has just stored a position here. Clearing it keeps OnPanelOpenComplete
    // from announcing that cell if the tab was switched during the opening.
    _pendingInitialLocalIndex = -1;
}

void SkinPanel::HandleSkinIndexChanged(int index) { ApplySkinToViewer(index); }

// Changes the preview alone: nothing is saved and the playing hero keeps its skin.
void SkinPanel::ApplySkinToViewer(int index) {
    HeroModelViewer* viewer = heroModelViewer.Get();
    const SkinCatalog* catalog = Catalog();
    if (!viewer || !catalog) return;
    const SkinCatalog::SkinItem* item = catalog->GetItem(index);
    if (!item) return;
    // An emoji skin puts its own head texture on the helmet; without one, and for normal skins,
    // the helmet takes the body texture.
    const auto helmetTexture = item->category == Category::Emoji && item->emojiHeadTexture ? item->emojiHeadTexture : item->bodyTexture;
    viewer->ApplySkin(item, catalog->GetBodyMaterial(item), item->bodyTexture, helmetTexture, catalog->GetHelmetMaterial(item));
}

// Unlocked means the skin can be acquired but is not owned yet, so the press leads to an advert or
// a purchase; an owned skin is equipped at once.
void SkinPanel::HandleSkinActionRequested(SkinScrollSnap::ItemActionContext context) {
    switch (context.Status) {
        case Status::Unlocked:
            if (context.AcquisitionType == Acquisition::AdReward) RequestAdForSkin(context.GlobalIndex);
            else TryAcquireSkinByCoins(context.GlobalIndex, context.Cost);
            break;
        case Status::Owned: ApplySkinInstantly(context.GlobalIndex); break;
        case Status::Locked: break;
    }
}

// A hint of 0 or less counts as missing and is replaced by the result of GetSkinCost. After a
// purchase the cells are refreshed separately, because equipping does not touch them.
void SkinPanel::TryAcquireSkinByCoins(int skinIndex, int costHint) {
    const int cost = costHint > 0 ? costHint : GetSkinCost(skinIndex);
    if (SkinOwnership::TryPurchaseSkin(skinIndex, cost)) {
        ApplySkinInstantly(skinIndex);
        if (SkinScrollSnap* list = scrollSnap.Get()) list->RefreshItemStates();
        return;
    }
    engine::Log::Warning("[SkinPanel] 购买皮肤失败: " + std::to_string(skinIndex));
    if (Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance()) sdk->ShowToast("NEED MORE COINS", false, kToastSeconds);
}

// The advert finishes later, when the panel may be gone, so the callback checks its Ref first. The
// second callback changes nothing.
void SkinPanel::RequestAdForSkin(int skinIndex) {
    engine::Ref<SkinPanel> self(this);
    MySDKManager::ShowVideo(
        "skin_get",
        [self, skinIndex] {
            if (SkinPanel* panel = self.Get()) panel->TryAcquireSkinByAd(skinIndex);
        },
        [] {});
}

void SkinPanel::TryAcquireSkinByAd(int skinIndex) {
    if (!SkinOwnership::TryGetSkinByAd(skinIndex)) {
        engine::Log::Warning("[SkinPanel] 通过广告获取皮肤失败: " + std::to_string(skinIndex));
        return;
    }
    ApplySkinInstantly(skinIndex);
    if (SkinScrollSnap* list = scrollSnap.Get()) list->RefreshItemStates();
}

// Searches the scene when no controller is held and keeps the result. It can still return null, so
// callers must check.
PlayerSkinController* SkinPanel::SkinController() {
    if (!playerSkinController) playerSkinController.Reset(GetGameObject().GetScene().FindObjectOfType<PlayerSkinController>());
    return playerSkinController.Get();
}

// The choice is saved first, so it is kept even when the scene has no hero to dress. Ownership is
// not checked here; callers must have settled it.
void SkinPanel::ApplySkinInstantly(int skinIndex) {
    SkinSave::SaveSelectedIndex(skinIndex);
    if (PlayerSkinController* controller = SkinController()) controller->ApplySkinByIndex(skinIndex);
    ApplySkinToViewer(skinIndex);
}

// The position is read before the refresh, which moves the selection back to the saved skin.
// SnapTo then restores it, clamped to the rebuilt list, and announces it to the preview.
void SkinPanel::RefreshSkinOwnershipDisplay() {
    SkinScrollSnap* list = scrollSnap.Get();
    if (!list) return;
    const int position = list->CurrentIndex();
    RefreshSkinDisplay();
    list->SnapTo(position);
    list->RefreshItemStates();
}

void SkinPanel::OnBackButtonClicked() {
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("skinPanel")}});
    Close();
}

void SkinPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<SkinPanel>("Tarrowin::Panels::SkinPanel")
        .Base<::Framework::UIPanel>()
        .Field("backButton", &SkinPanel::backButton)
        .Field("defaultSkinCost", &SkinPanel::defaultSkinCost)
        .Field("midGroupCost", &SkinPanel::midGroupCost)
        .Field("heroModelViewer", &SkinPanel::heroModelViewer)
        .Field("scrollSnap", &SkinPanel::scrollSnap)
        .Field("skinCatalog", &SkinPanel::skinCatalog)
        .Field("group1Button", &SkinPanel::group1Button)
        .Field("group2Button", &SkinPanel::group2Button)
        .Field("group3Button", &SkinPanel::group3Button)
        .Field("groupButtonNormalSprite", &SkinPanel::groupButtonNormalSprite)
        .Field("groupButtonSelectedSprite", &SkinPanel::groupButtonSelectedSprite)
        .Field("group0ItemBackgroundSprite", &SkinPanel::group0ItemBackgroundSprite)
        .Field("group1ItemBackgroundSprite", &SkinPanel::group1ItemBackgroundSprite)
        .Field("group2ItemBackgroundSprite", &SkinPanel::group2ItemBackgroundSprite)
        .Field("playerSkinController", &SkinPanel::playerSkinController);
}

}  // namespace Tarrowin::Panels

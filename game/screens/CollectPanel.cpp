/*
 * Runs the screen that hands over a skin: ShowSkinReward checks the index against the catalogue,
 * unlocks the skin, dresses the preview, picks the button and only then shows the panel. The index
 * it stores is what the button handlers later act on. Apply equips that skin straight away, while
 * confirm first plays a video and equips from its callback. Apply, close and a successful advert
 * end in LeavePanel, which hides the panel and raises the static closed event for whoever is
 * waiting to go on.
 */
#include "screens/CollectPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "flow/CameraManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/PlayerSkinController.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"
#include "foundation/UIShowManager.h"
#include "screens/HeroModelViewer.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {

// Index 0 gets neither action button and index 1 goes straight to apply; see
// UpdateButtonsVisibility.
constexpr int kDefaultSkin = 0;
constexpr int kGiftSkin = 1;

void TrackCollectUi(const char* action) {
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string(action)}, {"scene", std::string("collectPanel")}});
}

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    // An unset or dead reference is skipped, so a layout without one of the buttons still works.
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

void CollectPanel::Start() {
    HidePanel();
    // Pairing each button with its handler lets one loop wire all three. HidePanel above does not
    // raise the closed event, so starting up does not look like a player leaving.
    const std::pair<engine::Ref<engine::Button>, void (CollectPanel::*)()> buttons[] = {
        {confirmButton, &CollectPanel::OnConfirmButtonClicked},
        {applyButton, &CollectPanel::OnApplyButtonClicked},
        {closeButton, &CollectPanel::OnCloseButtonClicked}};
    for (const auto& [ref, handler] : buttons) {
        if (engine::Button* button = ref.Get()) {
            // Removing first keeps a single listener if Start runs again; a second one would make
            // one click act twice.
            button->onClick.RemoveListener(this, handler);
            button->onClick.AddListener(this, handler);
        }
    }
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->Initialize();
}

void CollectPanel::OnDestroy() {
    for (const auto& ref : {confirmButton, applyButton, closeButton})
        if (engine::Button* button = ref.Get()) button->onClick.RemoveAllListeners();
    // The event is static and outlives this component, so its subscribers are dropped here. That
    // covers every subscriber, not just those of one panel.
    OnCollectPanelClosed.Clear();
}

bool CollectPanel::ShowSkinReward(int skinIndex) {
    const SkinCatalog* catalog = skinCatalog.Get();
    if (!catalog) {
        engine::Log::Error("[CollectPanel] SkinCatalog 未设置！");
        return false;
    }
    // With 5 skins in the catalogue, 0 to 4 pass, while -1 and 5 are refused before any state
    // changes.
    if (skinIndex < 0 || skinIndex >= catalog->Count()) {
        engine::Log::Error("[CollectPanel] 皮肤索引 " + std::to_string(skinIndex) + " 超出范围！");
        return false;
    }
    currentRewardSkinIndex = skinIndex;
    currentRewardSkin = catalog->GetItem(skinIndex);
    if (!currentRewardSkin) {
        engine::Log::Error("[CollectPanel] 无法获取皮肤项目: " + std::to_string(skinIndex));
        return false;
    }
    SkinOwnership::SetUnlocked(skinIndex, true);
    ApplySkin(currentRewardSkin);
    UpdateButtonsVisibility(skinIndex);
    ShowPanel();
    return true;
}

// Without a catalogue the overrides go in as null, and the viewer then falls back to the material
// already on the body.
void CollectPanel::ApplySkin(const SkinCatalog::SkinItem* skinItem) {
    HeroModelViewer* viewer = heroModelViewer.Get();
    if (!viewer) return;
    if (const SkinCatalog* catalog = skinCatalog.Get())
        viewer->ApplySkin(skinItem, catalog->GetBodyMaterial(skinItem), catalog->GetBodyTexture(skinItem),
                          catalog->GetHelmetTexture(skinItem), catalog->GetHelmetMaterial(skinItem));
    else
        viewer->ApplySkin(skinItem, nullptr, nullptr, nullptr, nullptr);
}

void CollectPanel::ApplySkinMaterial(std::shared_ptr<engine::Material> material) {
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->ApplySkinMaterial(std::move(material));
}

void CollectPanel::UpdateButtonsVisibility(int skinIndex) {
    // Both buttons start hidden so that one left over from an earlier reward cannot stay. Skin 0
    // then returns with both hidden, skin 1 or an owned skin gets apply, and for example an
    // unowned skin 3 gets confirm.
    SetButtonShown(confirmButton, false);
    SetButtonShown(applyButton, false);
    if (skinIndex == kDefaultSkin) return;
    // A skin the player already owns is not sold again for an advert: it can only be put on.
    if (skinIndex == kGiftSkin || SkinOwnership::IsOwned(skinIndex)) SetButtonShown(applyButton, true);
    else SetButtonShown(confirmButton, true);
}

void CollectPanel::ShowPanel() {
    if (UIShowManager* show = UIShowManager::Instance()) {
        show->ShowUIImmediate(collectPanel.Get());
        TrackCollectUi("show");
    } else if (engine::GameObject* content = collectPanel.Get()) {
        content->SetActive(true);
    }
    // The viewer has its own visible and interactive state, so it must be shown as well as the
    // panel, or dragging would do nothing.
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->ShowViewer();
}

void CollectPanel::HidePanel() {
    if (UIShowManager* show = UIShowManager::Instance()) show->HideUIImmediate(collectPanel.Get());
    else if (engine::GameObject* content = collectPanel.Get()) content->SetActive(false);
    if (HeroModelViewer* viewer = heroModelViewer.Get()) viewer->HideViewer();
    if (auto* camera = Managers::CameraManager::TryGet()) camera->ResetCameraToNormal();
}

// Hides before raising, so a listener that opens the next screen finds this one already gone. Code
// that calls HidePanel directly sends no event.
void CollectPanel::LeavePanel() {
    HidePanel();
    OnCollectPanelClosed.Raise();
}

void CollectPanel::OnConfirmButtonClicked() {
    // The video ends at some later time, when this panel may be destroyed. The callback therefore
    // holds a Ref and looks it up again rather than capturing this.
    engine::Ref<CollectPanel> self(this);
    MySDKManager::ShowVideo(
        "skin_collection",
        [self] {
            if (CollectPanel* panel = self.Get()) panel->TryGetSkinByAdAndApply();
        },
        [] {});
}

void CollectPanel::TryGetSkinByAdAndApply() {
    if (currentRewardSkinIndex < 0) return;
    // A failed grant returns before LeavePanel, so the panel stays open and no closed event is
    // raised.
    if (!SkinOwnership::TryGetSkinByAd(currentRewardSkinIndex)) {
        engine::Log::Error("[CollectPanel] 通过广告获取皮肤失败: " + std::to_string(currentRewardSkinIndex));
        return;
    }
    ApplySkinToCurrentHero();
    LeavePanel();
}

void CollectPanel::ApplySkinToCurrentHero() {
    if (currentRewardSkinIndex < 0) {
        engine::Log::Warning("[CollectPanel] 当前没有有效的奖励皮肤索引");
        return;
    }
    PlayerSkinController* controller = GetGameObject().GetScene().FindObjectOfType<PlayerSkinController>();
    if (!controller) {
        engine::Log::Warning("[CollectPanel] 未找到PlayerSkinController组件！");
        return;
    }
    // The index must be saved first, because ApplySavedSkin takes no argument and works from the
    // saved choice.
    SkinSave::SaveSelectedIndex(currentRewardSkinIndex);
    controller->ApplySavedSkin();
}

void CollectPanel::OnApplyButtonClicked() {
    ApplySkinToCurrentHero();
    LeavePanel();
}

void CollectPanel::OnCloseButtonClicked() {
    TrackCollectUi("click_home");
    LeavePanel();
}

void CollectPanel::Register(engine::TypeRegistry& registry) {
    // Only the references set from outside are registered; the current reward index and skin are
    // runtime state filled by ShowSkinReward.
    registry.Register<CollectPanel>("Tarrowin::Panels::CollectPanel")
        .Field("collectPanel", &CollectPanel::collectPanel)
        .Field("confirmButton", &CollectPanel::confirmButton)
        .Field("applyButton", &CollectPanel::applyButton)
        .Field("closeButton", &CollectPanel::closeButton)
        .Field("heroModelViewer", &CollectPanel::heroModelViewer)
        .Field("skinCatalog", &CollectPanel::skinCatalog);
}

}  // namespace Tarrowin::Panels

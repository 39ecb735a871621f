/*
 * Sells a configured list of items through the payment SDK and keeps their buttons in line with
 * what can still be bought. Setup labels and wires the buttons, hides the panel and subscribes to
 * purchase events, each of which refreshes the buttons. A click goes through its own checks before
 * Pay is called with an id, a name and a description built from the item. Nothing is granted here:
 * the panel only requests payment and reads ownership from RemoveAdsManager and SkinOwnership.
 */
#include "screens/ShopPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/IapEvents.h"
#include "foundation/MySDKManager.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/SkinCatalog.h"
#include "foundation/SkinOwnership.h"
#include "foundation/UIShowManager.h"
#include "sdk/KVItems.h"

namespace Tarrowin {

void ShopPanel::Start() { InitializePanel(); }

void ShopPanel::InitializePanel() {
    SetupButtonEvents();
    if (engine::GameObject* root = panelRoot.Get()) {
        if (!root->ActiveSelf()) root->SetActive(true);
        HidePanel();
    }
    RefreshPurchasableInteractable();
    engine::Ref<ShopPanel> self(this);
    // Ownership can change with a purchase, so the buttons are judged again after each one. The
    // callback looks the panel up first and skips it if it has gone.
    purchasedSubscription = IapEvents::OnIapPurchased.SubscribeScoped([self] {
        if (ShopPanel* panel = self.Get()) panel->RefreshPurchasableInteractable();
    });
}

// Meant to run once, from Start. The back button drops its old listener first, but the item
// buttons don't, so a second run would send each click twice.
void ShopPanel::SetupButtonEvents() {
    if (auto* button = backButton.Get()) {
        button->onClick.RemoveListener(this, &ShopPanel::OnBackButtonClicked);
        button->onClick.AddListener(this, &ShopPanel::OnBackButtonClicked);
    }
    engine::Ref<ShopPanel> self(this);
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        if (!shopItems[i]) continue;
        engine::Button* button = shopItems[i]->button.Get();
        if (!button) continue;
        // The price label is searched for among the button's children and written only here, so a
        // later price change needs its own redraw.
        if (auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true))
            label->SetText(GetPriceText(*shopItems[i]));
        else engine::Log::Warning("[ShopPanel] 按钮 " + button->GetGameObject().Name() + " 没有价格文本");
        // Captures the index and not the item's address. The index is checked again on the click,
        // so a list that has since become shorter or lost an entry is ignored.
        button->onClick.AddListener([self, i] {
            ShopPanel* panel = self.Get();
            if (panel && i < panel->shopItems.size() && panel->shopItems[i]) panel->OnShopItemClicked(*panel->shopItems[i]);
        });
    }
}

// Tells whether an item's setup names no known product. A skin index has to lie in the catalogue:
// with 5 known skins, 0 to 4 pass while -1 and 5 do not.
bool ShopPanel::SellsNothing(const ShopItem& item) {
    switch (item.productType) {
        case ShopProductType::Coins:
        case ShopProductType::Skill:
        case ShopProductType::RemoveAds: return false;
        case ShopProductType::Skin: return item.skinIndex < 0 || item.skinIndex >= SkinCatalog::KnownSkinCount();
    }
    // Reached for a type value outside the enum. Such an item counts as selling nothing, so it
    // can't be charged for. A new product type needs its own case above, or its button stays
    // disabled.
    return true;
}

// Works out each button's state from scratch, so it may be called at any time and in any number.
// An owned skin or already removed ads disable the button; coins and skills can be bought again
// and stay enabled.
void ShopPanel::RefreshPurchasableInteractable() {
    for (const auto& item : shopItems) {
        if (!item) continue;
        engine::Button* button = item->button.Get();
        if (!button) continue;
        bool interactable = !SellsNothing(*item);
        if (item->productType == ShopProductType::RemoveAds) interactable = !RemoveAdsManager::IsAdsRemoved();
        if (item->productType == ShopProductType::Skin) interactable = interactable && !SkinOwnership::IsOwned(item->skinIndex);
        button->SetInteractable(interactable);
    }
}

// Repeats the ownership checks because a button only reflects the last refresh, and ownership may
// have changed since. A refusal on those grounds also refreshes the buttons, so the outdated one
// is disabled. The price check comes first and refreshes nothing, since price plays no part in the
// buttons' state.
void ShopPanel::OnShopItemClicked(const ShopItem& item) {
    if (item.price <= 0) {
        engine::Log::Warning("[ShopPanel] 价格解析失败或价格<=0，已拦截内购");
        return;
    }
    // A request that names nothing would be charged and deliver nothing.
    if (SellsNothing(item)) {
        engine::Log::Warning("[ShopPanel] 商品配置无效，已拦截内购: " + BuildProductId(item));
        RefreshPurchasableInteractable();
        return;
    }
    if (item.productType == ShopProductType::RemoveAds && RemoveAdsManager::IsAdsRemoved()) {
        engine::Log::Info("[ShopPanel] 已购买免广告，忽略再次购买");
        RefreshPurchasableInteractable();
        return;
    }
    if (item.productType == ShopProductType::Skin && SkinOwnership::IsOwned(item.skinIndex)) {
        engine::Log::Info("[ShopPanel] 皮肤 " + std::to_string(item.skinIndex) + " 已拥有，忽略再次购买");
        RefreshPurchasableInteractable();
        return;
    }
    // A configured name or description wins; an empty one is replaced by text built from the item.
    // The result of the payment is not awaited here.
    MySDKManager::Pay(item.price, BuildProductId(item), item.productName.empty() ? GetDefaultProductName(item) : item.productName,
                      item.productDesc.empty() ? GetDefaultProductDesc(item) : item.productDesc);
}

// Builds the id from the type and its amount or index: 500 coins give "coins.500", three strength
// skills "skill.strength.3" and skin 2 "skin.2". Whatever handles these ids has to agree on this
// format, so change both together.
std::string ShopPanel::BuildProductId(const ShopItem& item) {
    switch (item.productType) {
        case ShopProductType::Coins: return "coins." + std::to_string(std::max(0, item.coinAmount));
        case ShopProductType::Skill:
            return std::string("skill.") + (item.skillKind == SkillKind::Strength ? "strength" : "speed") + "." +
                   std::to_string(std::max(1, item.skillCount));
        case ShopProductType::Skin: return "skin." + std::to_string(std::max(0, item.skinIndex));
        case ShopProductType::RemoveAds: return "removeads.iap";
    }
    return "unknown.0";
}

// Fallback for items without a configured name; 500 coins read "Coins x500".
std::string ShopPanel::GetDefaultProductName(const ShopItem& item) {
    switch (item.productType) {
        case ShopProductType::Coins: return "Coins x" + std::to_string(item.coinAmount);
        case ShopProductType::Skill:
            return (item.skillKind == SkillKind::Strength ? "Strength Skill x" : "Speed Skill x") +
                   std::to_string(item.skillCount);
        case ShopProductType::Skin: return "Skin #" + std::to_string(item.skinIndex);
        case ShopProductType::RemoveAds: return "Remove Ads";
    }
    return "Product";
}

std::string ShopPanel::GetDefaultProductDesc(const ShopItem& item) {
    switch (item.productType) {
        case ShopProductType::Coins: return "Purchase " + std::to_string(item.coinAmount) + " coins";
        case ShopProductType::Skill:
            return "Add " + std::to_string(item.skillCount) +
                   (item.skillKind == SkillKind::Strength ? " strength skill count" : " speed skill count");
        case ShopProductType::Skin: return "Unlock skin index " + std::to_string(item.skinIndex);
        case ShopProductType::RemoveAds: return "Permanently remove ads";
    }
    return "";
}

// Prices are whole numbers, so 6 reads "$6"; a negative price shows as "$0", and OnShopItemClicked
// refuses it.
std::string ShopPanel::GetPriceText(const ShopItem& item) { return "$" + std::to_string(std::max(0, item.price)); }

void ShopPanel::ShowPanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    // Activated before the show manager is asked, so the root also appears when there is no such
    // manager.
    root->SetActive(true);
    if (UIShowManager* show = UIShowManager::Instance()) show->ShowUIImmediate(root);
}

void ShopPanel::HidePanel() {
    engine::GameObject* root = panelRoot.Get();
    if (!root) return;
    if (UIShowManager* show = UIShowManager::Instance()) show->HideUIImmediate(root);
    else root->SetActive(false);
}

void ShopPanel::OnBackButtonClicked() {
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("shopPanel")}});
    HidePanel();
}

void ShopPanel::OnDestroy() {
    purchasedSubscription.Reset();
    // The item listeners are lambdas, not member functions that could be named for removal, so the
    // buttons are cleared completely.
    if (auto* button = backButton.Get()) button->onClick.RemoveAllListeners();
    for (auto& item : shopItems)
        if (item)
            if (auto* button = item->button.Get()) button->onClick.RemoveAllListeners();
}

void ShopPanel::Register(engine::TypeRegistry& registry) {
    // The enums are registered before ShopItem, and ShopItem before ShopPanel, so each type is
    // known by the time a field uses it.
    registry.RegisterEnum<ShopProductType>("Tarrowin::ShopPanel::ShopProductType", {{"Coins", ShopProductType::Coins},
                                                                                    {"Skill", ShopProductType::Skill},
                                                                                    {"Skin", ShopProductType::Skin},
                                                                                    {"RemoveAds", ShopProductType::RemoveAds}});
    registry.RegisterEnum<SkillKind>("Tarrowin::ShopPanel::SkillKind",
                                     {{"Speed", SkillKind::Speed}, {"Strength", SkillKind::Strength}});
    registry.Register<ShopItem>("Tarrowin::ShopPanel::ShopItem")
        .Field("button", &ShopItem::button)
        .Field("price", &ShopItem::price)
        .Field("productType", &ShopItem::productType)
        .Field("coinAmount", &ShopItem::coinAmount)
        .Field("skillKind", &ShopItem::skillKind)
        .Field("skillCount", &ShopItem::skillCount)
        .Field("skinIndex", &ShopItem::skinIndex)
        .Field("productName", &ShopItem::productName)
        .Field("productDesc", &ShopItem::productDesc);
    registry.Register<ShopPanel>("Tarrowin::ShopPanel")
        .Field("panelRoot", &ShopPanel::panelRoot)
        .Field("backButton", &ShopPanel::backButton)
        .Field("shopItems", &ShopPanel::shopItems);
}

}  // namespace Tarrowin

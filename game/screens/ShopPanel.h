#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace engine {
class Button;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin {

// The in-app purchase page: each row hands a product to the SDK's payment; the purchase is
// fulfilled elsewhere. Rows that cannot or need not be bought stay disabled.
class ShopPanel : public engine::Component {
public:
    enum class ShopProductType { Coins = 0, Skill = 1, Skin = 2, RemoveAds = 3 };
    enum class SkillKind { Speed = 0, Strength = 1 };

    struct ShopItem {
        engine::Ref<engine::Button> button;
        int price = 0;
        ShopProductType productType = ShopProductType::Coins;
        int coinAmount = 0;
        SkillKind skillKind = SkillKind::Speed;
        int skillCount = 1;
        int skinIndex = 0;
        std::string productName;
        std::string productDesc;
    };

    void ShowPanel();
    void HidePanel();
    void RefreshPurchasableInteractable();
    void OnShopItemClicked(const ShopItem& item);

    static std::string BuildProductId(const ShopItem& item);
    static std::string GetDefaultProductName(const ShopItem& item);
    static std::string GetDefaultProductDesc(const ShopItem& item);
    static std::string GetPriceText(const ShopItem& item);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitializePanel();
    void SetupButtonEvents();
    void OnBackButtonClicked();
    // A row that names nothing the game sells: an unknown type or a skin outside the catalogue.
    static bool SellsNothing(const ShopItem& item);

    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> backButton;
    std::vector<std::optional<ShopItem>> shopItems;
    engine::Subscription purchasedSubscription;
};

}  // namespace Tarrowin

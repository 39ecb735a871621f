#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
class Sprite;
class Texture;
class TypeRegistry;
}  // namespace engine

// The hero's skins, a config asset: the items in index order and the shared materials, with
// the rules that pick a material and textures for an item.
class SkinCatalog {
public:
    enum class SkinCategory { Normal = 0, Emoji = 1 };
    enum class SkinAcquisitionType { CoinPurchase = 0, AdReward = 1 };

    struct SkinItem {
        std::string id;
        std::shared_ptr<engine::Sprite> icon;
        std::shared_ptr<engine::Texture> bodyTexture;
        SkinCategory category = SkinCategory::Normal;
        std::shared_ptr<engine::Texture> emojiHeadTexture;
        SkinAcquisitionType acquisitionType = SkinAcquisitionType::CoinPurchase;
        std::shared_ptr<engine::Mesh> customHeadMesh;
        std::shared_ptr<engine::Material> customHeadMaterial;
    };

    std::vector<SkinItem> items;
    std::shared_ptr<engine::Material> normalSharedBodyMaterial;
    std::shared_ptr<engine::Material> emojiSharedBodyMaterial;
    std::shared_ptr<engine::Material> sharedHelmetMaterial;

    // The game's catalogue.
    static constexpr const char* AssetPath = "configs/SkinCatalog";
    // The skins of the game's catalogue; without it, those of the fixed ownership groups.
    static int KnownSkinCount();

    int Count() const { return static_cast<int>(items.size()); }
    // The item at the index clamped into the list; null for an empty list.
    const SkinItem* GetItem(int index) const;
    SkinAcquisitionType GetEffectiveAcquisitionType(int index) const;
    bool IsEmojiSkin(int index) const;
    std::shared_ptr<engine::Material> GetBodyMaterial(const SkinItem* item) const;
    std::shared_ptr<engine::Texture> GetBodyTexture(const SkinItem* item) const;
    std::shared_ptr<engine::Texture> GetHelmetTexture(const SkinItem* item) const;
    std::shared_ptr<engine::Material> GetHelmetMaterial(const SkinItem* item) const;

    static void Register(engine::TypeRegistry& registry);
};

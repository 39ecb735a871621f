/*
 * Answers questions about skins by index and picks the materials and textures for an item, with
 * fallbacks where a special asset is not set. Lookups by index treat bad values in two ways:
 * GetItem clamps them, while the type and category queries answer with a default. The material and
 * texture getters take the item pointer from GetItem and accept null. Register exposes the fields
 * by name to the type registry.
 */
#include "foundation/SkinCatalog.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "foundation/SkinOwnership.h"

// A catalogue that loads but is empty gives 0; the fallback is used only when loading fails.
int SkinCatalog::KnownSkinCount() {
    // Quietly: the purchase is still reported when the catalogue cannot be read.
    std::string error;
    if (auto catalog = engine::Resources::LoadAsset(AssetPath, typeid(SkinCatalog), error))
        return std::static_pointer_cast<SkinCatalog>(catalog)->Count();
    // The group's end is inclusive, so the last index 19 means 20 skins.
    return SkinOwnership::LegacyGroup3End + 1;
}

// The pointer leads into the items vector, so it must not be kept across a change to that list.
const SkinCatalog::SkinItem* SkinCatalog::GetItem(int index) const {
    // Must come before the clamp: with no items its upper bound would be -1, below the lower
    // bound, which std::clamp does not allow.
    if (items.empty()) return nullptr;
    // With 20 items, index -3 gives item 0 and index 25 gives item 19.
    return &items[static_cast<std::size_t>(std::clamp(index, 0, Count() - 1))];
}

SkinCatalog::SkinAcquisitionType SkinCatalog::GetEffectiveAcquisitionType(int index) const {
    // Unclamped: an index outside the list has no item.
    if (index < 0 || index >= Count()) return SkinAcquisitionType::CoinPurchase;
    return items[static_cast<std::size_t>(index)].acquisitionType;
}

bool SkinCatalog::IsEmojiSkin(int index) const {
    return index >= 0 && index < Count() && items[static_cast<std::size_t>(index)].category == SkinCategory::Emoji;
}

std::shared_ptr<engine::Material> SkinCatalog::GetBodyMaterial(const SkinItem* item) const {
    if (!item) return nullptr;
    // An emoji skin without a shared emoji material falls through to the normal one.
    if (item->category == SkinCategory::Emoji && emojiSharedBodyMaterial) return emojiSharedBodyMaterial;
    return normalSharedBodyMaterial;
}

std::shared_ptr<engine::Texture> SkinCatalog::GetBodyTexture(const SkinItem* item) const {
    return item ? item->bodyTexture : nullptr;
}

std::shared_ptr<engine::Texture> SkinCatalog::GetHelmetTexture(const SkinItem* item) const {
    if (!item) return nullptr;
    if (item->category == SkinCategory::Emoji && item->emojiHeadTexture) return item->emojiHeadTexture;
    return item->bodyTexture;
}

std::shared_ptr<engine::Material> SkinCatalog::GetHelmetMaterial(const SkinItem* item) const {
    // The shared helmet material wins for both categories, even when the item is null.
    return sharedHelmetMaterial ? sharedHelmetMaterial : GetBodyMaterial(item);
}

void SkinCatalog::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<SkinCategory>("SkinCatalog::SkinCategory",
                                        {{"Normal", SkinCategory::Normal}, {"Emoji", SkinCategory::Emoji}});
    registry.RegisterEnum<SkinAcquisitionType>(
        "SkinCatalog::SkinAcquisitionType",
        {{"CoinPurchase", SkinAcquisitionType::CoinPurchase}, {"AdReward", SkinAcquisitionType::AdReward}});
    registry.Register<SkinItem>("SkinCatalog::SkinItem")
        .Field("id", &SkinItem::id)
        .Field("icon", &SkinItem::icon)
        .Field("bodyTexture", &SkinItem::bodyTexture)
        .Field("category", &SkinItem::category)
        .Field("emojiHeadTexture", &SkinItem::emojiHeadTexture)
        .Field("acquisitionType", &SkinItem::acquisitionType)
        .Field("customHeadMesh", &SkinItem::customHeadMesh)
        .Field("customHeadMaterial", &SkinItem::customHeadMaterial);
    registry.Register<SkinCatalog>("SkinCatalog")
        .Field("items", &SkinCatalog::items)
        .Field("normalSharedBodyMaterial", &SkinCatalog::normalSharedBodyMaterial)
        .Field("emojiSharedBodyMaterial", &SkinCatalog::emojiSharedBodyMaterial)
        .Field("sharedHelmetMaterial", &SkinCatalog::sharedHelmetMaterial);
}

/*
 * Tests which skins a player owns, can get and wears. Ownership and the selected index live in the
 * prefs under keys made from the skin index, so those tests need no hero; the catalogue supplies
 * the looks, and the skin controller puts them on the spawned hero's renderers. The ownership
 * checks count on an empty store at the start of a test. The last test reads the game's own
 * catalogue and level order together, so an edit to either asset can make it fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "../characters/HeroWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "flow/LevelOrderConfig.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/PlayerSkinController.h"
#include "foundation/SkinCatalog.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"

using namespace herotest;
using Status = SkinOwnership::SkinStatus;
using Category = SkinCatalog::SkinCategory;
using Acquisition = SkinCatalog::SkinAcquisitionType;

namespace {

struct Skins : ::testing::Test {
    HeroWorld world;
    void TearDown() override { MySDKManager::UnregisterErrorListener(); }

    // The balance is saved first because InitializeCoinManager loads it. This resets a manager
    // that already exists, which may hold another balance.
    CoinManager& Coins(int coins) {
        engine::Prefs().SetInt("PlayerCoins", coins);
        auto* manager = CoinManager::Instance();
        manager->InitializeCoinManager();
        return *manager;
    }
    std::shared_ptr<SkinCatalog> Catalog() { return engine::Resources::Load<SkinCatalog>(SkinCatalog::AssetPath); }
    // The name is a path below the hero, such as "Model/Head". The hero must be spawned and the
    // path must lead to a renderer, since nothing on the way is checked. The reference is good for
    // as long as that hero lives.
    engine::Renderer& Part(const char* name) {
        return *world.Player().GetGameObject().GetTransform().Find(name)->GetGameObject().GetComponent<engine::Renderer>();
    }
    // The texture a renderer's material slot is dressed in by its overrides.
    std::shared_ptr<engine::Texture> Dressed(engine::Renderer& renderer, int slot = -1) {
        engine::MaterialPropertyBlock block;
        // Slot -1 reads the block set on the renderer as a whole, any other value the block of
        // that material slot. The tests read the torso at slot 0 and the head as a whole, so
        // asking for the wrong one would miss the override.
        if (slot < 0) renderer.GetPropertyBlock(block);
        else renderer.GetPropertyBlock(block, slot);
        const auto* texture = block.FindTexture("_MainTex");
        // Null means that no override is set and the part shows its material's own look.
        return texture ? *texture : nullptr;
    }
};

}  // namespace

TEST_F(Skins, AnEmptyStoreOwnsSkinZeroUnlocksTheEmojiSkinsAndLocksTheRest) {
    for (int i = 0; i <= 19; ++i) {
        // Skin 0 is owned, 14 to 19 are unlocked, and 1 to 13 are locked.
        const Status expected = i == 0 ? Status::Owned : i >= 14 ? Status::Unlocked : Status::Locked;
        EXPECT_EQ(SkinOwnership::GetSkinStatus(i), expected) << i;
    }
    // The argument is the fallback for an empty store. The second call still gives 7, which shows
    // that loading does not save the fallback.
    EXPECT_EQ(SkinSave::LoadSelectedIndex(0), 0);
    EXPECT_EQ(SkinSave::LoadSelectedIndex(7), 7);
    SkinSave::SaveSelectedIndex(3);
    EXPECT_EQ(engine::Prefs().GetInt("tarrowin.skin.selectedIndex", -1), 3);

    // Both ends of each group are tried: 0 to 6, 7 to 13 and 14 to 19. An index outside the
    // catalogue, such as 20 or -1, falls into group 0.
    const std::pair<int, int> groups[] = {{0, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {19, 2}, {20, 0}, {-1, 0}};
    for (auto [index, group] : groups) EXPECT_EQ(SkinOwnership::GetGroupIndex(index), group) << index;
}

TEST_F(Skins, OwningImpliesUnlockedAndUnlockingTheGiftSkinOwnsIt) {
    SkinOwnership::SetUnlocked(2, true);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(2), Status::Unlocked);
    // Skin 1 is the gift skin: unlocking it also writes its owned key, where skin 2 above only
    // became unlocked.
    SkinOwnership::SetUnlocked(1, true);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(1), Status::Owned);
    EXPECT_EQ(engine::Prefs().GetInt("tarrowin.skin.owned.1", 0), 1);

    SkinOwnership::SetOwned(9, true);
    EXPECT_EQ(engine::Prefs().GetInt("tarrowin.skin.owned.9", 0), 1);
    EXPECT_EQ(engine::Prefs().GetInt("tarrowin.skin.unlocked.9", 0), 1);
    // Taking ownership away leaves the unlocked key in place, so the status falls back to Unlocked
    // and not to Locked.
    SkinOwnership::SetOwned(9, false);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(9), Status::Unlocked);
}

TEST_F(Skins, CoinsBuyOnlyUnlockedSkinsAndAnAdvertOwnsAnUnlockedOne) {
    CoinManager& coins = Coins(400);
    // Skin 15 is unlocked from the start, so only the price stands in the way: 400 is less than
    // 500.
    EXPECT_FALSE(SkinOwnership::TryPurchaseSkin(15, 500));
    EXPECT_EQ(coins.CurrentCoins(), 400);
    EXPECT_FALSE(SkinOwnership::IsOwned(15));
    coins.AddCoins(200);
    // 400 + 200 - 500 leaves 100.
    EXPECT_TRUE(SkinOwnership::TryPurchaseSkin(15, 500));
    EXPECT_EQ(coins.CurrentCoins(), 100);
    EXPECT_TRUE(SkinOwnership::IsOwned(15));
    // True means that the player has the skin, not that coins were spent: an owned skin costs
    // nothing more.
    EXPECT_TRUE(SkinOwnership::TryPurchaseSkin(15, 500)) << "already owned";
    EXPECT_EQ(coins.CurrentCoins(), 100);

    coins.AddCoins(1000);
    // 1100 coins would cover the price, so the refusal comes from the lock alone.
    EXPECT_FALSE(SkinOwnership::TryPurchaseSkin(3, 500)) << "locked";
    EXPECT_EQ(coins.CurrentCoins(), 1100);
    EXPECT_TRUE(SkinOwnership::TryPurchaseSkin(0, 500));
    EXPECT_EQ(coins.CurrentCoins(), 1100);

    // An advert follows the same rule as coins: locked skin 3 is refused, owned skin 0 counts as
    // success, and unlocked skin 18 becomes owned.
    EXPECT_FALSE(SkinOwnership::TryGetSkinByAd(3));
    EXPECT_TRUE(SkinOwnership::TryGetSkinByAd(0));
    EXPECT_TRUE(SkinOwnership::TryGetSkinByAd(18));
    EXPECT_TRUE(SkinOwnership::IsOwned(18));
}

TEST_F(Skins, TheCatalogueClampsItsIndexAndPicksMaterialsAndTextures) {
    const auto catalog = Catalog();
    ASSERT_TRUE(catalog);
    ASSERT_EQ(catalog->Count(), 20);
    EXPECT_EQ(catalog->GetItem(99), &catalog->items.back());
    EXPECT_EQ(catalog->GetItem(-1), &catalog->items.front());
    // Clamping needs at least one item, so an empty catalogue gives null even for index 0.
    EXPECT_EQ(SkinCatalog().GetItem(0), nullptr);
    EXPECT_EQ(catalog->GetEffectiveAcquisitionType(99), Acquisition::CoinPurchase);
    EXPECT_TRUE(catalog->IsEmojiSkin(16));
    // This check does not clamp as GetItem does: 99 would give the last item, which is an emoji
    // skin, yet the answer is false.
    EXPECT_FALSE(catalog->IsEmojiSkin(99));

    // Works on a copy, so the materials reset and replaced below do not change the loaded asset.
    SkinCatalog local = *catalog;
    const SkinCatalog::SkinItem* normal = local.GetItem(3);
    // A separate copy outside the item list, so its face can be removed. The lookups go by the
    // fields of the item they are given, not by its place in the list.
    SkinCatalog::SkinItem emoji = *local.GetItem(16);
    EXPECT_EQ(local.GetBodyMaterial(normal), local.normalSharedBodyMaterial);
    EXPECT_EQ(local.GetBodyMaterial(&emoji), local.emojiSharedBodyMaterial);
    EXPECT_EQ(local.GetHelmetTexture(&emoji), emoji.emojiHeadTexture);
    EXPECT_EQ(local.GetHelmetTexture(normal), normal->bodyTexture);
    EXPECT_EQ(local.GetHelmetMaterial(normal), local.normalSharedBodyMaterial) << "no shared helmet material";
    emoji.emojiHeadTexture.reset();
    EXPECT_EQ(local.GetHelmetTexture(&emoji), emoji.bodyTexture) << "an emoji skin without a face wears its body";
    // Without an emoji body material the normal one is used, so an emoji skin still has a
    // material.
    local.emojiSharedBodyMaterial.reset();
    EXPECT_EQ(local.GetBodyMaterial(&emoji), local.normalSharedBodyMaterial);
    local.sharedHelmetMaterial = engine::Material::Create();
    EXPECT_EQ(local.GetHelmetMaterial(normal), local.sharedHelmetMaterial);
    EXPECT_EQ(local.GetBodyMaterial(nullptr), nullptr);
}

TEST_F(Skins, TheHeroWearsTheSkinOnEveryBodyPartAndTheHelmetAndGetsItsOwnHeadBack) {
    world.SpawnHero({0, 0, 0});
    auto& skins = *world.Player().GetGameObject().GetComponent<PlayerSkinController>();
    const auto catalog = Catalog();
    engine::MeshFilter& helmetMesh = *Part("Model/Head").GetComponent<engine::MeshFilter>();
    // Must be read before any skin is applied, as a custom head replaces this mesh.
    const auto defaultHead = helmetMesh.SharedMesh();

    // Skin 16 brings its own head mesh, head material and face texture. Skin 4 below has no head
    // of its own, so going from 16 to 4 shows that the default mesh is put back.
    skins.ApplySkinByIndex(16);
    const SkinCatalog::SkinItem& emoji = catalog->items[16];
    EXPECT_EQ(Part("Model/Torso").SharedMaterial(), catalog->emojiSharedBodyMaterial);
    EXPECT_EQ(Dressed(Part("Model/Torso"), 0), emoji.bodyTexture);
    EXPECT_EQ(Dressed(Part("Model/Head")), emoji.emojiHeadTexture);
    EXPECT_EQ(helmetMesh.SharedMesh(), emoji.customHeadMesh);
    EXPECT_EQ(Part("Model/Head").SharedMaterial(), emoji.customHeadMaterial);

    skins.ApplySkinByIndex(4);
    EXPECT_EQ(Part("Model/Torso").SharedMaterial(), catalog->normalSharedBodyMaterial);
    EXPECT_EQ(Dressed(Part("Model/Torso"), 0), catalog->items[4].bodyTexture);
    EXPECT_EQ(Dressed(Part("Model/Head")), catalog->items[4].bodyTexture);
    EXPECT_EQ(helmetMesh.SharedMesh(), defaultHead);
}

// A stale or damaged save names a skin the player cannot wear: the hero wears the default.
TEST_F(Skins, TheSavedSkinIsWornOnlyWhenItIsInTheCatalogueAndOwned) {
    const auto catalog = Catalog();
    SkinOwnership::SetOwned(5, true);
    // Pairs of saved and worn index: 5 is owned, 6 is in the catalogue but locked, 99 and -3 are
    // outside it, and 0 is the default.
    const std::pair<int, int> cases[] = {{5, 5}, {6, 0}, {99, 0}, {-3, 0}, {0, 0}};
    for (auto [saved, worn] : cases) {
        SCOPED_TRACE(saved);
        // Saved before the hero is spawned, because the hero picks up its skin while it is being
        // made.
        SkinSave::SaveSelectedIndex(saved);
        world.SpawnHero({0, 0, 0});
        // The default skin is the figure in its own colours, undressed.
        EXPECT_EQ(Dressed(Part("Model/Torso"), 0), worn == 0 ? nullptr : catalog->items[static_cast<std::size_t>(worn)].bodyTexture);
        // The old hero goes before the next case, so Part finds the newly spawned one.
        engine::Destroy(&world.Player().GetGameObject());
        world.Step();
    }
}

namespace {
// Level rewards from the level order; 11 and 12 from the check-in, 13 from the shop; the emoji
// skins unlocked by opening the skins screen. Null for a skin no player can get.
const char* WayToGet(int index, const std::set<int>& levelRewards, bool emoji) {
    if (index == 0) return "default";
    if (levelRewards.count(index)) return "level reward";
    if (index == 11 || index == 12) return "check-in";
    if (index == 13) return "shop";
    // A skin from 1 to 10 gets here if no level gives it; unless it is an emoji skin the result is
    // null, which fails the test below.
    return emoji ? "emoji unlock" : nullptr;
}
}  // namespace

// The skins screen's three groups are all stocked, and every skin has a way to be had.
TEST(SkinContent, EverySkinHasALookAGroupAndAWayToBeHad) {
    HeroWorld world;
    const auto catalog = engine::Resources::Load<SkinCatalog>(SkinCatalog::AssetPath);
    const auto levels = engine::Resources::Load<Tarrowin::Managers::LevelOrderConfig>("configs/LevelOrderConfig");
    ASSERT_TRUE(catalog && levels);
    ASSERT_EQ(catalog->Count(), 20);
    // A set, so a skin given by two levels counts once.
    std::set<int> levelRewards;
    for (int i = 0; i < levels->TotalLevels(); ++i)
        if (levels->HasSkinReward(i)) levelRewards.insert(levels->GetSkinRewardIndex(i));

    int coinGroup = 0, adGroup = 0, emojiGroup = 0, buyableAtStart = 0;
    for (int i = 0; i < catalog->Count(); ++i) {
        SCOPED_TRACE(i);
        const SkinCatalog::SkinItem& item = catalog->items[static_cast<std::size_t>(i)];
        EXPECT_TRUE(item.icon && item.bodyTexture);
        const bool emoji = item.category == Category::Emoji;
        EXPECT_EQ(emoji, i >= 14) << "the emoji group is 14 to 19";
        if (emoji) {
            EXPECT_TRUE(item.emojiHeadTexture);
            ++emojiGroup;
        } else {
            // Skins 0 to 6 belong to the coin group and 7 to 13 to the advert group, the same
            // split as GetGroupIndex.
            EXPECT_EQ(item.acquisitionType, i <= 6 ? Acquisition::CoinPurchase : Acquisition::AdReward);
            ++(item.acquisitionType == Acquisition::CoinPurchase ? coinGroup : adGroup);
        }
        // Counts emoji skins as well, unlike coinGroup. On an empty store the unlocked skins are
        // 14 to 19, so the skin that a new player can buy has to be one of those.
        if (item.acquisitionType == Acquisition::CoinPurchase && SkinOwnership::GetSkinStatus(i) == Status::Unlocked)
            ++buyableAtStart;

        const char* way = WayToGet(i, levelRewards, emoji);
        EXPECT_NE(way, nullptr) << "no way to get skin " << i;
        if (emoji) { EXPECT_EQ(SkinOwnership::GetSkinStatus(i), Status::Unlocked); }
    }
    EXPECT_TRUE(levelRewards.count(1)) << "the gift skin comes with a level";
    EXPECT_GT(coinGroup, 0);
    EXPECT_GT(adGroup, 0);
    EXPECT_GT(emojiGroup, 0);
    EXPECT_GT(buyableAtStart, 0) << "a new player can buy a skin with coins";
}

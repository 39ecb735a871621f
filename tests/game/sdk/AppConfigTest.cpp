/*
 * Checks where the app's configuration comes from and what depends on it: the shipped asset, the
 * strict JSON reader, secrets laid over it from a file or the environment, and the rules that turn
 * a channel into an overseas flag or an asset pack path. The configuration is one shared instance,
 * so tests call Reload after changing its sources and then read Instance.
 */
#include <fstream>

#include "sdk/AppConfig.h"
#include "sdk/CommonTool.h"
#include "sdk/PlayAssetDeliveryPaths.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::AppChannel;
using Korvo::AppConfigAsset;

TEST(AppConfigAsset, ShippedAssetIsTheGoogleChannelWithNoSecrets) {
    // Drops whatever an earlier test left in the shared instance.
    AppConfigAsset::Reload();
    const AppConfigAsset& asset = AppConfigAsset::Instance();
    EXPECT_EQ(asset.CHANNEL, AppChannel::MovraGoogle);
    EXPECT_EQ(asset.VERSION, "1.0.0");
    EXPECT_EQ(asset.BUILD_TYPE, Korvo::BuildType::Release);
    EXPECT_EQ(asset.BUILD_DATE_TIME, "230830");
    EXPECT_EQ(asset.BYTE_DANCE_GE_VERSION, 0);
    EXPECT_TRUE(asset.KUAISHOU_GE_IS_ON);
    for (const std::string* secret : {&asset.KUAISHOU_GE_ACCESS_TOKEN, &asset.BYTE_DANCE_GE_ACCESS_TOKEN, &asset.BYTE_DANCE_GE_AES_KEY,
                                      &asset.HUAWEI_KUAIGAME_GE_ACCESS_TOKEN, &asset.BILIBILI_GE_ACCESS_TOKEN, &asset.WX_GE_ACCESS_TOKEN})
        EXPECT_TRUE(secret->empty());
    AppConfigAsset::Reload();
}

TEST(AppConfigAsset, ABrokenAssetNamesTheFieldAndChangesNothing) {
    struct Case { const char* json; const char* error; };
    const Case cases[] = {
        {R"({"CHANNEL": "MovraGoogle"})", "field \"CHANNEL\" has a value of the wrong kind"},
        {R"({"VERSION": "2.0.0", "CHANEL": 11})", "unknown field \"CHANEL\""},
        {"{not json", "not a JSON object"},
    };
    // Every case starts from a default asset. The second one has a valid VERSION ahead of the
    // unknown field, yet VERSION stays 1.0.0, so a document is applied as a whole or not at all.
    for (const Case& c : cases) {
        AppConfigAsset asset;
        std::string error;
        EXPECT_FALSE(AppConfigAsset::FromJson(c.json, asset, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(asset.VERSION, "1.0.0");
        EXPECT_EQ(asset.CHANNEL, AppChannel::Pelk);
    }
}

TEST_F(SdkFixture, SecretsComeFromTheDataFolderOrTheEnvironmentAndAreNeverLogged) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Reload reads it.
    std::ofstream(dataDir / AppConfigAsset::kSecretsFileName)
        << R"({"WX_GE_ACCESS_TOKEN": "wx-file-token", "BYTE_DANCE_GE_AES_KEY": "file-key", "CHANNEL": 2})";
    // The same key is also in the file with another value, which shows that the environment wins.
    setenv("BYTE_DANCE_GE_AES_KEY", "env-key", 1);
    AppConfigAsset::Reload();
    const AppConfigAsset& asset = AppConfigAsset::Instance();
    // The loaded asset keeps its copy, and later tests no longer see the variable.
    unsetenv("BYTE_DANCE_GE_AES_KEY");
    EXPECT_EQ(asset.WX_GE_ACCESS_TOKEN, "wx-file-token");
    EXPECT_EQ(asset.BYTE_DANCE_GE_AES_KEY, "env-key");
    EXPECT_EQ(asset.CHANNEL, AppChannel::MovraGoogle);  // only tokens and keys come from there
    EXPECT_EQ(log.CountContaining("CHANNEL"), 1);
    for (const auto& [kind, text] : log.entries) {
        EXPECT_EQ(text.find("wx-file-token"), std::string::npos);
        // The search is case-sensitive: it catches both "file-key" and "env-key" but lets an
        // upper-case field name through.
        EXPECT_EQ(text.find("key"), std::string::npos) << text;
    }
    EXPECT_EQ(Korvo::KorvoSdk::SecretText(asset.WX_GE_ACCESS_TOKEN), "<set>");
    EXPECT_EQ(Korvo::KorvoSdk::SecretText(asset.BILIBILI_GE_ACCESS_TOKEN), "<empty>");
}

namespace {
// The code is static because the adapter is registered by type, so the test holds no instance to
// set it on.
struct SeaAdapter : FakeAdapter {
    static inline int code = -1;
    int GetChannelName() override { return code; }
};
}  // namespace

TEST_F(SdkFixture, OverseasRuleFollowsTheChannelAndForMixedChannelsTheAdapter) {
    Korvo::KorvoClassRegistry::Instance().Register<SeaAdapter>("Korvo.PelkSdk");
    registeredAdapters.push_back("Korvo.PelkSdk");
    struct Case { AppChannel channel; int adapterCode; bool sea; };
    // Google channels count as overseas even with code -1, while Pelk depends on its adapter: 1182
    // gives true and 1000 gives false.
    const Case cases[] = {
        {AppChannel::MovraGoogle, -1, true}, {AppChannel::Google, -1, true}, {AppChannel::IOSOverseas, -1, true},
        {AppChannel::Pelk, 1182, true},      {AppChannel::Pelk, 1000, false}, {AppChannel::WeChat, -1, false},
        {AppChannel::Android_Light, -1, false},  // its adapter class is not in this build
    };
    for (const Case& c : cases) {
        Open();
        SetChannel(c.channel);
        // Set before the query, since a mixed channel asks the adapter for its code at that point.
        SeaAdapter::code = c.adapterCode;
        EXPECT_EQ(Korvo::CommonTool::IsSeaApp(), c.sea) << Korvo::ToString(c.channel) << " " << c.adapterCode;
    }
}

TEST_F(SdkFixture, AssetPackPathsLiveUnderTheDataFolder) {
    SetChannel(AppChannel::MovraGoogle);
    EXPECT_EQ(Korvo::PlayAssetDeliveryPaths::RuntimePathRoot(), dataDir.string() + "/pad_assets");
    EXPECT_EQ(Korvo::PlayAssetDeliveryPaths::RuntimePath(), dataDir.string() + "/pad_assets/aa");
    SetChannel(AppChannel::Pelk);
    // A channel without asset packs gets an empty path rather than one under the data folder.
    EXPECT_EQ(Korvo::PlayAssetDeliveryPaths::RuntimePath(), "");
}

/*
 * Tests the cloud save that is kept on the device: its records, its stored JSON text and how it
 * recovers from unreadable text. Saves go through the facade into one preference entry, and Open()
 * plays the part of a restart that has to read them back. Keys and Get rely on the archive calling
 * back before its methods return. The final tests use the server and the archive's parser without
 * the facade.
 */
#include "engine/storage/Prefs.h"
#include "sdk/LocalHostCloudArchiveServer.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::KorvoSdk;
using Server = Korvo::LocalHostCloudArchiveServer;

namespace {

// Returns each entry as key@version, in the order the archive lists them.
std::vector<std::string> Keys(KorvoSdk& sdk) {
    std::vector<std::string> keys;
    sdk.CloudArchive_GetKeys(
        [&](const Korvo::CloudArchiveGetKeysResult& r) {
            for (const auto& k : r.KeyVersion) keys.push_back(k.key + "@" + std::to_string(k.version));
        },
        nullptr);
    return keys;
}

Korvo::CloudArchiveGetDateResult Get(KorvoSdk& sdk, const std::string& key) {
    // Starts from values the archive would not give, so a callback that never ran can be told from
    // the answer for a missing key, which has version 0 and empty content.
    Korvo::CloudArchiveGetDateResult got{"unset", -1, "unset"};
    sdk.CloudArchive_GetData(key, [&](const Korvo::CloudArchiveGetDateResult& r) { got = r; }, [](const std::string&) { ADD_FAILURE(); });
    return got;
}

}  // namespace

TEST_F(SdkFixture, LocalCloudSaveAnswersAtOnceAndSurvivesARestart) {
    SetChannel(Korvo::AppChannel::MovraGoogle);
    RegisterAdapter("Korvo.MovraGoogleSdk");
    Open();
    KorvoSdk& sdk = Sdk();
    bool initialised = false;
    sdk.CloudArchive_Initialize([&] { initialised = true; }, nullptr);
    EXPECT_TRUE(initialised);

    // Reading a key that was never saved is not a failure: the success callback gets the key back
    // with version 0.
    const auto missing = Get(sdk, "slot");
    EXPECT_EQ(missing.Key, "slot");
    EXPECT_EQ(missing.Version, 0);
    EXPECT_EQ(missing.Content, "");

    sdk.CloudArchive_SetData("slot", 7, "first");
    sdk.CloudArchive_SetData("slot", 3, "second");  // a lower version still replaces
    sdk.CloudArchive_SetData("other", 1, "x");
    EXPECT_EQ(Get(sdk, "slot").Content, "second");
    EXPECT_EQ(Get(sdk, "slot").Version, 3);
    // The Google channel's archive is the local one, even with an adapter in place.
    EXPECT_TRUE(FakeAdapter::last->calls.empty());

    // The entries are stored sorted by key, so "other" comes before "slot" although it was saved
    // later.
    EXPECT_EQ(engine::Prefs().GetString(Server::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY),
              R"({"other":{"Key":"other","Version":1,"Content":"x"},"slot":{"Key":"slot","Version":3,"Content":"second"}})");

    Open();
    SetChannel(Korvo::AppChannel::MovraGoogle);
    // Calls Sdk() again instead of using the reference from above, which was taken before the
    // restart.
    EXPECT_EQ(Keys(Sdk()), (std::vector<std::string>{"other@1", "slot@3"}));
    EXPECT_EQ(Get(Sdk(), "slot").Content, "second");
}

TEST_F(SdkFixture, ADamagedArchiveStartsEmptyAndKeepsItsTextAside) {
    const std::string key = Server::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY;
    // The text breaks off before its braces close, so it is not valid JSON.
    const std::string damaged = R"({"slot":{"Key":"slot","Version":"x")";
    engine::Prefs().SetString(key, damaged);
    engine::Prefs().Save();
    Open();
    SetChannel(Korvo::AppChannel::MovraGoogle);

    EXPECT_TRUE(Keys(Sdk()).empty());
    EXPECT_EQ(log.CountContaining("[LocalHostCloudArchiveServer] 本地云存档无法解析"), 1);
    EXPECT_EQ(engine::Prefs().GetString(key + Server::kDamagedSuffix), damaged);

    // The next save replaces the archive; the copy stays, and a second damage does not overwrite it.
    Sdk().CloudArchive_SetData("slot", 1, "fresh");
    // This text is valid JSON but an array, which the archive refuses as well. Its copy gets ".1"
    // after the suffix because the first copy already holds that name.
    engine::Prefs().SetString(key, "[not an archive]");
    engine::Prefs().Save();
    Open();
    SetChannel(Korvo::AppChannel::MovraGoogle);
    EXPECT_TRUE(Keys(Sdk()).empty());
    EXPECT_EQ(engine::Prefs().GetString(key + Server::kDamagedSuffix), damaged);
    EXPECT_EQ(engine::Prefs().GetString(key + Server::kDamagedSuffix + ".1"), "[not an archive]");
}

TEST_F(SdkFixture, ServerStartNormalisesTheSyncInterval) {
    Server* server = Server::Instance();
    ASSERT_NE(server, nullptr);
    // A positive interval is kept as given; zero and negative ones become 5. The same server is
    // started three times, so starting it again while it is running has to work too.
    for (auto [given, kept] : {std::pair{30.0f, 30.0f}, {0.0f, 5.0f}, {-3.0f, 5.0f}}) {
        server->StartServer(given);
        EXPECT_EQ(server->AutoSyncTime(), kept) << given;
        EXPECT_TRUE(server->IsRunning());
        EXPECT_FALSE(server->Modify());
    }
}

TEST(LocalHostCloudArchive, ReadsOnlyWhatIsAnArchive) {
    struct Case { const char* text; bool readable; std::size_t entries; };
    // Blank text is a valid empty archive and null content is accepted, but a version with a
    // fraction is not. One bad entry makes the whole text unreadable.
    const Case cases[] = {
        {"", true, 0},
        {"  \n\t", true, 0},
        {R"({"a":{"Key":"a","Version":2,"Content":"c"}})", true, 1},
        {R"({"a":{"Key":"a","Version":9007199254740993,"Content":null}})", true, 1},
        {"{broken", false, 0},
        {"[1,2]", false, 0},
        {R"({"a":5})", false, 0},
        {R"({"a":{"Key":"a","Version":1.5,"Content":"c"}})", false, 0},
    };
    for (const Case& c : cases) {
        Korvo::LocalHostCloudArchive archive;
        // Put there so that the size check also shows that old entries are removed, both by a
        // successful read and by a failed one.
        archive.Data["stale"] = {"stale", 1, "old"};
        std::string error;
        EXPECT_EQ(archive.FromJson(c.text, &error), c.readable) << c.text;
        EXPECT_EQ(archive.Data.size(), c.entries) << c.text;
        EXPECT_EQ(error.empty(), c.readable) << c.text;
    }
    Korvo::LocalHostCloudArchive big;
    // The version is 2^53 + 1, which a double cannot hold; a parser going through floating point
    // would return 9007199254740992.
    big.FromJson(R"({"a":{"Key":"a","Version":9007199254740993,"Content":"c"}})");
    EXPECT_EQ(big.Data.at("a").Version, 9007199254740993LL);  // 64-bit versions survive
}

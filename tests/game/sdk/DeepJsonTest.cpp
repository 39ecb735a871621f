/*
 * Feeds JSON nested 100000 levels deep to the record readers, the host message handler and a host
 * answer, and expects each to refuse it and carry on. One text nests lists and the other nests
 * objects, so both kinds of nesting meet the 256-level limit.
 */
#include <string>

#include "GoogleTestSupport.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/LocalHostCloudArchive.h"
#include "sdk/MovraGoogleCallback.h"
#include "sdk/VentoJson.h"
#include "support/LogCapture.h"

using namespace sdktest;
using engine::JavaValue;
using Korvo::MovraGoogleSdk;

namespace {

// The brackets balance, so depth is the only reason to refuse the text. It is built once and then
// shared.
const std::string& DeepLists() {
    static const std::string text = std::string(100000, '[') + std::string(100000, ']');
    return text;
}
// Repeats one field around the value 1, giving {"userId":{"userId":1}} at two levels.
const std::string& DeepObject() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 100000; ++i) t += R"({"userId":)";
        t += "1";
        for (int i = 0; i < 100000; ++i) t += "}";
        return t;
    }();
    return text;
}

}  // namespace

// Each reader of outside JSON refuses a document nested far past any real one, naming why.
TEST(DeepJson, RecordReadersRefuseItWithAReason) {
    testsupport::LogCapture log;
    for (const std::string* text : {&DeepLists(), &DeepObject()}) {
        std::string error;
        EXPECT_FALSE(Korvo::VentoJson::FromJson<Korvo::SubscribeState>(*text, &error));
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;

        // Cleared between readers, so a reason left by the previous one can't satisfy the next
        // check.
        error.clear();
        Korvo::LocalHostCloudArchive archive;
        EXPECT_FALSE(archive.FromJson(*text, &error));
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;

        error.clear();
        Korvo::AppConfigAsset asset;
        EXPECT_FALSE(Korvo::AppConfigAsset::FromJson(*text, asset, error));
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    }
}

TEST_F(GoogleFixture, HostMessagesAndAnswersNestedTooDeepAreRefused) {
    Korvo::KorvoSdk::LOG_MODE = true;
    MovraGoogleSdk& google = Google();
    for (const char* message : {"OnLoginSuc", "OnPaySuc", "OnAdResult", "OnSnapshotResult", "OnPadResult"}) {
        SCOPED_TRACE(message);
        Deliver(message, DeepObject());
        Deliver(message, DeepLists());
    }
    EXPECT_TRUE(log.HasError("[MovraGoogleCallback] OnLoginSuc: the message is not a JSON object"));
    EXPECT_TRUE(log.HasError("[MovraGoogleCallback] OnPaySuc: the message is not a JSON object"));

    host->SetScript("activity", "getCrossList", [](const auto&) { return JavaValue{DeepLists()}; });
    // A refused answer comes back as an empty list.
    EXPECT_TRUE(google.GetCrossList("all", 3).empty());
    // The count covers the whole test, so the ten deliveries above must not have logged this
    // phrase; the single line belongs to GetCrossList.
    EXPECT_EQ(log.CountContaining("nested deeper than 256 levels"), 1);
}

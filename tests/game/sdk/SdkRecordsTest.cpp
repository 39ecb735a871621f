/*
 * Holds the SDK's plain data types to exact texts and numbers. Records go to JSON and back, and
 * bad input has to end in an empty result with a precise error text. Key-value items and loose
 * values are checked for how each kind converts, and a session for who gets an answer and how
 * often. Most expectations compare whole strings, so a renamed field, a changed order or a
 * different error wording fails here.
 */
#include <gtest/gtest.h>

#include "engine/host/Device.h"
#include "sdk/CountyCode.h"
#include "sdk/Extension.h"
#include "sdk/MiniGameRecords.h"
#include "sdk/KVItemsExtension.h"
#include "sdk/SdkPreference.h"
#include "sdk/SdkRecords.h"
#include "sdk/SessionItem.h"
#include "sdk/VentoJson.h"
#include "sdk/VentoJsonObject.h"
#include "support/LogCapture.h"

using namespace Korvo;

TEST(VentoJson, RecordsRoundTripByFieldNameInDeclaredOrder) {
    ProductInfo product{"coins.500", "500 coins", "a pile", "$0.99", "$1.99", {"best"}, "USD", 1};
    const std::string json = VentoJson::ToJson(product);
    EXPECT_EQ(json, R"({"id":"coins.500","name":"500 coins","desc":"a pile","price":"$0.99","originalPrice":"$1.99",)"
                    R"("offerTags":["best"],"priceCurrencyCode":"USD","type":1})");
    auto back = VentoJson::FromJson<ProductInfo>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->offerTags, std::vector<std::string>{"best"});
    EXPECT_EQ(back->type, 1);

    // The host leaves texts out or sends null; both read as empty, unknown keys are ignored.
    auto sparse = VentoJson::FromJson<TopScoresLoadResult>(
        R"({"code":8005,"infos":[{"rank":"1","displayName":null}],"failMsg":null,"extra":true})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->code, 8005);
    ASSERT_EQ(sparse->infos.size(), 1u);
    EXPECT_EQ(sparse->infos[0].rank, "1");
    EXPECT_EQ(sparse->failMsg, "");
}

TEST(VentoJson, ABadRecordIsNoneWithTheFieldNamedNeverAThrow) {
    struct Case { const char* json; const char* error; };
    // Each row spoils one thing, and the error has to name that field. The 1e30 row is a valid
    // JSON number but far beyond a 64-bit integer, so it gets the same error as the text "soon".
    // Keys are matched exactly as spelled here.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1]", "value is not an object"},
        {R"({"productId":"p","expireTime":"soon"})", "\"expireTime\" is not an integer"},
        {R"({"productId":"p","expireTime":1e30})", "\"expireTime\" is not an integer"},
        {R"({"productId":5})", "\"productId\" is not a text"},
        {R"({"expireVaild":"true"})", "\"expireVaild\" is not a bool"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from the row before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(VentoJson::FromJson<SubscribeState>(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    // A field inside a nested record is reported by its path from the outer record, here info and
    // then rank.
    EXPECT_FALSE(VentoJson::FromJson<CurrentPlayerLeaderboardScoreLoadResult>(R"({"info":{"rank":3}})", &error));
    EXPECT_EQ(error, "\"info.rank\" is not a text");
    // The number is 2^64 - 1, above the signed 64-bit maximum of 9223372036854775807. It has to be
    // refused, not wrapped round to -1.
    EXPECT_FALSE(VentoJson::FromJson<GameClubDataByType>(R"({"dataType":1,"value":18446744073709551615})", &error));
}

TEST(VentoJson, PurchaseParamsAndCloudArchivesRoundTrip) {
    const MovraPayParams params{"coins.500", "500 coins", "a pile", 6, "CNY", "o-1"};
    const std::string json = VentoJson::ToJson(params);
    EXPECT_EQ(json, R"({"productId":"coins.500","productName":"500 coins","productDesc":"a pile","price":6,)"
                    R"("currency":"CNY","cpOrderId":"o-1"})");
    const auto back = VentoJson::FromJson<MovraPayParams>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->price, 6);
    EXPECT_EQ(back->cpOrderId, "o-1");

    // An archive is a bare JSON array with no object round it. The second entry's data is itself
    // JSON text, so its quotes are escaped on the way out and have to come back unescaped.
    const MovraGoogleCloudArchiveData archive{{"coins", 3, "120"}, {"level", 7, "{\"n\":4}"}};
    const std::string text = VentoJson::ToJson(archive);
    EXPECT_EQ(text, R"([{"key":"coins","version":3,"data":"120"},{"key":"level","version":7,"data":"{\"n\":4}"}])");
    const auto read = VentoJson::FromJson<MovraGoogleCloudArchiveData>(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].version, 7);
    EXPECT_EQ((*read)[1].data, "{\"n\":4}");
}

TEST(VentoJsonObject, KeepsNestedValuesMemberForMember) {
    const std::string json = R"({"a":1,"b":{"c":[true,null,"x"]},"d":"text"})";
    auto object = VentoJsonObject::FromJson(json);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ToJson(), json);
    EXPECT_EQ(object->Find("b"), std::optional<std::string>(R"({"c":[true,null,"x"]})"));
    // Setting a key that exists changes its value in place, while a new key goes to the end. The
    // refused SetJson must leave no "f" behind, which the full text below shows.
    object->Set("a", 2.5);
    object->Set("e", std::string("new"));
    EXPECT_FALSE(object->SetJson("f", "{broken"));
    EXPECT_EQ(object->ToJson(), R"({"a":2.5,"b":{"c":[true,null,"x"]},"d":"text","e":"new"})");
    EXPECT_EQ(VentoJsonObject::FromJson(object->ToJson()), object);

    std::string error;
    EXPECT_FALSE(VentoJsonObject::FromJson("[1,2]", &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(VentoJsonObject::FromJson("{", &error));
    EXPECT_EQ(error, "not JSON");
}

// Checks both ends and one code between them. An entry added or dropped before CN shifts both 48
// and 249; one after CN shifts only 249.
TEST(CountyCode, NumbersTheAlpha2CodesAlphabeticallyFromOne) {
    EXPECT_EQ(static_cast<int>(CountyCode::AD), 1);
    EXPECT_EQ(static_cast<int>(CountyCode::AE), 2);
    EXPECT_EQ(static_cast<int>(CountyCode::CN), 48);
    EXPECT_EQ(static_cast<int>(CountyCode::ZW), 249);
}

TEST(SdkPreference, IsNeverLoadedAndMakesItsTestUserOnce) {
    EXPECT_EQ(SdkPreference::Global(), nullptr);
    SdkPreference preference;
    EXPECT_EQ(preference.ProductInfos.at(0).id, "google_test_product_1");
    // Epoch milliseconds for a moment in 2050, the same value the SubscribeState test turns into a
    // date.
    EXPECT_EQ(preference.SubscribeStates.at(0).expireTime, 2539998634000);
    const std::string& name = preference.TestUserName(0);  // 1970-01-01 00:00:00 UTC
    EXPECT_EQ(name, "test_dev_" + engine::Device::DeviceUniqueIdentifier() + "_1970010100000000");
    EXPECT_EQ(preference.TestUserName(86400), name) << "made once";
}

TEST(KVItems, KeepsFirstSetOrderAndConvertsForAnalytics) {
    KVItems items;
    // Three calls leave two entries: the third replaces "win" by "lose" without moving game_action
    // behind game_time.
    items.Set("game_action", "win");
    items.Set("game_time", 12);
    items.Set("game_action", "lose");  // keeps its place
    EXPECT_EQ(items.ToJson(), R"({"game_action":"lose","game_time":12})");

    // One item of each kind: the bool becomes the text "true", the empty value becomes the number
    // 1, and the number and the text pass unchanged.
    const KVItems converted = KVItemsExtension::ToTrackDictionaryData({{"a", true}, {"b", std::monostate{}}, {"c", 2.5}, {"d", "x"}});
    EXPECT_EQ(converted.ToJson(), R"({"a":"true","b":1,"c":2.5,"d":"x"})");

    // A pointer turns into a bool by a built-in conversion, which C++ can prefer to building a
    // std::string, so the alternative really held is checked.
    const KVValue text = "abc";  // a literal is a text, not a bool
    EXPECT_TRUE(std::holds_alternative<std::string>(text));
}

TEST(Extension, ConvertsHeldNumbersAndParsesTextsButNeverBools) {
    testsupport::LogCapture log;
    EXPECT_EQ(Extension::ToVentoInt(std::string("42")), 42);
    EXPECT_EQ(Extension::ToVentoInt(std::int64_t{5}), 5);
    // This is 2^53 + 1, which a double cannot hold: a detour through one would give
    // 9007199254740992.
    EXPECT_EQ(Extension::ToVentoLong(std::string("9007199254740993")), 9007199254740993LL);
    EXPECT_EQ(Extension::ToVentoDouble(std::string("2.5")), 2.5);
    EXPECT_EQ(Extension::ToVentoInt(std::string("4x")), std::nullopt);
    EXPECT_EQ(Extension::ToVentoInt(2.5), std::nullopt);
    EXPECT_EQ(Extension::ToVentoBool(true), true);
    EXPECT_EQ(Extension::ToVentoBool(std::string("true")), std::nullopt);
    // One line for each of the three empty results above: "4x" and 2.5 as integers, and "true" as
    // a bool. The conversions that succeed log nothing.
    EXPECT_EQ(log.CountContaining("[Extension]"), 3);
    EXPECT_EQ(Extension::ToVentoJson(std::string("a\"b")), R"("a\"b")");
}

TEST(SessionItem, OnlyAnswerableCallsAreRegisteredAndAnsweredOnce) {
    std::vector<std::string> answers;
    // Without a callback the item still takes a session number, so the next one is a single step
    // higher, but it is not registered and invoking it does nothing.
    auto silent = SessionItem::Make("login", std::string("{}"), nullptr);
    auto waiting = SessionItem::Make("pay", 3, [&](const std::string& json) { answers.push_back(json); });
    EXPECT_EQ(waiting->GetSession(), silent->GetSession() + 1);
    EXPECT_FALSE(SessionItem::IsRegistered(silent->GetSession()));
    SessionItem::Invoke(silent->GetSession(), "ignored");
    SessionItem::Invoke(waiting->GetSession(), R"({"ok":1})");
    // The first answer ended the registration, so this one is dropped and answers keeps a single
    // entry.
    SessionItem::Invoke(waiting->GetSession(), "again");
    EXPECT_EQ(answers, std::vector<std::string>{R"({"ok":1})"});
    // The 3 it was made with is gone once the call has been answered.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(waiting->SendData()));

    auto killed = SessionItem::Make("x", 1, [&](const std::string&) { answers.push_back("killed"); });
    // Killing ends the session without calling back, so the late answer finds nobody and the count
    // stays at 1.
    SessionItem::KillSession(killed->GetSession());
    SessionItem::Invoke(killed->GetSession(), "late");
    EXPECT_EQ(answers.size(), 1u);
}

TEST(SubscribeState, ExpiryIsLocalTimeOfTheEpochMilliseconds) {
    // The expected fields hold only in UTC. TZ belongs to the whole process, and tzset makes the C
    // library read the new value before the conversion.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::tm epoch = SubscribeState{"p", 0, true}.GetExpireDateTime();
    // tm_year counts from 1900, so 70 means 1970.
    EXPECT_EQ(epoch.tm_year, 70);
    EXPECT_EQ(epoch.tm_mday, 1);
    EXPECT_EQ(epoch.tm_hour, 0);
    const std::tm later = SubscribeState{"p", 2539998634000, true}.GetExpireDateTime();
    EXPECT_EQ(later.tm_year + 1900, 2050);
}

#include <gtest/gtest.h>

#include "sdk/Extension.h"
#include "sdk/MiniGameRecords.h"
#include "sdk/KVItemsExtension.h"
#include "sdk/SdkRecords.h"
#include "sdk/SessionItem.h"
#include "sdk/VentoJson.h"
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
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1]", "value is not an object"},
        {R"({"productId":"p","expireTime":"soon"})", "\"expireTime\" is not an integer"},
        {R"({"productId":"p","expireTime":1e30})", "\"expireTime\" is not an integer"},
        {R"({"productId":5})", "\"productId\" is not a text"},
        {R"({"expireVaild":"true"})", "\"expireVaild\" is not a bool"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(VentoJson::FromJson<SubscribeState>(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    EXPECT_FALSE(VentoJson::FromJson<CurrentPlayerLeaderboardScoreLoadResult>(R"({"info":{"rank":3}})", &error));
    EXPECT_EQ(error, "\"info.rank\" is not a text");
    EXPECT_FALSE(VentoJson::FromJson<GameClubDataByType>(R"({"dataType":1,"value":18446744073709551615})", &error));
}

TEST(KVItems, KeepsFirstSetOrderAndConvertsForAnalytics) {
    KVItems items;
    items.Set("game_action", "win");
    items.Set("game_time", 12);
    items.Set("game_action", "lose");  // keeps its place
    EXPECT_EQ(items.ToJson(), R"({"game_action":"lose","game_time":12})");

    const KVItems converted = KVItemsExtension::ToTrackDictionaryData({{"a", true}, {"b", std::monostate{}}, {"c", 2.5}, {"d", "x"}});
    EXPECT_EQ(converted.ToJson(), R"({"a":"true","b":1,"c":2.5,"d":"x"})");

    const KVValue text = "abc";  // a literal is a text, not a bool
    EXPECT_TRUE(std::holds_alternative<std::string>(text));
}

TEST(Extension, ConvertsHeldNumbersAndParsesTextsButNeverBools) {
    testsupport::LogCapture log;
    EXPECT_EQ(Extension::ToVentoInt(std::string("42")), 42);
    EXPECT_EQ(Extension::ToVentoInt(std::int64_t{5}), 5);
    EXPECT_EQ(Extension::ToVentoLong(std::string("9007199254740993")), 9007199254740993LL);
    EXPECT_EQ(Extension::ToVentoDouble(std::string("2.5")), 2.5);
    EXPECT_EQ(Extension::ToVentoInt(std::string("4x")), std::nullopt);
    EXPECT_EQ(Extension::ToVentoInt(2.5), std::nullopt);
    EXPECT_EQ(Extension::ToVentoBool(true), true);
    EXPECT_EQ(Extension::ToVentoBool(std::string("true")), std::nullopt);
    EXPECT_EQ(log.CountContaining("[Extension]"), 3);
    EXPECT_EQ(Extension::ToVentoJson(std::string("a\"b")), R"("a\"b")");
}

TEST(SessionItem, OnlyAnswerableCallsAreRegisteredAndAnsweredOnce) {
    std::vector<std::string> answers;
    auto silent = SessionItem::Make("login", std::string("{}"), nullptr);
    auto waiting = SessionItem::Make("pay", 3, [&](const std::string& json) { answers.push_back(json); });
    EXPECT_EQ(waiting->GetSession(), silent->GetSession() + 1);
    EXPECT_FALSE(SessionItem::IsRegistered(silent->GetSession()));
    SessionItem::Invoke(silent->GetSession(), "ignored");
    SessionItem::Invoke(waiting->GetSession(), R"({"ok":1})");
    SessionItem::Invoke(waiting->GetSession(), "again");
    EXPECT_EQ(answers, std::vector<std::string>{R"({"ok":1})"});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(waiting->SendData()));

    auto killed = SessionItem::Make("x", 1, [&](const std::string&) { answers.push_back("killed"); });
    SessionItem::KillSession(killed->GetSession());
    SessionItem::Invoke(killed->GetSession(), "late");
    EXPECT_EQ(answers.size(), 1u);
}

TEST(SubscribeState, ExpiryIsLocalTimeOfTheEpochMilliseconds) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::tm epoch = SubscribeState{"p", 0, true}.GetExpireDateTime();
    EXPECT_EQ(epoch.tm_year, 70);
    EXPECT_EQ(epoch.tm_mday, 1);
    EXPECT_EQ(epoch.tm_hour, 0);
    const std::tm later = SubscribeState{"p", 2539998634000, true}.GetExpireDateTime();
    EXPECT_EQ(later.tm_year + 1900, 2050);
}

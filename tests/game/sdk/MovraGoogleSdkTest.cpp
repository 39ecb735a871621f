/*
 * Runs the Google adapter against a simulated Android host and checks both directions of the
 * bridge. Outgoing operations are compared with the target, method and arguments the host
 * recorded. Incoming answers are scripted on the host and read back as Korvo types. The scripts
 * mostly capture a local variable by reference, so one test can change the answer between calls
 * without scripting again. The last test enters through MySDKManager instead of the adapter and
 * reads the host's log file.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "GoogleTestSupport.h"
#include "foundation/MySDKManager.h"
#include "sdk/AndroidEnginePlayerInstance.h"
#include "sdk/MovraGoogleCallback.h"

using namespace sdktest;
using namespace testsupport;
using engine::JavaValue;
using engine::SimulatedAndroidHost;
using Korvo::MovraGoogleSdk;

namespace {
// Builds a std::string first, so an expected argument is held as text and not as whatever a bare
// char pointer might convert to.
JavaValue S(const char* text) { return std::string(text); }
}  // namespace

TEST_F(GoogleFixture, StartUpMakesTheCallbackObjectThatSurvivesSceneLoads) {
    MovraGoogleSdk& google = Google();
    engine::GameObject* object = app->GetScene().Find("(unsdk_callback)");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->PersistsAcrossScenes());
    // Compares addresses: the component the adapter holds must sit on the very object found by
    // name, not on a second one of the same kind.
    EXPECT_EQ(&google.Callback()->GetGameObject(), object);
    EXPECT_TRUE(log.Has("[MovraGoogleSdk] OnCreate"));
    EXPECT_TRUE(log.Has("[MovraGoogleSdk] OnCreate Done!"));
}

// The JSON arguments are compared as whole strings, so key order, spacing and number format are
// part of the contract here. Rows that pass nullptr callbacks also show that an operation reaches
// the host without them.
TEST_F(GoogleFixture, CallsGoToTheHostByMethodNameWithTheirArguments) {
    using Korvo::KVItems;
    MovraGoogleSdk& google = Google();
    struct Case {
        const char* name;
        std::function<void()> run;
        // The calls must match in number and order; an empty list means that the operation must
        // not reach the host at all.
        std::vector<std::tuple<std::string, std::string, std::vector<JavaValue>>> calls;  // target, method, args
    };
    // Only some fields travel: the CrossAction row expects the action, the package, the type and
    // then the place, so "Other" appears nowhere in the arguments.
    const Korvo::CrossInfo game{"game", "Other", "com.example.other", "", "", 0, false};
    // Some arguments change form on the way. The score 1234567890123, too large for 32 bits, goes
    // as text, while achievement steps stay a number. Enums go as integers, so Weekly with Friends
    // becomes 1 and 3, and AllTime with Public becomes 2 and 0. The banner position and the flag
    // of RequestSubscribeStates are not sent.
    const Case cases[] = {
        {"Pay", [&] { google.Pay(6, "coins.500", "500 coins", "a pile"); },
         {{"activity", "pay",
           {S(R"({"productId":"coins.500","productName":"500 coins","productDesc":"a pile","price":6,"currency":"CNY"})")}}}},
        // Numbers stay numbers, a missing value counts 1 and a bool goes as its text.
        {"Track", [&] { google.Track("UI", KVItems{{"ui_action", {}}, {"on", true}, {"n", 2}, {"f", 2.5}, {"s", "x"}}, Korvo::EventLevel::Level_0); },
         {{"activity", "track", {S(R"({"eventName":"UI","data":{"ui_action":1,"on":"True","n":2,"f":2.5,"s":"x"},"level":0})")}}}},
        {"TrackUserProperty", [&] { google.TrackUserProperty(KVItems{{"score", 3}, {"rated", false}}); },
         {{"activity", "trackUserSet", {S(R"({"score":3,"rated":"False"})")}}}},
        {"ShowBanner", [&] { google.ShowBanner(Korvo::BannerType::Top); }, {{"adbridge", "showBannerAd", {}}}},
        {"ShowVideo", [&] { google.ShowVideo("double_coins", nullptr, nullptr); }, {{"adbridge", "showRewardAd", {S("double_coins")}}}},
        {"ShowInters", [&] { google.ShowInters("endPanel_inter", nullptr); }, {{"adbridge", "showInterstitialAd", {S("endPanel_inter")}}}},
        {"SubmitScore", [&] { google.SubmitScore("lb", 1234567890123); }, {{"activity", "submitScore", {S("lb"), S("1234567890123")}}}},
        {"LoadTopScores",
         [&] { google.LoadTopScores("lb", Korvo::LeaderboardTimeSpan::Weekly, Korvo::LeaderboardCollection::Friends, 10, true, nullptr); },
         {{"activity", "loadTopScores", {S("lb"), 1, 3, 10, true}}}},
        {"LoadCurrentPlayerLeaderboardScore",
         [&] { google.LoadCurrentPlayerLeaderboardScore("lb", Korvo::LeaderboardTimeSpan::AllTime, Korvo::LeaderboardCollection::Public, nullptr); },
         {{"activity", "loadCurrentPlayerLeaderboardScore", {S("lb"), 2, 0}}}},
        {"IncrementAchievement", [&] { google.IncrementAchievement("first_win", 2); }, {{"activity", "incrementAchievement", {S("first_win"), 2}}}},
        {"CrossAction", [&] { google.CrossAction(Korvo::CrossActionType::Click, game, "home"); },
         {{"activity", "crossAction", {S("click"), S("com.example.other"), S("game"), S("home")}}}},
        {"CrossAction without a package", [&] { google.CrossAction(Korvo::CrossActionType::Show, {"game", "", "", "", "", 0, false}, "home"); }, {}},
        {"CrossAction without a type", [&] { google.CrossAction(Korvo::CrossActionType::Show, {"", "", "com.x", "", "", 0, false}, "home"); }, {}},
        {"RequestAssetDelivery", [&] { google.RequestAssetDelivery(" My Pack", nullptr); }, {{"activity", "requestAssetDelivery", {S("pad_mypack")}}}},
        {"RemovePack", [&] { google.RemovePack("PAD_pad_mypack"); }, {{"activity", "removePack", {S("pad_mypack")}}}},
        {"OpenReview", [&] { google.OpenReview(); }, {{"activity", "startAppStore", {S("")}}}},
        {"PhoneVibrate", [&] { google.PhoneVibrate("20"); }, {{"activity", "phoneVibrate", {S("20")}}}},
        {"RequestSubscribeStates", [&] { google.RequestSubscribeStates(nullptr, true); }, {{"activity", "reqSubStatus", {}}}},
        {"CallStatic", [&] { Korvo::AndroidEnginePlayerInstance().CallStatic("setLogEnabled", std::string("on"), 2); },
         {{"static", "setLogEnabled", {S("on"), 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is taken just before the run, so calls made by start-up or by earlier rows
        // stay out of this row's result.
        const std::size_t from = host->Calls().size();
        c.run();
        std::vector<std::tuple<std::string, std::string, std::vector<JavaValue>>> got;
        // Repacks each record into the tuple form of the table, so that one comparison covers the
        // row and any other data in the record is ignored.
        for (const auto& call : CallsSince(from)) got.emplace_back(call.target, call.method, call.args);
        EXPECT_EQ(got, c.calls);
    }
}

// The caller gives fractions of the screen with y measured down from the top; the host gets
// percentages with posy measured up from the bottom edge. So posy is (1 - y - h) * 100, and
// neither position goes below zero.
TEST_F(GoogleFixture, PatchAdvertPositionTurnsToBottomLeftPercent) {
    MovraGoogleSdk& google = Google();
    struct Case { float x, y, w, h, posx, posy; };
    // First row: 1 - 0.8 - 0.1 leaves 0.1, so posy is 10. Second: 1 - 0.95 - 0.1 is -0.05, which
    // is held at 0. Third: x of -0.2 is held at 0, and 1 - 0 - 0.25 gives 75.
    const Case cases[] = {{0.1f, 0.8f, 0.5f, 0.1f, 10, 10}, {0.1f, 0.95f, 0.5f, 0.1f, 10, 0}, {-0.2f, 0.0f, 0.5f, 0.25f, 0, 75}};
    for (const Case& c : cases) {
        const std::size_t from = host->Calls().size();
        google.ShowPatchAd("level", Korvo::PatchAdType::Custom, c.x, c.y, c.w, c.h);
        const auto calls = CallsSince(from);
        // Stops the test here on a wrong count, because calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "showPatchAd");
        // The ordered variant keeps keys as they stand in the text; plain nlohmann::json sorts
        // them, and the key order check below would then prove nothing.
        const auto json = nlohmann::ordered_json::parse(engine::JavaBridge::AsString(calls[0].args.at(0)));
        std::vector<std::string> keys;
        for (const auto& [key, value] : json.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"sceneId", "type", "width", "height", "posx", "posy"}));
        EXPECT_EQ(json["type"], 2);
        // Values such as 0.1f have no exact binary form, so the products are compared within a
        // tolerance.
        EXPECT_NEAR(json["width"].get<double>(), c.w * 100, 1e-4);
        EXPECT_NEAR(json["height"].get<double>(), c.h * 100, 1e-4);
        EXPECT_NEAR(json["posx"].get<double>(), c.posx, 1e-4) << c.x;
        EXPECT_NEAR(json["posy"].get<double>(), c.posy, 1e-4) << c.y;
    }
}

TEST_F(GoogleFixture, PackNamesAreMadeCanonical) {
    // Spaces go, letters become lower case and one "pad_" prefix is put in front: " My Pack" turns
    // into "mypack" and then "pad_mypack". A doubled prefix shrinks to one, a bare "pad_" stays as
    // it is, and an empty name stays empty instead of becoming a prefix alone.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {" My Pack", "pad_mypack"}, {"PAD_pad_mypack", "pad_mypack"}, {"pad_", "pad_"}, {"Level 1", "pad_level1"}};
    for (const auto& [given, canonical] : cases) EXPECT_EQ(MovraGoogleSdk::ChangePackName(given), canonical) << given;
}

TEST_F(GoogleFixture, HostAnswersAreReadIntoTheGamesTypes) {
    MovraGoogleSdk& google = Google();
    std::string networkType;
    // An empty variable makes the host answer with a default JavaValue, so the last pair below
    // covers an answer without a text.
    host->SetScript("activity", "getNetworkType", [&](const auto&) { return networkType.empty() ? JavaValue{} : JavaValue{networkType}; });
    // Codes appear in both lower and upper case. An unrecognised one such as "LTE" and a missing
    // answer both give UnKnown instead of an error.
    const std::pair<std::string, Korvo::NetworkType> types[] = {
        {"wifi", Korvo::NetworkType::WIFI}, {"5g", Korvo::NetworkType::_5G}, {"4G", Korvo::NetworkType::_4G},
        {"NO", Korvo::NetworkType::NO},     {"LTE", Korvo::NetworkType::UnKnown}, {"", Korvo::NetworkType::UnKnown}};
    for (const auto& [text, type] : types) {
        networkType = text;
        EXPECT_EQ(google.GetNetworkType(), type) << text;
    }

    std::string update;
    // An empty text means that there is no update; a version text means that there is one.
    host->SetScript("activity", "getUpdateInfo", [&](const auto&) { return JavaValue{update}; });
    EXPECT_FALSE(google.IsAvailableNewVersion());
    update = "1.2.0";
    EXPECT_TRUE(google.IsAvailableNewVersion());

    host->SetScript("activity", "getDeviceInfo", [](const auto&) { return JavaValue{std::string(R"({"gaid":"g-1","country":"US","gameCode":7})")}; });
    const Korvo::DeviceInfo info = google.GetDeviceInfo();
    EXPECT_EQ(info.GAID, "g-1");
    EXPECT_EQ(info.gameCode, 7);

    // Adverts are ready as the host says; a failing bridge reads as not ready.
    EXPECT_TRUE(google.HasVideo());
    // HasVideo was true just before, so the false that follows comes from this exception. It must
    // not escape to the game, and the error line has to carry the class, the method and the
    // exception's message.
    host->SetScript("adbridge", "isRewardFlag", [](const auto&) -> JavaValue { throw std::runtime_error("no ad sdk"); });
    EXPECT_FALSE(google.HasVideo());
    EXPECT_TRUE(log.HasError("[JavaBridge] com.movra.sdk.ads.MovraAdBridge.isRewardFlag failed: no ad sdk"));
}

TEST_F(GoogleFixture, CrossPromotionListsAreAllOrNothing) {
    MovraGoogleSdk& google = Google();
    std::string answer;
    host->SetScript("activity", "getCrossList", [&](const auto&) { return JavaValue{answer}; });
    // The entries mix good values with values of the wrong type: a number for game_text, and texts
    // for game_install and game_weight. Such a field falls back to its default and the entry is
    // kept.
    answer = R"([{"game_type":"puzzle","game_name":"Blocks","game_package":"com.b","game_pic":"p.png","game_text":5,
                  "game_install":1,"game_weight":3},
                 {"game_type":"run","game_name":"Dash","game_package":"com.d","game_pic":"","game_text":"fast",
                  "game_install":"1","game_weight":"x"}])";
    const auto list = google.GetCrossList("home", 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].package, "com.b");
    EXPECT_EQ(list[0].desc, "");  // not a text
    EXPECT_TRUE(list[0].isInstall);
    EXPECT_EQ(list[0].weight, 3);
    EXPECT_FALSE(list[1].isInstall);  // only the integer 1 counts
    EXPECT_EQ(list[1].weight, 0);
    EXPECT_EQ(list[1].desc, "fast");
    // A missing key is treated more strictly than a wrong type: an entry with only game_type gives
    // an empty list, as do text that is not JSON and an empty answer.
    for (const char* broken : {R"([{"game_type":"puzzle"}])", "not json", ""}) {
        answer = broken;
        EXPECT_TRUE(google.GetCrossList("home", 2).empty()) << broken;
    }
}

// The whole game's start-up through the executable is checked where the game-state machine
// is built; here the SDK's own start-up shows what the host log records.
TEST_F(GoogleFixture, TheHostLogShowsLoginAndAnalyticsCallsOnePerLine) {
    const auto file = dataDir / "host.jsonl";
    // The log has to be open before start-up, or the login call expected on the first line would
    // not be in the file.
    ASSERT_TRUE(host->OpenLog(file));
    MySDKManager::SDKInitialize();
    // A bare item name counts as the value 1, which is why the data expected below is
    // {"first_frame":1}.
    MySDKManager::Track("FirstFrame", "first_frame");
    StepSeconds(0.5);
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // Each line must be a complete JSON document by itself; parse throws on anything else and the
    // test fails.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Only a minimum is required, since the checks fix just the first two calls and later ones may
    // follow.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["target"], "activity");
    EXPECT_EQ(lines[0]["method"], "login");
    EXPECT_EQ(lines[1]["method"], "track");
    // The argument is itself a text holding JSON, so it is parsed a second time. Comparing parsed
    // values leaves key order out, unlike the call table above.
    EXPECT_EQ(nlohmann::json::parse(lines[1]["args"][0].get<std::string>()),
              nlohmann::json::parse(R"({"eventName":"FirstFrame","data":{"first_frame":1},"level":0})"));
    for (const auto& line : lines) EXPECT_TRUE(line["t"].is_number());
}

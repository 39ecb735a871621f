/*
 * Runs the server-time and address lookup against a local HTTP server whose answers the tests
 * script. SetUp adds a catch-all GET route and points HttpApi's static endpoints at paths on that
 * server; Route stores an answer under a mutex, and the next request for that path returns it.
 * ServerInfo starts one lookup, steps frames until a callback has run and turns the outcome into a
 * single string to compare. The last test drives VentoHttpClient directly, including a time-out
 * and the destruction of the client while a request is pending.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "support/sdk/SdkFixture.h"
#include "support/LocalHttpServer.h"
#include "engine/core/Scene.h"
#include "sdk/HttpApi.h"
#include "sdk/VentoHttpClient.h"

using namespace testsupport;
using Korvo::HttpApi;
using namespace std::chrono_literals;

namespace {

// The maker's three endpoints and four overseas sites on one local server; each route answers
// as the test sets it.
class HttpApiTest : public SdkFixture {
protected:
    // The default 404 is what a path without a stored answer returns, so a test has to set just
    // the endpoints it wants to succeed or to fail in a particular way.
    struct Answer {
        int status = 404;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    void SetUp() override {
        SdkFixture::SetUp();
        // HttpApi keeps its endpoints and the remembered address in static members, so they
        // outlast one test. The old endpoints are saved here for TearDown, and the address is
        // cleared so that no lookup is answered from an earlier test.
        saved = HttpApi::GetEndpoints();
        HttpApi::hasCacheIp = false;
        HttpApi::ip.clear();
        local.Hold("/held");  // before the catch-all route, which would answer it otherwise
        // The handler runs on the server's own threads while the test changes answers, hence the
        // lock it shares with Route and Hits.
        local.server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Counts the GET requests that reach this route; requests to /held and posts to /echo
            // have their own handlers and are not included.
            ++hits;
            const Answer a = answers.count(req.path) ? answers[req.path] : Answer{};
            res.status = a.status;
            for (const auto& [k, v] : a.headers) res.set_header(k, v);
            res.set_content(a.body, "text/plain");
        });
        local.Start();
        // These are base addresses: the client appends its own path to the first three, as kMini,
        // kApp and kOld show, while the four overseas sites are requested exactly as given.
        HttpApi::SetEndpoints({local.Url("/mini"), local.Url("/app"), local.Url("/old"),
                               {local.Url("/sea1"), local.Url("/sea2"), local.Url("/sea3"), local.Url("/sea4")}});
    }
    void TearDown() override {
        HttpApi::SetEndpoints(saved);
        HttpApi::hasCacheIp = false;
        HttpApi::ip.clear();
        SdkFixture::TearDown();
    }

    // Replaces the whole stored answer, so a header set by an earlier call is gone unless it is
    // passed again.
    void Route(const std::string& path, int status, std::string body = {}, std::map<std::string, std::string> headers = {}) {
        std::lock_guard lock(mutex);
        answers[path] = {status, std::move(body), std::move(headers)};
    }
    int Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    // Steps frames until `done`, bounded in wall-clock time so that a broken client cannot hang.
    template <class F> void StepUntil(F done) {
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        // The requests advance while frames are stepped, and the short sleep leaves the server's
        // threads time to answer. On reaching the limit the loop just returns, so callers must
        // still check their result.
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            app->Step(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
    }
    // "ok <ip> <ms> <s>" or "fail <text>" for one GetServerInfo.
    std::string ServerInfo() {
        std::optional<std::string> got;
        HttpApi::GetServerInfo(
            [&](const HttpApi::ServerInfo& i) {
                got = "ok " + i.clientIp + " " + std::to_string(i.serverTimeMillis) + " " + std::to_string(i.serverTimeSeconds);
            },
            [&](const std::string& e) { got = "fail " + e; });
        StepUntil([&] { return got.has_value(); });
        // A lookup that never calls back yields this text, which matches no expected result and so
        // fails the comparison.
        return got.value_or("no answer");
    }

    testsupport::LocalHttpServer local;
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    int hits = 0;
    HttpApi::Endpoints saved;
};

const char* kMini = "/mini/api/game_content/server_info";
const char* kApp = "/app/inner/user/server_info";
const char* kOld = "/old/info";

}  // namespace

TEST_F(HttpApiTest, TheEndpointsAreTriedInTurnUntilOneAnswersUsefully) {
    SetChannel(Korvo::AppChannel::Test);  // not overseas
    Sdk();
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, int, std::string>> routes;
        std::string result;
    };
    const std::string old = local.Url(kOld);
    // The routes are listed in the order they are tried. In the second row the first answer lacks
    // data and the second is not JSON, so the third is read as ip|seconds: 12.75 gives 12750 ms
    // and, cut to whole seconds, 12. When all three fail, the error names the last address, and an
    // empty body there counts as a failed endpoint rather than as unparsable content.
    const Case cases[] = {
        {"an error status, then the second envelope",
         {{kMini, 500, "boom"}, {kApp, 200, R"({"code":0,"msg":"ok","data":{"clientIp":"1.2.3.4","serverTimeMillis":1700000000123,"serverTimeSeconds":1700000000}})"}},
         "ok 1.2.3.4 1700000000123 1700000000"},
        {"no data, not JSON, then ip|seconds",
         {{kMini, 200, R"({"succeed":true,"code":0,"codeMsg":"ok"})"}, {kApp, 200, "<html>"}, {kOld, 200, "5.6.7.8|12.75"}},
         "ok 5.6.7.8 12750 12"},
        {"all fail: the last error", {{kMini, 500, ""}, {kApp, 404, ""}, {kOld, 200, ""}}, "fail " + old + " 域名出错了"},
        {"a third body without its bar", {{kMini, 500, ""}, {kApp, 500, ""}, {kOld, 200, "5.6.7.8"}},
         "fail " + old + " 返回内容无法解析:5.6.7.8"},
        {"a third body without a number", {{kMini, 500, ""}, {kApp, 500, ""}, {kOld, 200, "5.6.7.8|soon"}},
         "fail " + old + " 返回内容无法解析:5.6.7.8|soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all three paths back to 404 first, since a row may leave one out: the first row
        // sets no answer for kOld and must not inherit one.
        for (const char* path : {kMini, kApp, kOld}) Route(path, 404);
        for (const auto& [path, status, body] : c.routes) Route(path, status, body);
        EXPECT_EQ(ServerInfo(), c.result);
    }
}

TEST_F(HttpApiTest, TimeAndAddressComeFromTheChainAndTheAddressIsRemembered) {
    SetChannel(Korvo::AppChannel::Test);
    Sdk();
    Route(kMini, 200, R"({"succeed":true,"code":0,"data":{"clientIp":"9.9.9.9","serverTimeMillis":5000,"serverTimeSeconds":5}})");
    std::optional<std::int64_t> seconds;
    Sdk().GetNTP([&](std::int64_t s) { seconds = s; }, nullptr);
    StepUntil([&] { return seconds.has_value(); });
    EXPECT_EQ(seconds, 5);
    // Asking for the time also stores the clientIp of the same answer, which the address query
    // below relies on.
    EXPECT_TRUE(HttpApi::hasCacheIp);

    const int before = Hits();
    std::optional<std::string> address;
    // No frame is stepped between this call and the check, so the callback has to run inside GetIp
    // itself, and the unchanged hit count shows that no request was made.
    Sdk().GetIp([&](const std::string& ip) { address = ip; }, nullptr);
    EXPECT_EQ(address, "9.9.9.9");  // at once, from what was learned
    EXPECT_EQ(Hits(), before);
}

TEST_F(HttpApiTest, OverseasTimeIsTheDateHeaderInUtcWhateverTheLocalZone) {
    SetChannel(Korvo::AppChannel::MovraGoogle);
    Sdk();
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned; afterwards the pointer serves
    // just to tell whether the variable was set.
    const std::string previous = zone ? zone : "";
    // Were the header read as local time, the result would be 28800 s too small: 784858351 instead
    // of 784887151.
    setenv("TZ", "CST-8", 1);  // eight hours east of UTC
    tzset();
    // The first site fails by status and the second answers 200 but without a Date header; both
    // must be passed over to reach the third.
    Route("/sea1", 503);
    Route("/sea2", 200, "no date here");
    Route("/sea3", 200, "", {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}});
    // The two spaces after "ok" enclose an empty address, because this lookup learns the time
    // alone.
    EXPECT_EQ(ServerInfo(), "ok  784887151000 784887151");
    // Storing the answer again drops its Date header. Now no site offers a date, and the error is
    // the one for the missing header.
    Route("/sea3", 200, "");
    Route("/sea4", 200, "");
    EXPECT_EQ(ServerInfo(), "fail header no  key:Date");
    // The zone belongs to the whole process, so it is put back before the test goes on; tzset
    // makes the C library read the variable again.
    if (zone) setenv("TZ", previous.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    // An overseas build asks nobody for its address.
    const int before = Hits();
    std::optional<std::string> address;
    Sdk().GetIp([&](const std::string& ip) { address = ip; }, nullptr);
    EXPECT_EQ(address, "127.0.0.1");  // the facade's stand-in for an empty address
    EXPECT_EQ(Hits(), before);
}

TEST_F(HttpApiTest, TheRunnerReportsBodiesHeadersErrorsAndTimeOuts) {
    // Sends the request's own headers back under response names, so the client's result shows what
    // was sent. The test passes X-Key alone, so the application/json seen below is added by the
    // client.
    local.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Type", req.get_header_value("Content-Type"));
        res.set_header("X-Key", req.get_header_value("X-Key"));
        res.status = 201;
        res.set_content(req.body, "text/plain");
    });
    Route("/hello", 200, "hi", {{"X-Server", "local"}});
    Korvo::VentoHttpClient* client = Korvo::VentoHttpClient::CreateInstance();
    ASSERT_NE(client, nullptr);
    std::vector<std::string> got;
    client->Get(local.Url("/hello"), [&](const Korvo::HttpGetSuccessResult& r) {
        got.push_back("get " + std::to_string(r.StatusCode) + " " + r.Data + " " + r.Header.at("X-Server"));
    }, [&](const std::string& e) { got.push_back("get fail " + e); }, {}, 5);
    client->Post(local.Url("/echo"), R"({"score":3})", [&](const Korvo::HttpPostSuccessResult& r) {
        got.push_back("post " + std::to_string(r.StateCode) + " " + r.Data + " " + r.Header.at("X-Type") + " " + r.Header.at("X-Key"));
    }, [&](const std::string& e) { got.push_back("post fail " + e); }, {{"X-Key", "k-1"}}, 0);
    // Passes no success callback; a 404 has to arrive through the failure callback with its status
    // line as text.
    client->Get(local.Url("/nowhere"), nullptr, [&](const std::string& e) { got.push_back("missing " + e); }, {}, 5);
    StepUntil([&] { return got.size() == 3; });
    // The three requests are pending together and may finish in any order, so the records are
    // sorted before they are compared.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"get 200 hi local", "missing HTTP/1.1 404 Not Found",
                                             "post 201 {\"score\":3} application/json k-1"}));

    // A time-out of one second ends a request the server holds.
    std::optional<std::string> late;
    client->Get(local.Url("/held"), [&](const auto&) { late = "answered"; }, [&](const std::string& e) { late = e; }, {}, 1);
    StepUntil([&] { return late.has_value(); });
    ASSERT_TRUE(late);
    EXPECT_NE(late->find("timed out"), std::string::npos) << *late;

    // A request whose runner is destroyed is released and reports nothing.
    bool reported = false;
    client->Get(local.Url("/held"), [&](const auto&) { reported = true; }, [&](const std::string&) { reported = true; }, {}, 0);
    app->Step(1.0 / 60);
    // The object is destroyed while the server still holds the request, and Release comes
    // afterwards, so the answer can arrive only once the client is gone. The frames that follow
    // give a stray callback the chance to show itself. The client pointer must not be used after
    // this.
    engine::Scene::Destroy(&client->GetGameObject());
    app->Step(1.0 / 60);
    local.Release();
    for (int i = 0; i < 5; ++i) app->Step(1.0 / 60);
    EXPECT_FALSE(reported);
}

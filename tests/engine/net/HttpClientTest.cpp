/*
 * Runs HttpClient against a real server on the loopback address, then checks its date parser on
 * its own. The server answers on its own threads, while the client's transfers advance and call
 * back as the test thread polls. A test therefore sends, polls until its callback has filled a
 * local variable, and then inspects that. A held route keeps a transfer unfinished for as long as
 * the timeout and cancel tests need it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // The routes are in place before Start, because the server begins listening there. The echo
    // route returns the request headers it saw as X-Seen headers, which lets a test check what was
    // really sent.
    void SetUp() override {
        local.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Server", "local");
            res.set_content("hi", "text/plain");
        });
        local.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Seen-Token", req.get_header_value("X-Token"));
            res.set_content(req.body, "text/plain");
        });
        local.Hold("/slow");
        local.Start();
    }

    // Polls until the transfer calls back, bounded so that a broken client cannot hang the suite.
    std::optional<HttpResponse> Run(HttpRequest request) {
        std::optional<HttpResponse> got;
        client.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        // An empty result means that no callback came within the ten seconds, so callers assert on
        // it before reading the response.
        PollUntil([&] { return got.has_value(); });
        return got;
    }
    // The condition is tested before each poll, so one that already holds returns without polling.
    template <class F> void PollUntil(F done) {
        const auto give_up = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < give_up) client.Poll(5ms);
    }

    // Declared before the client so that it is destroyed after it: the client is gone before the
    // server stops.
    testsupport::LocalHttpServer local;
    HttpClient client;
};

HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

}  // namespace

TEST_F(HttpClientTest, GetAndPostAreAnsweredOnThePollingThread) {
    std::thread::id calledOn;
    std::optional<HttpResponse> got;
    client.Send(Get(local.Url("/hello")), [&](const HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(got);  // never from inside Send
    PollUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->answered);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hi");
    EXPECT_EQ(got->headers.at("X-Server"), "local");

    HttpRequest post;
    post.method = "POST";
    post.url = local.Url("/echo");
    post.body = R"({"a":"b c&d=e"})";
    post.headers = {{"Content-Type", "application/json"}, {"X-Token", "t-1"}};
    const auto echoed = Run(post);
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->body, R"({"a":"b c&d=e"})");  // as it was, not form-encoded
    EXPECT_EQ(echoed->headers.at("X-Seen-Type"), "application/json");
    EXPECT_EQ(echoed->headers.at("X-Seen-Token"), "t-1");
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresSayWhatWentWrong) {
    struct Case {
        const char* name;
        HttpRequest request;
        bool answered;
        long status;
    };
    HttpRequest injected = Get(local.Url("/hello"));
    // Sent as it stands, this value would end its own line and add X-Admin as a second header, so
    // the client has to refuse the request.
    injected.headers = {{"X-Note", "a\r\nX-Admin: 1"}};
    HttpRequest put = Get(local.Url("/hello"));
    put.method = "PUT";
    // A 404 still counts as answered, because a response arrived. The other cases get none: they
    // report status 0 and an error text, but must still call back or Run would return empty.
    const Case cases[] = {
        {"not found", Get(local.Url("/missing")), true, 404},
        {"nothing listening", Get("http://127.0.0.1:1/"), false, 0},
        {"another scheme", Get("file:///etc/hostname"), false, 0},
        {"header with a line break", injected, false, 0},
        {"another method", put, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = Run(c.request);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->answered, c.answered);
        EXPECT_EQ(got->status, c.status);
        if (c.answered) EXPECT_EQ(got->statusLine, "HTTP/1.1 404 Not Found");
        else EXPECT_FALSE(got->error.empty());
    }
}

TEST_F(HttpClientTest, ATimeOutEndsTheTransferAndOthersGoOn) {
    HttpRequest timed = Get(local.Url("/slow"));
    // Far shorter than the ten seconds the route can hold, so the timeout comes first.
    timed.timeout = 150ms;
    std::optional<HttpResponse> patient;
    // Sent before the timed request, so that Run's polling drives both transfers and the first is
    // still waiting when the second fails.
    client.Send(Get(local.Url("/slow")), [&](const HttpResponse& r) { patient = r; });
    const auto late = Run(timed);
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->answered);
    EXPECT_NE(late->error.find("timed out"), std::string::npos) << late->error;
    EXPECT_FALSE(patient);

    local.Release();
    PollUntil([&] { return patient.has_value(); });
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->body, "late");
}

TEST_F(HttpClientTest, ACancelledTransferNeverCallsBack) {
    bool called = false;
    const auto id = client.Send(Get(local.Url("/slow")), [&](const HttpResponse&) { called = true; });
    // Gives the transfer a chance to get under way, so that the cancel is not only of a request
    // that never started.
    client.Poll(5ms);
    EXPECT_TRUE(client.Cancel(id));
    EXPECT_FALSE(client.Cancel(id));
    // With the route released and another transfer polled to its end, a callback left behind by
    // the cancel would have had its chance to run.
    local.Release();
    std::optional<HttpResponse> after;
    client.Send(Get(local.Url("/hello")), [&](const HttpResponse& r) { after = r; });
    PollUntil([&] { return after.has_value(); });
    EXPECT_TRUE(after);
    EXPECT_FALSE(called);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpDate, ParsesTheHttpFormsInUtc) {
    // The 06-Nov-94 and asctime forms name the same moment, so both give 784111777: the year 94 is
    // read as 1994, and the form without a zone as UTC. The epoch gives 0, which must stay
    // distinct from the empty result for unreadable text.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"Tue, 15 Nov 1994 08:12:31 GMT", 784887151},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"", std::nullopt},
        {"yesterday at noon", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(HttpClient::ParseHttpDate(text), seconds) << text;
}

/*
 * Sends HTTP requests and turns each response into one call of a success or a failure callback.
 * Get and Post build the request and start Run as a task, which hands it to the shared transport
 * and waits until the response has arrived. Update polls the transport, so transfers depend on
 * this component being updated. ErrorText alone decides which callback gets the outcome.
 */
#include "sdk/VentoHttpClient.h"

#include <cctype>
#include <chrono>
#include <string>

#include "engine/core/Scene.h"

namespace Korvo {
namespace {

engine::HttpRequest MakeRequest(const char* method, const std::string& url, const HttpHeader& header, int timeOut) {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    for (const auto& [name, value] : header) request.headers.emplace_back(name, value);
    // With 0 or less the request keeps the timeout it was constructed with.
    if (timeOut > 0) request.timeout = std::chrono::seconds(timeOut);
    return request;
}

// HTTP header names ignore case, so "content-type" counts as "Content-Type".
bool HasHeader(const HttpHeader& header, const char* wanted) {
    for (const auto& [name, value] : header) {
        if (name.size() != std::char_traits<char>::length(wanted)) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(wanted[i]));
        if (same) return true;
    }
    return false;
}

}  // namespace

// Makes a further object on each call; nothing here looks for an existing runner.
VentoHttpClient* VentoHttpClient::CreateInstance() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    return &scene->CreateGameObject("VentoHttpClient").AddComponent<VentoHttpClient>();
}

void VentoHttpClient::Update() { transport->Poll(); }

std::string VentoHttpClient::ErrorText(const engine::HttpResponse& response) {
    if (!response.answered) return response.error.empty() ? std::string("request failed") : response.error;
    // An unanswered request was dealt with above, so status is meaningful here. A 404 without a
    // status line gives "HTTP 404", while a 302 falls through to the empty text and counts as
    // success.
    if (response.status >= 400)
        return response.statusLine.empty() ? "HTTP " + std::to_string(response.status) : response.statusLine;
    return {};
}

// The request and finish are taken by value, because the coroutine goes on after the caller's own
// objects are gone.
engine::Task VentoHttpClient::Run(engine::HttpRequest request, Finish finish) {
    struct Slot {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared with the completion callback, which can then still write its result after the task
    // has been destroyed.
    auto slot = std::make_shared<Slot>();
    const auto id = transport->Send(std::move(request), [slot](const engine::HttpResponse& response) {
        slot->response = response;
        slot->done = true;
    });
    // Releases the transfer when the task ends early: stopped, or gone with this runner.
    struct Release {
        // Weak, so that a waiting task does not keep the transport alive. The destructor also runs
        // after a normal finish, so Cancel has to accept an id that was already answered.
        std::weak_ptr<engine::HttpClient> client;
        engine::HttpClient::RequestId id;
        ~Release() {
            if (auto c = client.lock()) c->Cancel(id);
        }
    } release{transport, id};
    // A named awaiter: a temporary one in a coroutine stopped while suspended is destroyed twice
    // by this compiler.
    engine::WaitUntil answered{[slot] { return slot->done; }};
    co_await answered;
    // Runs the caller's callback inside the task, before the release object above is destroyed.
    finish(slot->response);
}

void VentoHttpClient::Get(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
                          const HttpHeader& header, int timeOut) {
    StartTask(Run(MakeRequest("GET", url, header, timeOut),
                  [success = std::move(success), fail = std::move(fail)](const engine::HttpResponse& response) {
                      // An empty error text means success. Either callback may be empty, and that
                      // outcome is then dropped silently.
                      if (const std::string error = ErrorText(response); !error.empty()) {
                          if (fail) fail(error);
                      } else if (success) {
                          success(HttpGetSuccessResult{response.body, response.headers, response.status});
                      }
                  }));
}

void VentoHttpClient::Post(const std::string& url, const std::string& postData, ResultAction<HttpPostSuccessResult> success,
                           TextAction fail, const HttpHeader& header, int timeOut) {
    engine::HttpRequest request = MakeRequest("POST", url, header, timeOut);
    request.body = postData;  // the text's bytes as they are, not form-encoded
    // Added only when the caller gave none in any letter case, so the request does not carry two
    // content types.
    if (!HasHeader(header, "Content-Type")) request.headers.emplace_back("Content-Type", "application/json");
    StartTask(Run(std::move(request),
                  [success = std::move(success), fail = std::move(fail)](const engine::HttpResponse& response) {
                      if (const std::string error = ErrorText(response); !error.empty()) {
                          if (fail) fail(error);
                      } else if (success) {
                          success(HttpPostSuccessResult{response.body, response.headers, response.status});
                      }
                  }));
}

}  // namespace Korvo

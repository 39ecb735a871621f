#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;  // sent as it is with a POST
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds timeout{0};  // the whole transfer; 0 or less: none
};

struct HttpResponse {
    // A response came back, whatever its status. False for a transport failure (no answer,
    // refused connection, time-out, bad URL), which `error` then describes.
    bool answered = false;
    long status = 0;
    std::string statusLine;  // "HTTP/1.1 500 Internal Server Error"
    std::map<std::string, std::string> headers;  // of the final response, as the server named them
    std::string body;
    std::string error;
};

// HTTP on libcurl's multi interface. Nothing blocks: Send starts a transfer and Poll, called
// once a frame on the main thread, moves every transfer on and calls the callbacks of those
// that finished, in that thread. A callback is never called from inside Send or Cancel.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // drops unfinished transfers without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback done);
    // Drops a transfer; its callback is not called. False when it is not (or no longer) running.
    bool Cancel(RequestId id);
    // Moves the transfers on; with a wait, first sleeps up to that long for network activity.
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    std::size_t PendingCount() const;

    // Seconds since 1970-01-01 00:00 UTC of an HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT").
    static std::optional<std::int64_t> ParseHttpDate(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

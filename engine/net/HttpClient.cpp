#include "engine/net/HttpClient.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <curl/curl.h>

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;  // curl reads the POST body from here while the transfer runs
    HttpResponse response;
    HttpClient::Callback done;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->response.body.append(data, size * count);
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& response = static_cast<Transfer*>(user)->response;
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: a redirect or an interim response came before; only the last counts.
        response.headers.clear();
        response.statusLine = Trim(line);
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        response.headers[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> running;
    // Transfers that failed before they could start: reported by the next Poll.
    std::vector<std::pair<RequestId, std::unique_ptr<Transfer>>> failedEarly;

    std::unique_ptr<Transfer> Prepare(HttpRequest& request, std::string& error) {
        auto t = std::make_unique<Transfer>();
        t->easy = curl_easy_init();
        if (!t->easy) {
            error = "the transfer could not be made";
            return t;
        }
        for (const auto& [name, value] : request.headers) {
            // A line break would let a header value start a header of its own.
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
                error = "invalid request header \"" + name + "\"";
                return t;
            }
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            t->headerList = curl_slist_append(t->headerList, line.c_str());
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        if (request.method == "POST") {
            t->body = std::move(request.body);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        } else if (request.method != "GET") {
            error = "unsupported method " + request.method;
            return t;
        }
        if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        if (request.timeout.count() > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        return t;
    }

    void Finish(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.answered = true;
            t.response.status = status;
        } else {
            t.response.answered = false;
            t.response.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        }
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
    GlobalInit();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : impl->running) curl_multi_remove_handle(impl->multi, t->easy);
    impl->running.clear();
    if (impl->multi) curl_multi_cleanup(impl->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback done) {
    const RequestId id = impl->nextId++;
    std::string error;
    std::unique_ptr<Transfer> t = impl->Prepare(request, error);
    t->done = std::move(done);
    if (error.empty() && (!impl->multi || curl_multi_add_handle(impl->multi, t->easy) != CURLM_OK))
        error = "the transfer could not be started";
    if (!error.empty()) {
        t->response.error = std::move(error);
        impl->failedEarly.emplace_back(id, std::move(t));
        return id;
    }
    impl->running.emplace(id, std::move(t));
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    if (auto it = impl->running.find(id); it != impl->running.end()) {
        curl_multi_remove_handle(impl->multi, it->second->easy);
        impl->running.erase(it);
        return true;
    }
    auto& early = impl->failedEarly;
    const auto it = std::find_if(early.begin(), early.end(), [id](const auto& e) { return e.first == id; });
    if (it == early.end()) return false;
    early.erase(it);
    return true;
}

void HttpClient::Poll(std::chrono::milliseconds wait) {
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& [id, t] : impl->failedEarly) finished.push_back(std::move(t));
    impl->failedEarly.clear();

    if (impl->multi && !impl->running.empty()) {
        int active = 0;
        curl_multi_perform(impl->multi, &active);
        if (wait.count() > 0 && active > 0) {
            curl_multi_poll(impl->multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
            curl_multi_perform(impl->multi, &active);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(impl->running.begin(), impl->running.end(),
                                         [&](const auto& entry) { return entry.second->easy == message->easy_handle; });
            if (it == impl->running.end()) continue;
            impl->Finish(*it->second, message->data.result);
            curl_multi_remove_handle(impl->multi, it->second->easy);
            finished.push_back(std::move(it->second));
            impl->running.erase(it);
        }
    }
    // Called back only once every finished transfer is out of the tables, so that a callback
    // may send or cancel freely.
    for (auto& t : finished)
        if (t->done) t->done(t->response);
}

std::size_t HttpClient::PendingCount() const { return impl->running.size() + impl->failedEarly.size(); }

std::optional<std::int64_t> HttpClient::ParseHttpDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const time_t seconds = curl_getdate(text.c_str(), nullptr);
    if (seconds == static_cast<time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

}  // namespace engine

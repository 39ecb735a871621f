/*
 * Sends HTTP requests through libcurl and reports each outcome by callback. Send builds a Transfer
 * and gives it to the client's one multi handle, or sets it aside with an error if it cannot
 * start. Poll drives that handle, during which OnHeader and OnBody fill the Transfer's response,
 * then collects the finished and the set-aside transfers and calls back. The tables have no lock,
 * so calls on one client must not overlap between threads.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <curl/curl.h>
#include <dlfcn.h>

namespace engine {
namespace {

// libcurl, and the two dozen libraries behind it (TLS, Kerberos, LDAP...), is loaded when first
// needed: most runs, and every start-up, send nothing.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    // Called through this pointer it is a plain variadic function, without the type checks of
    // curl's header macros. Numbers must therefore have exactly the type the option expects: 1L
    // and not 1, or a curl_off_t for the large sizes.
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_getdate) getdate = nullptr;
    std::string error;  // why it could not be loaded
};

// The loaded library, initialised; its `error` says why not when a function is missing.
const Curl& LoadCurl() {
    // The lambda runs once for the process, so a failed load is not tried again and later calls
    // see the same error. The handle is never closed, because the function pointers must stay
    // valid.
    static const Curl curl = [] {
        Curl c;
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            c.error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown error");
            return c;
        }
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            // Keeps the first missing name; later lookups do not overwrite it.
            if (!function && c.error.empty()) c.error = std::string("libcurl lacks ") + name;
        };
        find(c.global_init, "curl_global_init");
        find(c.easy_init, "curl_easy_init");
        find(c.easy_setopt, "curl_easy_setopt");
        find(c.easy_getinfo, "curl_easy_getinfo");
        find(c.easy_strerror, "curl_easy_strerror");
        find(c.easy_cleanup, "curl_easy_cleanup");
        find(c.slist_append, "curl_slist_append");
        find(c.slist_free_all, "curl_slist_free_all");
        find(c.multi_init, "curl_multi_init");
        find(c.multi_add_handle, "curl_multi_add_handle");
        find(c.multi_remove_handle, "curl_multi_remove_handle");
        find(c.multi_perform, "curl_multi_perform");
        find(c.multi_poll, "curl_multi_poll");
        find(c.multi_info_read, "curl_multi_info_read");
        find(c.multi_cleanup, "curl_multi_cleanup");
        find(c.getdate, "curl_getdate");
        // Runs only when every function was found, since global_init could itself be the null one.
        if (c.error.empty()) c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl;
}

// Strips blanks and line ends from both sides: " text/html\r\n" has first 1 and last 9, so 9
// characters remain. Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Lives on the heap behind a unique_ptr and must not move while curl uses it: the easy handle
// holds the addresses of the object itself, its body and its errorText.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;  // curl reads the POST body from here while the transfer runs
    HttpResponse response;
    HttpClient::Callback done;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list, which curl does not
    // copy. A handle that was added to the multi handle must be removed from it before this runs.
    // Both pointers may be null after a failed Prepare.
    ~Transfer() {
        if (easy) LoadCurl().easy_cleanup(easy);
        if (headerList) LoadCurl().slist_free_all(headerList);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->response.body.append(data, size * count);
    // Returning any other count would make curl abort the transfer with a write error.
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
        // Splits at the first colon, so the colons in a Date value such as 08:12:31 stay in it. A
        // header sent twice keeps its last value, and the blank line that ends the headers has no
        // colon and is skipped.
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

    // Returns a Transfer even on failure, with the reason in error, so that Send still has an
    // object to carry the callback and the response. It moves the body out of the request on a
    // POST.
    std::unique_ptr<Transfer> Prepare(HttpRequest& request, std::string& error) {
        auto t = std::make_unique<Transfer>();
        const Curl& curl = LoadCurl();
        if (!curl.error.empty()) {
            error = curl.error;
            return t;
        }
        if (!multi) multi = curl.multi_init();
        t->easy = curl.easy_init();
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
            // curl reads "Name;" as a header to send with an empty value, whereas "Name:" would
            // tell it to leave that header out.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            t->headerList = curl.slist_append(t->headerList, line.c_str());
        }
        CURL* e = t->easy;
        curl.easy_setopt(e, CURLOPT_URL, request.url.c_str());
        // Without this the URL could name another scheme that libcurl supports, such as file or
        // ftp.
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
        // Keeps curl from using signals for its time-outs, as these would affect the whole
        // process.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl.easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        if (request.method == "POST") {
            // Moved before its address is taken, as curl keeps the pointer and does not copy the
            // data. The explicit size lets the body hold NUL bytes, where curl would otherwise
            // stop at the first.
            t->body = std::move(request.body);
            curl.easy_setopt(e, CURLOPT_POST, 1L);
            curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        } else if (request.method != "GET") {
            error = "unsupported method " + request.method;
            return t;
        }
        if (t->headerList) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        if (request.timeout.count() > 0) curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        return t;
    }

    // CURLE_OK means only that the exchange completed: a 404 gives answered true and status 404.
    // On failure errorText holds curl's detailed message, and if it was left empty the general
    // text for the code is used.
    void Finish(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            LoadCurl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.answered = true;
            t.response.status = status;
        } else {
            t.response.answered = false;
            t.response.error = t.errorText[0] ? std::string(t.errorText) : std::string(LoadCurl().easy_strerror(code));
        }
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    // Handles leave the multi handle first, then the transfers are destroyed, and the multi handle
    // goes last. Those in failedEarly are not attached to it and go with impl.
    for (auto& [id, t] : impl->running) LoadCurl().multi_remove_handle(impl->multi, t->easy);
    impl->running.clear();
    if (impl->multi) LoadCurl().multi_cleanup(impl->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback done) {
    const RequestId id = impl->nextId++;
    std::string error;
    std::unique_ptr<Transfer> t = impl->Prepare(request, error);
    t->done = std::move(done);
    // The null check comes first because multi_init may have failed, and Prepare does not report
    // that.
    if (error.empty() && (!impl->multi || LoadCurl().multi_add_handle(impl->multi, t->easy) != CURLM_OK))
        error = "the transfer could not be started";
    if (!error.empty()) {
        t->response.error = std::move(error);
        impl->failedEarly.emplace_back(id, std::move(t));
        return id;
    }
    impl->running.emplace(id, std::move(t));
    return id;
}

// Looks in both tables. A transfer that Poll has already collected is in neither, so cancelling it
// from another callback of the same Poll returns false and its own callback still runs.
bool HttpClient::Cancel(RequestId id) {
    if (auto it = impl->running.find(id); it != impl->running.end()) {
        LoadCurl().multi_remove_handle(impl->multi, it->second->easy);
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
        LoadCurl().multi_perform(impl->multi, &active);
        // Sleeps only while a transfer is active; with all of them done, waiting would just delay
        // their callbacks. The second perform then handles the activity that ended the wait.
        if (wait.count() > 0 && active > 0) {
            LoadCurl().multi_poll(impl->multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
            LoadCurl().multi_perform(impl->multi, &active);
        }
        int left = 0;
        while (CURLMsg* message = LoadCurl().multi_info_read(impl->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(impl->running.begin(), impl->running.end(),
                                         [&](const auto& entry) { return entry.second->easy == message->easy_handle; });
            if (it == impl->running.end()) continue;
            // The result is read before the handle is removed, since removal invalidates the
            // message. Moving the Transfer into finished keeps its response alive until the
            // callbacks have run.
            impl->Finish(*it->second, message->data.result);
            LoadCurl().multi_remove_handle(impl->multi, it->second->easy);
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

// Gives 784887151 for "Tue, 15 Nov 1994 08:12:31 GMT". Text that curl cannot read gives nullopt,
// and so does a libcurl that failed to load, as the parsing is curl's own.
std::optional<std::int64_t> HttpClient::ParseHttpDate(const std::string& text) {
    const Curl& curl = LoadCurl();
    if (text.empty() || !curl.error.empty()) return std::nullopt;
    const time_t seconds = curl.getdate(text.c_str(), nullptr);
    if (seconds == static_cast<time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

}  // namespace engine

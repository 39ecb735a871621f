#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace testsupport {

// An HTTP server on 127.0.0.1 with an ephemeral port, for the tests of the HTTP client. Set
// the routes on `server`, then Start.
class LocalHttpServer {
public:
    httplib::Server server;

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        Release();
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // A route that answers only once Release is called (or after ten seconds at most).
    void Hold(const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(10), [this] { return open; });
            res.set_content("late", "text/plain");
        });
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
    }

    int port = 0;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};

}  // namespace testsupport

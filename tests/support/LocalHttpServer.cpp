/*
 * Runs a local HTTP server on its own thread for tests, with paths whose answers can be held back
 * until released.
 */
#include "support/LocalHttpServer.h"

#include <chrono>

namespace testsupport {

void LocalHttpServer::Start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Polls for up to about two seconds, so callers normally find the server already listening.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // Frees held handlers first, or the join could wait out their ten seconds.
    Release();
    server.stop();
    if (thread.joinable()) thread.join();
}

void LocalHttpServer::Hold(const std::string& path) {
    server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(10), [this] { return open; });
        res.set_content("late", "text/plain");
    });
}

void LocalHttpServer::Release() {
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
}

}  // namespace testsupport

#pragma once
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

    void Start();
    ~LocalHttpServer();
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // A route that answers only once Release is called (or after ten seconds at most).
    void Hold(const std::string& path);
    void Release();

    int port = 0;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};

}  // namespace testsupport

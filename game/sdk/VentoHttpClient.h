#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "sdk/SdkCallbacks.h"
#include "sdk/SdkRecords.h"

namespace Korvo {

// Runs HTTP GET and POST requests, each as a task on this component, and reports each through
// its success or its failure callback on the main thread: failure for a transport error or an
// HTTP error status (400 and up), with the error's text. `timeOut` is in whole seconds; 0 or
// less sends the request without one. A request stopped with its task (or with this runner) is
// released and reports nothing.
class VentoHttpClient : public engine::Component {
public:
    // A new runner on a new scene object "VentoHttpClient" of the running scene; null without one.
    static VentoHttpClient* CreateInstance();

    void Get(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
             const HttpHeader& header, int timeOut);
    void Post(const std::string& url, const std::string& postData, ResultAction<HttpPostSuccessResult> success,
              TextAction fail, const HttpHeader& header, int timeOut);

    std::size_t PendingCount() const { return transport->PendingCount(); }

protected:
    void Update() override;  // moves the transfers on, once a frame

private:
    using Finish = std::function<void(const engine::HttpResponse&)>;
    engine::Task Run(engine::HttpRequest request, Finish finish);
    // The failure text of a response, empty when it succeeded.
    static std::string ErrorText(const engine::HttpResponse& response);

    std::shared_ptr<engine::HttpClient> transport = std::make_shared<engine::HttpClient>();
};

}  // namespace Korvo

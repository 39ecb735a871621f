#pragma once
#include <string>

#include "engine/core/Component.h"
#include "sdk/SdkCallbacks.h"
#include "sdk/SdkRecords.h"

namespace Korvo {

// Runs HTTP GET and POST requests on the main thread's frame loop and reports each through its
// success or failure callback. `timeOut` is in whole seconds; 0 or less means none.
class VentoHttpClient : public engine::Component {
public:
    // A new runner on a new scene object "VentoHttpClient" of the running scene; null without one.
    static VentoHttpClient* CreateInstance();

    void Get(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
             const HttpHeader& header, int timeOut);
    void Post(const std::string& url, const std::string& postData, ResultAction<HttpPostSuccessResult> success,
              TextAction fail, const HttpHeader& header, int timeOut);
};

}  // namespace Korvo

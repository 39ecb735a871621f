#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/SdkCallbacks.h"
#include "sdk/SdkRecords.h"

namespace engine { class TypeRegistry; }

namespace Korvo {

// The receiver of the Android host's result messages, on the scene object "(unsdk_callback)"
// that the Java side addresses. Each message becomes a small record for the adapter's handler
// of its kind; a message that cannot be read is logged and goes no further (a login then counts
// as failed). Main thread.
class MovraGoogleCallback : public engine::Component {
public:
    static constexpr const char* kObjectName = "(unsdk_callback)";

    using LoginResult = std::function<void(const std::optional<MovraLoginResult>&)>;
    using PayResult = std::function<void(const std::optional<MovraPayResult>&)>;
    using AdResult = std::function<void(const MovraAdResult&)>;
    using SnapshotResult = std::function<void(const MovraSnapshotResult&)>;
    using FlagResult = std::function<void(bool)>;
    using AssetDeliveryResult = std::function<void(const std::string& code, const std::string& data)>;

    void Initialize(LoginResult loginResult, PayResult payResult, AdResult adResult, SnapshotResult snapshotResult,
                    TextAction remoteConfigResult, FlagResult reqProductInfoResult, FlagResult reqSubStateResult,
                    AssetDeliveryResult reqAssetDeliveryResult, TextAction onInoutResult);

    // The host's messages, by the names the Java side sends.
    void OnLoginSuc(const std::string& json);
    void OnPaySuc(const std::string& json);
    void OnAdResult(const std::string& json);
    void OnSnapshotResult(const std::string& json);
    void OnRemoteResult(const std::string& config);
    void OnSubResult(const std::string& text);
    void OnProductResult(const std::string& text);
    void OnPadResult(const std::string& json);
    void OnInOutResult(const std::string& ext);

    static void Register(engine::TypeRegistry& registry);

private:
    LoginResult _loginResult;
    LoginResult _loginGoogleResult;  // never set: both logins are answered through _loginResult
    PayResult _payResult;
    AdResult _adResult;
    SnapshotResult _snapshotResult;
    TextAction _remoteConfigResult;
    TextAction _onInoutResult;
    FlagResult _reqProductInfoResult;
    FlagResult _reqSubStateResult;
    AssetDeliveryResult _requestAssetDeliveryResult;
};

}  // namespace Korvo

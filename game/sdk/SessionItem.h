#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/KVItems.h"

namespace Korvo {

// A pending call to the native side that waits for one JSON answer, found again by its id.
class SessionItem {
public:
    using Callback = std::function<void(const std::string& json)>;

    // Takes the next session id; registered (to be answered) only when a callback is given.
    static std::shared_ptr<SessionItem> Make(std::string method, KVValue sendData, Callback cb);

    // Fires the registered session's callback with the answer, then forgets the session.
    static void Invoke(std::int64_t session, const std::string& json);
    static void KillSession(std::int64_t session);
    static bool IsRegistered(std::int64_t session);

    std::int64_t GetSession() const { return SessionId; }
    const std::string& MethodName() const { return methodName; }
    const KVValue& SendData() const { return _sendData; }
    const Callback& OnExecute() const { return _onExecute; }
    void Dispose();

    const std::int64_t SessionId;

private:
    SessionItem(std::int64_t id, std::string method, KVValue sendData, Callback cb);
    static std::map<std::int64_t, std::shared_ptr<SessionItem>>& SessionsMap();
    static inline std::int64_t _sessionId = 0;

    std::string methodName;
    KVValue _sendData;
    Callback _onExecute;
};

}  // namespace Korvo

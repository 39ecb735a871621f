/*
 * Keeps calls that await an answer in one map by session id, from Make until Invoke or KillSession
 * takes them out. The map and the id counter have no lock, so calls must not overlap across
 * threads.
 */
#include "sdk/SessionItem.h"

namespace Korvo {

SessionItem::SessionItem(std::int64_t id, std::string method, KVValue sendData, Callback cb)
    : SessionId(id), methodName(std::move(method)), _sendData(std::move(sendData)), _onExecute(std::move(cb)) {}

// Built on first use, so it is ready even for calls made during static initialisation.
std::map<std::int64_t, std::shared_ptr<SessionItem>>& SessionItem::SessionsMap() {
    static std::map<std::int64_t, std::shared_ptr<SessionItem>> sessions;
    return sessions;
}

std::shared_ptr<SessionItem> SessionItem::Make(std::string method, KVValue sendData, Callback cb) {
    // Tested before cb is moved away below, after which its state is unspecified.
    const bool answerable = static_cast<bool>(cb);
    std::shared_ptr<SessionItem> item(new SessionItem(++_sessionId, std::move(method), std::move(sendData), std::move(cb)));
    if (answerable) SessionsMap()[item->SessionId] = item;
    return item;
}

void SessionItem::Invoke(std::int64_t session, const std::string& json) {
    auto& sessions = SessionsMap();
    auto it = sessions.find(session);
    if (it == sessions.end()) return;
    std::shared_ptr<SessionItem> item = std::move(it->second);
    sessions.erase(it);  // before the callback, which may open new sessions
    // Moved out first, because Dispose clears _onExecute.
    Callback callback = std::move(item->_onExecute);
    item->Dispose();
    if (callback) callback(json);
}

void SessionItem::KillSession(std::int64_t session) {
    auto& sessions = SessionsMap();
    auto it = sessions.find(session);
    if (it == sessions.end()) return;
    // Others may still hold the item, so it is emptied as well as forgotten.
    it->second->Dispose();
    sessions.erase(it);
}

bool SessionItem::IsRegistered(std::int64_t session) { return SessionsMap().contains(session); }

void SessionItem::Dispose() {
    _sendData = std::monostate{};
    _onExecute = nullptr;
}

}  // namespace Korvo

/*
 * Keeps a list of handlers under numeric tokens for each advert event, and logs an event before
 * calling its handlers.
 */
#include "sdk/ADResultHandler.h"

#include "sdk/KorvoSdk.h"

namespace Korvo {

IADResultHandler::Token ADResultHandler::Handlers::Add(Handler handler) {
    // An empty handler is refused with token 0, which marks no subscription, as numbering starts
    // at 1.
    if (!handler) return 0;
    std::lock_guard lock(mutex);
    handlers.emplace_back(next, std::move(handler));
    return next++;
}

void ADResultHandler::Handlers::Remove(Token token) {
    std::lock_guard lock(mutex);
    std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
}

void ADResultHandler::Handlers::Raise() const {
    std::vector<std::pair<Token, Handler>> snapshot;
    {
        std::lock_guard lock(mutex);
        snapshot = handlers;
    }
    // Called outside the lock, so a handler may subscribe or unsubscribe without deadlocking on
    // the non-recursive mutex.
    for (const auto& [token, handler] : snapshot) handler();
}

void ADResultHandler::InvokeOnShowSuccess() {
    KorvoSdk::Log(_handlerName + " OnShowSuccess");
    OnShowSuccess.Raise();
}

void ADResultHandler::InvokeOnShowFail() {
    KorvoSdk::Log(_handlerName + " OnShowFail");
    OnShowFail.Raise();
}

void ADResultHandler::InvokeOnAdClicked() {
    KorvoSdk::Log(_handlerName + " OnAdClicked");
    OnAdClicked.Raise();
}

void ADResultHandler::InvokeOnAdClosed() {
    KorvoSdk::Log(_handlerName + " OnAdClosed");
    OnAdClosed.Raise();
}

}  // namespace Korvo

#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sdk/IADResultHandler.h"
#include "sdk/IADResultHandlerInvoker.h"

namespace Korvo {

// One advert kind's results: shown, failed to show, clicked, closed. The adapter raises them
// on the main thread; game code may subscribe from any thread.
class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
public:
    explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}

    Token SubscribeOnShowSuccess(Handler handler) override { return OnShowSuccess.Add(std::move(handler)); }
    void UnsubscribeOnShowSuccess(Token token) override { OnShowSuccess.Remove(token); }
    Token SubscribeOnShowFail(Handler handler) override { return OnShowFail.Add(std::move(handler)); }
    void UnsubscribeOnShowFail(Token token) override { OnShowFail.Remove(token); }
    Token SubscribeOnAdClicked(Handler handler) override { return OnAdClicked.Add(std::move(handler)); }
    void UnsubscribeOnAdClicked(Token token) override { OnAdClicked.Remove(token); }
    Token SubscribeOnAdClosed(Handler handler) override { return OnAdClosed.Add(std::move(handler)); }
    void UnsubscribeOnAdClosed(Token token) override { OnAdClosed.Remove(token); }

    // Each logs the handler's name and the event through the SDK log, then raises it.
    void InvokeOnShowSuccess() override;
    void InvokeOnShowFail() override;
    void InvokeOnAdClicked() override;
    void InvokeOnAdClosed() override;

    const std::string& HandlerName() const { return _handlerName; }

private:
    // A handler list that subscription may change from any thread; a raise calls the handlers
    // subscribed when it began.
    class Handlers {
    public:
        Token Add(Handler handler);
        void Remove(Token token);
        void Raise() const;

    private:
        mutable std::mutex mutex;
        std::vector<std::pair<Token, Handler>> handlers;
        Token next = 1;
    };

    Handlers OnShowSuccess, OnShowFail, OnAdClicked, OnAdClosed;
    std::string _handlerName = "unknown";
};

}  // namespace Korvo

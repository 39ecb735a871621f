#pragma once
#include <functional>

namespace Korvo {

// The side of an advert's result handler that game code subscribes to. Each subscription
// returns a token for its unsubscription; both are safe from any thread.
class IADResultHandler {
public:
    using Handler = std::function<void()>;
    using Token = int;

    virtual ~IADResultHandler() = default;
    virtual Token SubscribeOnShowSuccess(Handler handler) = 0;
    virtual void UnsubscribeOnShowSuccess(Token token) = 0;
    virtual Token SubscribeOnShowFail(Handler handler) = 0;
    virtual void UnsubscribeOnShowFail(Token token) = 0;
    virtual Token SubscribeOnAdClicked(Handler handler) = 0;
    virtual void UnsubscribeOnAdClicked(Token token) = 0;
    virtual Token SubscribeOnAdClosed(Handler handler) = 0;
    virtual void UnsubscribeOnAdClosed(Token token) = 0;
};

}  // namespace Korvo

#pragma once

namespace Korvo {

// The side of an advert's result handler that the channel adapter raises.
class IADResultHandlerInvoker {
public:
    virtual ~IADResultHandlerInvoker() = default;
    virtual void InvokeOnShowSuccess() = 0;
    virtual void InvokeOnShowFail() = 0;
    virtual void InvokeOnAdClicked() = 0;
    virtual void InvokeOnAdClosed() = 0;
};

}  // namespace Korvo

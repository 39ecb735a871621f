#pragma once

namespace Korvo {

// A game-club button of the mini-game channels.
class IWeChatGameClubBtn {
public:
    virtual ~IWeChatGameClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Korvo

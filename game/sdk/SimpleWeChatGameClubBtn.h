#pragma once
#include <string>

#include "sdk/IWeChatGameClubBtn.h"

namespace Korvo {

// The button channels without a game club hand out: it does nothing.
class SimpleWeChatGameClubBtn : public IWeChatGameClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    void SetShareStyle(const std::string& /*title*/, const std::string& /*imageUrl*/, const std::string& /*imageUrlId*/) {}
};

}  // namespace Korvo

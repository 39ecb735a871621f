#pragma once
#include "engine/core/Component.h"

namespace Korvo {

// On the WeChat channels, adds the platform's touch-input override to its own object.
class WXTouchInputAdapter : public engine::Component {
public:
    static constexpr const char* kOverrideClass = "WXTouchInputOverride";

protected:
    void Awake() override;
};

}  // namespace Korvo

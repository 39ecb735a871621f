#pragma once
#include <string>

namespace Korvo {

class SdkToast {
public:
    // The facade's toast; its number, or 0 when no scene is running.
    static int Toast(const std::string& text, bool blocksRaycasts, float duration);
};

}  // namespace Korvo

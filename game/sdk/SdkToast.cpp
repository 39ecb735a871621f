/*
 * Forwards a toast request to the KorvoSdk instance when there is one.
 */
#include "sdk/SdkToast.h"

#include "sdk/KorvoSdk.h"

namespace Korvo {

int SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
    KorvoSdk* sdk = KorvoSdk::Instance();
    return sdk ? sdk->ShowToast(text, blocksRaycasts, duration) : 0;
}

}  // namespace Korvo

/*
 * Fills the given registry with the classes that can be created by name.
 */
#include "sdk/SdkClasses.h"

#include "sdk/KorvoClassRegistry.h"
#include "sdk/KorvoSdk.h"
#include "sdk/KorvoSdkGiftResult.h"
#include "sdk/KorvoSdkPayResult.h"
#include "sdk/MovraGoogleSdk.h"

namespace Korvo {

void RegisterSdkClasses(KorvoClassRegistry& registry) {
    registry.Register<MovraGoogleSdk>("Korvo.MovraGoogleSdk");
    // Both receivers take their names from KorvoSdk's constants, so a change there carries over.
    registry.Register<KorvoSdkPayResult>(KorvoSdk::PAY_RESULT_CLASS_NAME);
    registry.Register<KorvoSdkGiftResult>(KorvoSdk::GIFT_RESULT_CLASS_NAME);
}

}  // namespace Korvo

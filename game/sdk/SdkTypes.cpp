/*
 * Enters the SDK components in the engine's type registry, each under a fixed text name.
 */
#include "sdk/SdkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/KorvoSdk.h"
#include "sdk/LocalHostCloudArchiveServer.h"
#include "sdk/MovraGoogleCallback.h"
#include "sdk/ToastGUI.h"
#include "sdk/VentoHttpClient.h"
#include "sdk/WXTouchInputAdapter.h"

namespace Korvo {

void RegisterSdkTypes(engine::TypeRegistry& registry) {
    // The text is independent of the C++ name: renaming a class leaves it as it is, and changing
    // it breaks lookups by the old name.
    registry.Register<KorvoSdk>("Korvo::KorvoSdk");
    registry.Register<LocalHostCloudArchiveServer>("Korvo::LocalHostCloudArchiveServer");
    MovraGoogleCallback::Register(registry);
    registry.Register<ToastGUI>("Korvo::ToastGUI");
    registry.Register<VentoHttpClient>("Korvo::VentoHttpClient");
    registry.Register<WXTouchInputAdapter>("Korvo::WXTouchInputAdapter");
}

}  // namespace Korvo

#pragma once

namespace Korvo {

class KorvoClassRegistry;

// Registers the SDK classes this build contains under the full names the facade makes them
// by: the Google-channel adapter and the purchase and gift receivers.
void RegisterSdkClasses(KorvoClassRegistry& registry);

}  // namespace Korvo

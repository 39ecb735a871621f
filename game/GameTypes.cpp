#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"

namespace Tarrowin {
void RegisterGameTypes(engine::TypeRegistry& registry) {
    Korvo::RegisterSdkTypes(registry);
    Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
}
}  // namespace Tarrowin

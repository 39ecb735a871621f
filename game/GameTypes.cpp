#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/SdkTypes.h"

namespace Tarrowin {
void RegisterGameTypes(engine::TypeRegistry& registry) { Korvo::RegisterSdkTypes(registry); }
}  // namespace Tarrowin

#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin {
void RegisterGameTypes(engine::TypeRegistry& /*registry*/) {}
}  // namespace Tarrowin

/*
 * Enters DrOctopus in the type registry under its fully qualified name.
 */
#include "characters/enemies/DrOctopus.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void DrOctopus::Register(engine::TypeRegistry& registry) { registry.Register<DrOctopus>("Tarrowin::Characters::Enemies::DrOctopus"); }

}  // namespace Tarrowin::Characters::Enemies

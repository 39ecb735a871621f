/*
 * Enters RhinoRanger in the type registry under its full name, with no fields of its own.
 */
#include "characters/enemies/RhinoRanger.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void RhinoRanger::Register(engine::TypeRegistry& registry) { registry.Register<RhinoRanger>("Tarrowin::Characters::Enemies::RhinoRanger"); }

}  // namespace Tarrowin::Characters::Enemies

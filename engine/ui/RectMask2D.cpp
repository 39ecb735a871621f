/*
 * Registers the mask component by name, with no fields to set.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RectMask2D::Register(TypeRegistry& registry) { registry.Register<RectMask2D>("engine::RectMask2D"); }

}  // namespace engine

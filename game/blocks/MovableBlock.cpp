/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "blocks/MovableBlock.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Blocks {

void MovableBlock::Register(engine::TypeRegistry& registry) { registry.Register<MovableBlock>("Tarrowin::Blocks::MovableBlock"); }

}  // namespace Tarrowin::Blocks

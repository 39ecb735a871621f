/*
 * Registers the component type under its full name, with no base or fields, so content gets
 * nothing to tune.
 */
#include "characters/enemies/EnemyProperties/ThrowableProperty.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies::EnemyProperties {

void ThrowableProperty::Register(engine::TypeRegistry& registry) {
    registry.Register<ThrowableProperty>("Tarrowin::Characters::Enemies::EnemyProperties::ThrowableProperty");
}

}  // namespace Tarrowin::Characters::Enemies::EnemyProperties

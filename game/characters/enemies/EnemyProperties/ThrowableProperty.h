#pragma once
#include "engine/core/Component.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Characters::Enemies::EnemyProperties {

// A marker for content; it carries no behaviour.
class ThrowableProperty : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Characters::Enemies::EnemyProperties

#pragma once
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

// Marks a block that level content moves.
class MovableBlock : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Blocks

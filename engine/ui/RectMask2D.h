#pragma once
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// Clips the drawing and the touches of its object and everything below it to its rectangle
// (a scroll view's viewport).
class RectMask2D : public Component {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace engine

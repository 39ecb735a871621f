#pragma once
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

// A block turning steadily about its own forward axis.
class RotatableBlock : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void FixedUpdate() override;

private:
    float rotationSpeed = 30.0f;
    bool isForward = true;
};

}  // namespace Tarrowin::Blocks

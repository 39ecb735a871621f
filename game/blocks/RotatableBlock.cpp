/*
 * Turns the block about z in FixedUpdate, scaling by the fixed step.
 */
#include "blocks/RotatableBlock.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Tarrowin::Blocks {

void RotatableBlock::FixedUpdate() {
    // With the default speed of 30 and a step of 0.02, one call turns 0.6, or -0.6 when isForward
    // is false.
    const float angle = rotationSpeed * engine::Time::FixedDeltaTime() * (isForward ? 1.0f : -1.0f);
    GetTransform().Rotate({0.0f, 0.0f, angle});
}

void RotatableBlock::Register(engine::TypeRegistry& registry) {
    registry.Register<RotatableBlock>("Tarrowin::Blocks::RotatableBlock")
        .Field("rotationSpeed", &RotatableBlock::rotationSpeed)
        .Field("isForward", &RotatableBlock::isForward);
}

}  // namespace Tarrowin::Blocks

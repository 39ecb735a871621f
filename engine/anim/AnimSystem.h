#pragma once
#include "engine/core/ComponentSlots.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class TypeRegistry;

// Ticks every active animator and skeletal player on scaled time once a frame, after the
// components' Update, so that parameters set in Update take effect the same frame.
class AnimSystem : public EngineSystem {
public:
    void AfterUpdate() override;

private:
    ComponentSlots animated;
};

// Registers the animation components and their fields with the type registry.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine

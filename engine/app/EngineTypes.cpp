#include "engine/app/EngineTypes.h"

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // The pose is written as the object's "position", "rotation" and "scale", not as fields.
    registry.Register<Transform>("engine::Transform");
    RegisterRenderTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimTypes(registry);
}

}  // namespace engine

#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components, their fields and enums, so that templates can name them.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine

#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own component and record types, so that templates can name them.
// Each module adds its types here.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine

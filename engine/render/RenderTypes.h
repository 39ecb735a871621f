#pragma once

namespace engine {

class TypeRegistry;

// Registers the camera, the renderers and particle systems, with their fields and enums, so
// that templates can name them.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine

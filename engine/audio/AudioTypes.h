#pragma once

namespace engine {

class TypeRegistry;

// Registers AudioSource and its fields ("clip" is a sound path) for templates.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine

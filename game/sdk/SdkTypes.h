#pragma once

namespace engine { class TypeRegistry; }

namespace Korvo {
// Registers the SDK layer's components, so that scenes and templates can name them.
void RegisterSdkTypes(engine::TypeRegistry& registry);
}  // namespace Korvo

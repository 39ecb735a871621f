#pragma once

namespace engine { class TypeRegistry; }

namespace Tarrowin {
// Registers every component and record type of the game, so that templates and config
// assets can name them.
void RegisterGameTypes(engine::TypeRegistry& registry);
}  // namespace Tarrowin

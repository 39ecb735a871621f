#pragma once
#include <string>

namespace engine { class TypeRegistry; }

namespace Framework {

// The canvas container a panel is placed in, back to front.
enum class CanvasLayer { Default = 0, HUD = 1, Popup = 2, Fullscreen = 3, Overlay = 4, System = 5 };

// The layer's name as logs show it ("Popup"); the number for a value outside the list.
std::string CanvasLayerName(CanvasLayer layer);

void RegisterCanvasLayer(engine::TypeRegistry& registry);

}  // namespace Framework

/*
 * Turns canvas layers into names, for display as text and for the type registry.
 */
#include "foundation/CanvasLayer.h"

#include "engine/reflect/TypeRegistry.h"

namespace Framework {

std::string CanvasLayerName(CanvasLayer layer) {
    // Without a default case, compilers can warn when a new enumerator is not handled here.
    switch (layer) {
        case CanvasLayer::Default: return "Default";
        case CanvasLayer::HUD: return "HUD";
        case CanvasLayer::Popup: return "Popup";
        case CanvasLayer::Fullscreen: return "Fullscreen";
        case CanvasLayer::Overlay: return "Overlay";
        case CanvasLayer::System: return "System";
    }
    // Reached by a value cast from an integer that matches no enumerator; it comes back as its
    // number in text, never as an empty name.
    return std::to_string(static_cast<int>(layer));
}

void RegisterCanvasLayer(engine::TypeRegistry& registry) {
    // Repeats the names of the switch above, so a new layer has to be added in both places to read
    // the same.
    registry.RegisterEnum<CanvasLayer>("Framework::CanvasLayer",
                                       {{"Default", CanvasLayer::Default},
                                        {"HUD", CanvasLayer::HUD},
                                        {"Popup", CanvasLayer::Popup},
                                        {"Fullscreen", CanvasLayer::Fullscreen},
                                        {"Overlay", CanvasLayer::Overlay},
                                        {"System", CanvasLayer::System}});
}

}  // namespace Framework

#pragma once
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers. The built-in ones ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI") always exist; the game's own come from the physics layer
// config, so that templates and game code can name them.
class Layers {
public:
    static constexpr int kCount = 32;

    // Names a layer (an empty name frees it). Out-of-range layers are ignored.
    static void Define(int layer, std::string name);
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of the layer, or an empty text when it has none.
    static const std::string& LayerToName(int layer);
    // Back to the built-in names only.
    static void Reset();
    // The built-in name of a layer, or an empty text for the game's layers.
    static std::string_view BuiltInName(int layer);
};

}  // namespace engine

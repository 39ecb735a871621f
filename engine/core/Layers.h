#pragma once
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names, shared by templates (layers are written by name) and
// physics (collision matrix, query masks). Unnamed layers are still valid by number.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    // Names a layer; false for an index outside 0..31 or an empty name.
    static bool Define(int layer, std::string name);

    // Back to the built-in names only (the physics layer config names the game's own).
    static void Reset();
    // The built-in name of a layer, or an empty text for the game's layers.
    static std::string_view BuiltInName(int layer);
};

}  // namespace engine

#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of layers as bits (bit n = layer n), the way queries take them.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name, or an empty text.
    static std::string LayerToName(int layer);
};

}  // namespace engine

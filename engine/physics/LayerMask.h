#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldTraits.h"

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

// A mask field reads a layer name, a list of names, or the bits as a number; it is written as
// the list of its layers' names (the number when a layer in it has no name).
template <> struct IsSpecialField<LayerMask> : std::true_type {};
template <> struct FieldCodec<LayerMask> {
    static std::string Name();
    static bool Read(LayerMask& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const LayerMask& value, nlohmann::json& out, FieldContext& context);
};

}  // namespace engine

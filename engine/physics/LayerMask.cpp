/*
 * Turns layer names into bit masks and back, and reads and writes masks as JSON. Name lookups go
 * to Layers; the codec refuses names it can't find, whereas GetMask skips them.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/reflect/FieldContext.h"

namespace engine {
namespace {
// Bits are combined with OR, so a repeated name changes nothing, and an empty list gives 0.
template <class Names> int MaskOf(const Names& names) {
    int mask = 0;
    for (const auto& name : names)
        if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }
int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

}  // namespace engine

namespace engine {

std::string FieldCodec<LayerMask>::Name() { return "layer mask"; }

// Bits gather in a local and reach `value` only at the end, so a failed read leaves the old mask
// in place.
bool FieldCodec<LayerMask>::Read(LayerMask& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
    auto addLayer = [&](const nlohmann::json& item, int& bits) {
        if (!item.is_string()) return context.Expected(error, "a layer name", item);
        const int layer = Layers::NameToLayer(item.get_ref<const std::string&>());
        if (layer < 0) return context.Fail(error, "unknown layer \"" + item.get<std::string>() + "\"");
        bits |= 1 << layer;
        return true;
    };
    int bits = 0;
    if (json.is_number_integer()) {
        const auto raw = json.get<std::int64_t>();
        // Both signed and unsigned spellings of 32 bits are accepted: -1 and 4294967295 each
        // select all the layers.
        if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::uint32_t>::max())
            return context.Expected(error, "a 32-bit layer mask", json);
        bits = static_cast<int>(static_cast<std::uint32_t>(raw));
    } else if (json.is_string()) {
        if (!addLayer(json, bits)) return false;
    } else if (json.is_array()) {
        for (const auto& item : json)
            if (!addLayer(item, bits)) return false;
    } else {
        return context.Expected(error, "a layer name, a list of layer names or a number", json);
    }
    value = bits;
    return true;
}

void FieldCodec<LayerMask>::Write(const LayerMask& value, nlohmann::json& out, FieldContext&) {
    nlohmann::json names = nlohmann::json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        // The shift is done unsigned so that a mask with bit 31 set is not treated as a negative
        // number.
        if (!((static_cast<std::uint32_t>(value.value) >> layer) & 1u)) continue;
        const std::string name = Layers::LayerToName(layer);
        // A list of names can't express an unnamed layer, so the whole mask falls back to its
        // number: bits 0 and 9, with 9 unnamed, are written as 513.
        if (name.empty()) {
            out = value.value;
            return;
        }
        names.push_back(name);
    }
    // An empty mask is written as an empty list, which Read turns back into 0.
    out = std::move(names);
}

}  // namespace engine

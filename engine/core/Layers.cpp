/*
 * Keeps one table of layer names for the whole process, indexed by layer number. It starts as a
 * copy of the built-in names; Define overwrites entries and Reset restores the copy.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

// The built-in layers every project starts with; the game names the rest.
constexpr std::array<std::string_view, Layers::kCount> kBuiltIn = {"Default", "TransparentFX", "Ignore Raycast", "",
                                                                    "Water", "UI"};

std::array<std::string, Layers::kCount> BuiltInNames() {
    std::array<std::string, Layers::kCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(kBuiltIn[i]);
    return names;
}

// Filled on first use, so code that runs during static initialisation can already ask for names.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = BuiltInNames();
    return names;
}

}  // namespace

// Scans upwards, so the lowest index wins when two layers share a name: "Water" gives 4 by
// default.
int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void Layers::Reset() { Names() = BuiltInNames(); }

// Reads the constant table, so names set by Define do not show here.
std::string_view Layers::BuiltInName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return kBuiltIn[static_cast<std::size_t>(layer)];
}

}  // namespace engine

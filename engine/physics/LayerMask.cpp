#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"

namespace engine {
namespace {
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

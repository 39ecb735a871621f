#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class DrawList;
class Material;
class TypeRegistry;
struct CameraView;

// What every drawn component shares: its materials, per-renderer overrides and sorting order.
// Disabling the component (or its object) hides it.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    // The first material slot, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own copy of its first material, made on first use, so that changing it
    // leaves other renderers alone (a new default material when there is none).
    std::shared_ptr<Material> GetMaterial();

    // Overrides for the whole renderer, or for one material slot (which win over the whole).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    // The whole renderer's block, read in place (GetPropertyBlock copies it).
    const MaterialPropertyBlock& PropertyBlock() const { return wholeBlock; }
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    bool HasPropertyBlock() const;

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // Every enabled renderer on an active object.
    static const std::vector<Renderer*>& ActiveRenderers();

    static void Register(TypeRegistry& registry);

protected:
    friend class RenderSystem;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Adds this renderer's draws for one camera.
    virtual void Collect(DrawList& list, const CameraView& view) = 0;
    // The shading of material slot `index` with the overrides applied; `queue` gets its render queue.
    MeshDrawParams Resolve(int index, int& queue) const;

    int sortingOrder = 0;

private:
    void Deactivate();

    std::vector<std::shared_ptr<Material>> materials;
    bool ownsFirstMaterial = false;
    MaterialPropertyBlock wholeBlock;
    std::vector<MaterialPropertyBlock> slotBlocks;
    std::size_t activeSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine

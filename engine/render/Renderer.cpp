/*
 * Keeps the list of enabled renderers and works out how each material slot is shaded. OnEnable
 * appends to one list shared by all renderers, which RenderSystem walks for each camera;
 * disabling, destroying and the destructor all leave it through Deactivate. Each renderer
 * remembers its own index there, so removal needs no search but changes the order of the list.
 * Resolve starts from the material's shading and lays the property blocks over it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<Renderer*> active;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Null for a slot past the highest index ever given a block.
const MaterialPropertyBlock* SlotBlock(const std::vector<MaterialPropertyBlock>& blocks, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= blocks.size()) return nullptr;
    return &blocks[static_cast<std::size_t>(index)];
}
}  // namespace

// Leaves the list even if OnDisable never ran, so no pointer to a dead renderer stays in it.
Renderer::~Renderer() { Deactivate(); }

const std::vector<Renderer*>& Renderer::ActiveRenderers() { return active; }

void Renderer::OnEnable() {
    if (activeSlot != kNoSlot) return;
    activeSlot = active.size();
    active.push_back(this);
}
void Renderer::OnDisable() { Deactivate(); }
void Renderer::OnDestroy() { Deactivate(); }

void Renderer::Deactivate() {
    if (activeSlot == kNoSlot) return;
    // The last entry fills the gap: removing B from A, B, C, D gives A, D, C, and D's slot becomes
    // 1. When this renderer is itself last, the copies change nothing, and clearing activeSlot
    // must still come after them.
    Renderer* last = active.back();
    active[activeSlot] = last;
    last->activeSlot = activeSlot;
    active.pop_back();
    activeSlot = kNoSlot;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    // The new first material is shared, so the next GetMaterial makes a fresh copy.
    ownsFirstMaterial = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (materials.empty()) materials.push_back(std::move(value));
    else materials.front() = std::move(value);
    ownsFirstMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!ownsFirstMaterial) {
        auto copy = materials.empty() || !materials.front() ? Material::Create() : std::make_shared<Material>(*materials.front());
        if (materials.empty()) materials.push_back(copy);
        else materials.front() = copy;
        ownsFirstMaterial = true;
    }
    return materials.front();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { wholeBlock = block; }
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int index) {
    if (index < 0) return;
    // Skipped slots get default blocks: setting index 2 first makes three entries.
    if (static_cast<std::size_t>(index) >= slotBlocks.size()) slotBlocks.resize(static_cast<std::size_t>(index) + 1);
    slotBlocks[static_cast<std::size_t>(index)] = block;
}
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = wholeBlock; }
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int index) const {
    const MaterialPropertyBlock* b = SlotBlock(slotBlocks, index);
    out = b ? *b : MaterialPropertyBlock{};
}
bool Renderer::HasPropertyBlock() const {
    if (!wholeBlock.IsEmpty()) return true;
    for (const auto& b : slotBlocks)
        if (!b.IsEmpty()) return true;
    return false;
}

MeshDrawParams Renderer::Resolve(int index, int& queue) const {
    static const Material fallback;
    const Material* m = index >= 0 && static_cast<std::size_t>(index) < materials.size() ? materials[static_cast<std::size_t>(index)].get() : nullptr;
    // A slot out of range or holding null is shaded like a default Material.
    const Material::Shading& s = (m ? *m : fallback).GetShading();
    MeshDrawParams p;
    p.color = s.color;
    p.texture = s.texture;
    p.emission = s.emission;
    p.lit = s.lit;
    p.blend = s.transparent ? BlendMode::Alpha : BlendMode::Opaque;
    p.depthWrite = s.depthWrite;
    queue = s.queue;
    // The slot's block wins over the whole renderer's.
    for (const MaterialPropertyBlock* b : {&wholeBlock, SlotBlock(slotBlocks, index)}) {
        // Each property is overridden on its own: a colour from the whole block survives a slot
        // block that sets only a texture.
        if (!b || b->IsEmpty()) continue;
        if (const auto* c = b->FindColor(s.colorProperty)) p.color = *c;
        if (const auto* t = b->FindTexture(s.textureProperty)) p.texture = t->get();
        else if (const auto* t2 = b->FindTexture("_MainTex")) p.texture = t2->get();
        if (const auto* e = b->FindColor("_EmissionColor")) p.emission = glm::vec3(*e);
    }
    return p;
}

}  // namespace engine

#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<Renderer*> active;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

const MaterialPropertyBlock* SlotBlock(const std::vector<MaterialPropertyBlock>& blocks, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= blocks.size()) return nullptr;
    return &blocks[static_cast<std::size_t>(index)];
}
}  // namespace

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
    Renderer* last = active.back();
    active[activeSlot] = last;
    last->activeSlot = activeSlot;
    active.pop_back();
    activeSlot = kNoSlot;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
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
    MeshDrawParams p;
    const Material* m = index >= 0 && static_cast<std::size_t>(index) < materials.size() ? materials[static_cast<std::size_t>(index)].get() : nullptr;
    static const Material fallback;
    if (!m) m = &fallback;
    const bool urp = m->HasProperty("_BaseColor");
    const char* colorName = urp ? "_BaseColor" : "_Color";
    const char* textureName = m->HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex";
    p.color = m->Color();
    const Texture* texture = m->MainTexture().get();
    glm::vec4 emission = m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : glm::vec4(0.0f);
    // The slot's block wins over the whole renderer's.
    for (const MaterialPropertyBlock* b : {&wholeBlock, SlotBlock(slotBlocks, index)}) {
        if (!b) continue;
        if (const auto* c = b->FindColor(colorName)) p.color = *c;
        if (const auto* t = b->FindTexture(textureName)) texture = t->get();
        if (const auto* t = b->FindTexture("_MainTex")) texture = t->get();
        if (const auto* e = b->FindColor("_EmissionColor")) emission = *e;
    }
    p.texture = texture;
    p.emission = glm::vec3(emission);
    p.lit = m->IsLit();
    const bool transparent = m->IsTransparent();
    p.blend = transparent ? BlendMode::Alpha : BlendMode::Opaque;
    p.depthWrite = !transparent && m->GetFloat("_ZWrite") >= 0.5f;
    if (!m->HasProperty("_ZWrite")) p.depthWrite = !transparent;
    queue = m->RenderQueue();
    if (transparent && queue <= 2500) queue = 3000;
    return p;
}

}  // namespace engine

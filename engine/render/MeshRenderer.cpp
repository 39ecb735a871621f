/*
 * Gives the renderer a material when it wakes and turns its MeshFilter's mesh into draw list
 * entries. Collect leaves early when there is nothing to draw or the bounds are out of view, then
 * adds one entry per submesh with the parameters Resolve returns for that slot.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"

namespace engine {

void MeshRenderer::Awake() {
    // A material set before waking wins, and the inline fields are then ignored.
    if (!SharedMaterials().empty()) return;
    auto m = Material::Create("Standard");
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    if (!texture.empty()) m->SetTexture("_MainTex", Texture::Load(texture));
    if (transparent) {
        m->SetFloat("_Mode", 3.0f);
        m->SetFloat("_ZWrite", 0.0f);
        m->SetRenderQueue(3000);
    }
    SetSharedMaterial(std::move(m));
}

void MeshRenderer::Collect(DrawList& list, const CameraView& view) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    const auto mesh = filter->SharedMesh();
    if (!mesh || mesh->Vertices().empty()) return;
    const Transform& t = GetTransform();
    const glm::mat4& model = t.LocalToWorldMatrix();
    // Off-screen meshes still cost the software rasteriser their vertex work.
    if (!view.MayShow(mesh->GetBounds(), model)) return;
    // The fourth column is the object's origin, so all submeshes share one depth, wherever their
    // vertices lie.
    const float depth = view.DepthOf(glm::vec3(model[3]));
    const int slots = static_cast<int>(SharedMaterials().size());
    const int submeshes = std::max(1, mesh->SubMeshCount());
    for (int s = 0; s < submeshes; ++s) {
        // Submeshes without a material slot are not drawn (the first always is).
        if (s > 0 && s >= slots) break;
        // Reset for each submesh, so that one slot's queue does not carry over to the next.
        int queue = 2000;
        const MeshDrawParams params = Resolve(s, queue);
        list.AddMesh(*mesh, s, model, params, queue, depth);
    }
}

}  // namespace engine

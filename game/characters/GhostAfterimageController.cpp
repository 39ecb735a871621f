/*
 * Leaves fading copies of the hero's body behind while it moves. Update first ages the live
 * copies, then TryCapture checks speed, distance and a timer before Capture bakes the body parts
 * into one mesh with transparent materials. Each copy is an AfterimageInstance that moves between
 * the active list, ordered oldest first, and a pool that keeps its object and mesh for reuse.
 * Awake must run first, since it gathers the source renderers that Capture reads.
 */
#include "characters/GhostAfterimageController.h"

#include <algorithm>
#include <string>

#include "characters/Hero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "weapons/SpiderSense.h"

namespace Tarrowin::Characters {
namespace {

constexpr std::size_t kListCapacity = 64;
// A floor for the divisor in the fade ratio, so a zero lifetime does not divide by zero.
constexpr float kMinLifetime = 0.01f;
constexpr float kMinInterval = 0.01f;
constexpr float kMovedDistance = 0.01f;
// Frames shorter than this skip the speed test, which divides by the frame time.
constexpr float kMinFrameTime = 1e-5f;
constexpr float kMinDirectionLength = 0.01f;
// A floor for the limit on live copies: a maxAfterimageCount of 0 to 3 still allows 4.
constexpr int kMinLiveCount = 4;
constexpr int kTransparentQueue = 3000;
constexpr const char* kBaseColor = "_BaseColor";
constexpr const char* kColor = "_Color";

// For a property the material has.
void FadeAlpha(engine::Material& material, const char* property, float ratio) {
    glm::vec4 color = material.GetColor(property);
    // Works on the alpha already in the material, so successive calls multiply: from 1, ratios of
    // 0.9 and 0.8 leave 0.72.
    color.a = std::clamp(color.a, 0.0f, 1.0f) * ratio;
    material.SetColor(property, color);
}

void Tint(engine::Material& material, const char* property, const glm::vec4& tint) {
    if (material.HasProperty(property)) material.SetColor(property, material.GetColor(property) * tint);
}

void SetIfPresent(engine::Material& material, const char* property, float value) {
    // Shaders differ in the properties they have, and a missing one is left out rather than added.
    if (material.HasProperty(property)) material.SetFloat(property, value);
}

glm::vec2 WorldSize(const engine::MeshRenderer& renderer) {
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    const auto mesh = filter ? filter->SharedMesh() : nullptr;
    // No mesh or no vertices counts as size zero.
    if (!mesh || mesh->Vertices().empty()) return glm::vec2(0.0f);
    // Vertices are transformed one by one, so the box reflects the part's rotation and scale as
    // they are now. Depth is measured too but dropped from the result.
    const glm::mat4& m = renderer.GetTransform().LocalToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& v : mesh->Vertices()) {
        const glm::vec3 w(m * glm::vec4(v, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return glm::vec2(hi - lo);
}

}  // namespace

void GhostAfterimageController::Awake() {
    // May be null; Update then treats the object as always moving.
    hero = GetComponent<Hero>();
    skinnedSources.clear();
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The warning icon is not part of the body.
        if (renderer->GetComponentInParent<Weapons::SpiderSense>(true)) continue;
        skinnedSources.emplace_back(renderer);
    }
    // Starts from the current position so that the first movement is not measured from the origin.
    lastHeroWorldPosition = GetTransform().Position();
    // The result is an index into skinnedSources, so the list must be filled first and keep its
    // order afterwards.
    largestRendererIndex = FindLargestRenderer();
    activeInstances.reserve(kListCapacity);
    pooledInstances.reserve(kListCapacity);
    // Never prewarms more than the configured maximum: a maximum of 8 with a prewarm of 12 makes
    // 8. Negative settings count as 0.
    const int prewarm = std::min(std::max(maxAfterimageCount, 0), std::max(poolPrewarmCount, 0));
    for (int i = 0; i < prewarm; ++i) {
        // Prewarmed instances have an object but no baked mesh yet; Capture adds it at first use.
        AfterimageInstance instance = MakeInstance();
        instance.object->SetActive(false);
        pooledInstances.push_back(std::move(instance));
    }
}

int GhostAfterimageController::FindLargestRenderer() const {
    int best = -1;
    // Starts below zero so that a part with no area can still be chosen. On equal areas the
    // earlier part wins, and with no live part the result is -1.
    float bestArea = -1.0f;
    for (std::size_t i = 0; i < skinnedSources.size(); ++i) {
        const engine::MeshRenderer* source = skinnedSources[i].Get();
        if (!source) continue;
        const glm::vec2 size = WorldSize(*source);
        if (size.x * size.y > bestArea) {
            bestArea = size.x * size.y;
            best = static_cast<int>(i);
        }
    }
    return best;
}

GhostAfterimageController::AfterimageInstance GhostAfterimageController::MakeInstance() {
    // Created without a parent, so a copy stays where it was left while the hero moves on.
    // OnDestroy has to remove it for the same reason.
    engine::GameObject& object = GetGameObject().GetScene().CreateGameObject("GhostAfterimage");
    AfterimageInstance instance;
    instance.object = &object;
    instance.meshFilter = &object.AddComponent<engine::MeshFilter>();
    instance.meshRenderer = &object.AddComponent<engine::MeshRenderer>();
    return instance;
}

void GhostAfterimageController::SetActive(bool active) {
    // Repeated calls with the same value do nothing, so they neither restart the timer nor clear
    // copies.
    if (active == isActive) return;
    isActive = active;
    // A zero timer lets the first frame that passes the speed and distance tests capture at once.
    if (active) captureTimer = 0.0f;
    else ClearAllAfterimages();
}

void GhostAfterimageController::Update() {
    const float dt = engine::Time::DeltaTime();
    // Ageing runs before capture, so a new copy loses no time in its first frame, and it goes on
    // while the hero stands still.
    AgeAfterimages(dt);
    const Hero* flier = hero.Get();
    if (isActive && (!flier || flier->IsMoving())) TryCapture(dt);
}

void GhostAfterimageController::AgeAfterimages(float dt) {
    const float lifetime = std::max(afterimageLifetimeSeconds, kMinLifetime);
    // Walks backwards because Recycle erases the entry; only entries already visited shift.
    for (std::size_t i = activeInstances.size(); i-- > 0;) {
        AfterimageInstance& instance = activeInstances[i];
        instance.Remaining -= dt;
        // With a lifetime of 0.5 and 0.2 seconds left, the ratio is 0.4.
        const float ratio = std::clamp(instance.Remaining / lifetime, 0.0f, 1.0f);
        instance.fades.resize(instance.MaterialInstances.size());
        for (std::size_t m = 0; m < instance.MaterialInstances.size(); ++m) {
            engine::Material& material = *instance.MaterialInstances[m];
            auto& has = instance.fades[m];
            // Adding one of the two colours leaves whether the other is there as it was.
            if (has.stamp != material.PropertySetStamp())
                has = {material.PropertySetStamp(), material.HasProperty(kBaseColor), material.HasProperty(kColor)};
            if (has.baseColor) FadeAlpha(material, kBaseColor, ratio);
            if (has.color) FadeAlpha(material, kColor, ratio);
        }
        if (instance.Remaining <= 0.0f) Recycle(i);
    }
}

void GhostAfterimageController::TryCapture(float dt) {
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 moved = p - lastHeroWorldPosition;
    // The stored position moves only after a step over the threshold, so smaller steps add up
    // until they count.
    if (glm::length(moved) > kMovedDistance) {
        const glm::vec3 flat(moved.x, moved.y, 0.0f);
        // Depth is left out of the direction. A movement purely in z keeps the earlier direction,
        // which also avoids normalizing a zero vector.
        if (glm::length(flat) > 0.0f) lastMoveDirection = glm::normalize(flat);
        lastHeroWorldPosition = p;
    }
    // A movement of 0.05 in 0.02 seconds is a speed of 2.5; below the minimum, no copy is made.
    if (dt > kMinFrameTime && glm::length(moved) / dt < std::max(minSpeedForCapture, 0.0f)) return;
    // Until a first capture there is no position to compare with, so the distance test is skipped.
    if (lastCapturePositionValid && glm::distance(p, lastCaptureWorldPosition) < std::max(minDistanceBetweenCaptures, 0.0f))
        return;
    // Reached only when the speed and distance tests pass, so the timer stands still in frames
    // that fail either.
    captureTimer -= dt;
    if (captureTimer > 0.0f) return;
    Capture();
    captureTimer = std::max(captureIntervalSeconds, kMinInterval);
}

void GhostAfterimageController::Capture() {
    if (skinnedSources.empty()) return;
    const bool largestOnly =
        captureOnlyLargestRenderer && largestRendererIndex >= 0 && largestRendererIndex < static_cast<int>(skinnedSources.size());
    // One copy holds the largest part alone, placed as that part; or the whole body, placed as
    // the hero, each part a submesh with its own material.
    const engine::Transform* anchor = &GetTransform();
    parts.clear();
    sourceMaterials.clear();
    if (largestOnly) {
        const engine::MeshRenderer* source = skinnedSources[static_cast<std::size_t>(largestRendererIndex)].Get();
        // If the largest part is hidden or disabled, nothing is captured; no smaller part takes
        // its place.
        if (!source || !source->GetGameObject().ActiveInHierarchy() || !source->Enabled()) return;
        // No matrix is passed because the copy takes this part's own pose, so its vertices can
        // stay in their own space.
        AddPart(*source, nullptr);
        anchor = &source->GetTransform();
    } else {
        // Brings each part from its own space through world space into the hero's, since the
        // combined copy is placed at the hero's pose.
        const glm::mat4 toAnchor = anchor->WorldToLocalMatrix();
        for (const auto& ref : skinnedSources)
            if (const engine::MeshRenderer* source = ref.Get();
                source && source->GetGameObject().ActiveInHierarchy() && source->Enabled())
                AddPart(*source, &toAnchor);
    }
    // Parts without a mesh add nothing, so the lists can be empty here; no pooled instance has
    // been taken yet.
    if (parts.empty()) return;

    AfterimageInstance instance;
    if (!pooledInstances.empty()) {
        instance = std::move(pooledInstances.back());
        pooledInstances.pop_back();
    }
    // Covers both an empty pool and a pooled entry whose object has been destroyed.
    if (!instance.object) instance = MakeInstance();
    // Made once per instance and then refilled on each capture, so the mesh filter needs to be set
    // only here.
    if (!instance.bakedMesh) {
        instance.bakedMesh = engine::Mesh::Create();
        instance.bakedMesh->SetName("GhostAfterimage");
        instance.bakedMesh->MarkDynamic();
        instance.meshFilter->SetSharedMesh(instance.bakedMesh);
    }
    instance.bakedMesh->CombineMeshes(parts);

    engine::Transform& t = instance.object->GetTransform();
    glm::vec3 position = anchor->Position();
    // Shifts the copy against the movement: with direction (1, 0, 0) and an offset of 0.3 it sits
    // 0.3 lower in x. A negative offset counts as 0, and before any movement there is no shift.
    if (glm::length(lastMoveDirection) > kMinDirectionLength)
        position -= lastMoveDirection * std::max(behindOffsetDistance, 0.0f);
    t.SetPositionAndRotation(position, anchor->Rotation());
    // The copy has no parent, so the source's world scale can be set as its local scale.
    t.SetLocalScale(anchor->LossyScale() * initialScaleMultiplier);

    instance.MaterialInstances.clear();
    // Materials follow the order in which the parts were added, so each submesh meets its own. A
    // part without a material gets a "Standard" one.
    for (const engine::Material* material : sourceMaterials)
        instance.MaterialInstances.push_back(
            MakeTransparentCopy(material ? *material : engine::Material("Standard"), afterimageColor));
    instance.meshRenderer->SetSharedMaterials(instance.MaterialInstances);
    instance.meshRenderer->SetEnabled(true);
    instance.object->SetActive(true);
    instance.Remaining = afterimageLifetimeSeconds;
    // New copies go to the back, so index 0 is the oldest and is the one recycled when the limit
    // is passed.
    activeInstances.push_back(std::move(instance));
    while (static_cast<int>(activeInstances.size()) > std::max(maxAfterimageCount, kMinLiveCount)) Recycle(0);

    if (logCountsOnCapture)
        engine::Log::Info("[Afterimage] +1 | Active: " + std::to_string(activeInstances.size()) +
                          ", Pooled: " + std::to_string(pooledInstances.size()));
    // Stores the hero's position, not the shifted one of the copy, because TryCapture measures
    // from the hero.
    lastCaptureWorldPosition = GetTransform().Position();
    lastCapturePositionValid = true;
}

void GhostAfterimageController::AddPart(const engine::MeshRenderer& source, const glm::mat4* toAnchor) {
    const auto* filter = source.GetComponent<engine::MeshFilter>();
    const auto mesh = filter ? filter->SharedMesh() : nullptr;
    // Returns before either list is touched, which keeps parts and sourceMaterials the same length
    // with matching indices.
    if (!mesh) return;
    // The list holds bare mesh pointers, so it is meant for use within the same Capture, which
    // clears it at its start.
    parts.push_back({mesh.get(), toAnchor ? *toAnchor * source.GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f)});
    sourceMaterials.push_back(source.SharedMaterial().get());
}

std::shared_ptr<engine::Material> GhostAfterimageController::MakeTransparentCopy(const engine::Material& source,
                                                                                 const engine::Color& tint) {
    // Tint, blending and fading change this copy, so the hero's own material keeps its look.
    auto copy = std::make_shared<engine::Material>(source);
    // Ageing fades only these two colours. A material with neither is replaced by a sprite
    // material that keeps the main texture and has a colour to fade.
    if (!copy->HasProperty(kBaseColor) && !copy->HasProperty(kColor)) {
        auto fallback = engine::Material::Create("Sprites/Default");
        if (source.HasProperty("_MainTex")) fallback->SetTexture("_MainTex", source.GetTexture("_MainTex"));
        fallback->SetColor(kColor, fallback->GetColor(kColor) * glm::vec4(tint));
        fallback->SetRenderQueue(kTransparentQueue);
        return fallback;
    }
    // A material that has both colours gets the tint in each, since AgeAfterimages also fades
    // both.
    Tint(*copy, kBaseColor, tint);
    Tint(*copy, kColor, tint);
    copy->SetRenderQueue(kTransparentQueue);
    // Shared by the two shader cases below, which are tested separately and may both apply to one
    // material.
    const auto blend = [&] {
        SetIfPresent(*copy, "_SrcBlend", 5.0f);   // source alpha
        SetIfPresent(*copy, "_DstBlend", 10.0f);  // one minus source alpha
        // Depth writing is turned off so that a see-through copy does not hide what is drawn
        // behind it later.
        SetIfPresent(*copy, "_ZWrite", 0.0f);
        copy->DisableKeyword("_ALPHAPREMULTIPLY_ON");
        copy->DisableKeyword("_ALPHATEST_ON");
    };
    if (copy->ShaderName().find("Standard") != std::string::npos) {
        SetIfPresent(*copy, "_Mode", 3.0f);
        blend();
        copy->EnableKeyword("_ALPHABLEND_ON");
    }
    if (copy->ShaderName() == "Universal Render Pipeline/Lit" || copy->HasProperty("_Surface")) {
        SetIfPresent(*copy, "_Surface", 1.0f);
        copy->EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
        blend();
    }
    return copy;
}

void GhostAfterimageController::Recycle(std::size_t index) {
    if (index >= activeInstances.size()) return;
    // Moved out before the erase, which shifts the later entries and would otherwise lose this
    // one. The index test makes a bad index harmless.
    AfterimageInstance instance = std::move(activeInstances[index]);
    activeInstances.erase(activeInstances.begin() + static_cast<std::ptrdiff_t>(index));
    if (engine::MeshRenderer* renderer = instance.meshRenderer.Get()) renderer->SetEnabled(false);
    if (engine::GameObject* object = instance.object.Get()) object->SetActive(false);
    // The materials belong to one capture and are dropped, while the object and baked mesh stay
    // for the next.
    instance.MaterialInstances.clear();
    if (!instance.object) return;  // destroyed with the scene
    pooledInstances.push_back(std::move(instance));
}

void GhostAfterimageController::ClearAllAfterimages() {
    while (!activeInstances.empty()) Recycle(activeInstances.size() - 1);
}

// isActive is left as it is, so capturing resumes when the component is enabled again.
void GhostAfterimageController::OnDisable() { ClearAllAfterimages(); }

void GhostAfterimageController::OnDestroy() {
    // Pooled copies are inactive but still exist in the scene, so both lists are destroyed;
    // entries whose object is already gone are skipped.
    for (auto* list : {&activeInstances, &pooledInstances}) {
        for (AfterimageInstance& instance : *list)
            if (engine::GameObject* object = instance.object.Get()) engine::Destroy(object);
        list->clear();
    }
}

void GhostAfterimageController::Register(engine::TypeRegistry& registry) {
    registry.Register<GhostAfterimageController>("Tarrowin::Characters::GhostAfterimageController")
        .Field("captureIntervalSeconds", &GhostAfterimageController::captureIntervalSeconds)
        .Field("afterimageLifetimeSeconds", &GhostAfterimageController::afterimageLifetimeSeconds)
        .Field("afterimageColor", &GhostAfterimageController::afterimageColor)
        .Field("initialScaleMultiplier", &GhostAfterimageController::initialScaleMultiplier)
        .Field("behindOffsetDistance", &GhostAfterimageController::behindOffsetDistance)
        .Field("minSpeedForCapture", &GhostAfterimageController::minSpeedForCapture)
        .Field("minDistanceBetweenCaptures", &GhostAfterimageController::minDistanceBetweenCaptures)
        .Field("maxAfterimageCount", &GhostAfterimageController::maxAfterimageCount)
        .Field("captureOnlyLargestRenderer", &GhostAfterimageController::captureOnlyLargestRenderer)
        .Field("poolPrewarmCount", &GhostAfterimageController::poolPrewarmCount)
        .Field("logCountsOnCapture", &GhostAfterimageController::logCountsOnCapture);
}

}  // namespace Tarrowin::Characters

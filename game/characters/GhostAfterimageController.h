#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class MeshFilter;
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters {

class Hero;

// Fading, tinted copies of the hero's pose left behind it while the speed skill runs. Each copy
// is the hero's body baked into a mesh of its own at the moment of capture; copies and their
// meshes are pooled and reused.
class GhostAfterimageController : public engine::Component {
public:
    struct AfterimageInstance {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::MeshFilter> meshFilter;
        engine::Ref<engine::MeshRenderer> meshRenderer;
        std::shared_ptr<engine::Mesh> bakedMesh;
        std::vector<std::shared_ptr<engine::Material>> MaterialInstances;
        float Remaining = 0.0f;
        // Which of the two colours each copy has, as of the copy's property-set stamp.
        struct Fades {
            std::uint64_t stamp = 0;
            bool baseColor = false;
            bool color = false;
        };
        std::vector<Fades> fades;
    };

    void SetActive(bool active);
    bool IsActive() const { return isActive; }
    void ClearAllAfterimages();
    int ActiveAfterimageCount() const { return static_cast<int>(activeInstances.size()); }
    int PooledAfterimageCount() const { return static_cast<int>(pooledInstances.size()); }
    const std::vector<AfterimageInstance>& ActiveInstances() const { return activeInstances; }
    int LargestRendererIndex() const { return largestRendererIndex; }

    // A see-through copy of `source` tinted by `tint`, as the copies are drawn.
    static std::shared_ptr<engine::Material> MakeTransparentCopy(const engine::Material& source, const engine::Color& tint);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AfterimageInstance MakeInstance();
    void AgeAfterimages(float dt);
    void TryCapture(float dt);
    void Capture();
    // One part of the copy, placed relative to the anchor (`toAnchor`) or, without one, as it is.
    void AddPart(const engine::MeshRenderer& source, const glm::mat4* toAnchor);
    void Recycle(std::size_t index);
    int FindLargestRenderer() const;

    float captureIntervalSeconds = 0.06f;
    float afterimageLifetimeSeconds = 0.35f;
    engine::Color afterimageColor{1.0f, 1.0f, 1.0f, 0.6f};
    float initialScaleMultiplier = 0.8f;
    float behindOffsetDistance = 0.25f;
    float minSpeedForCapture = 0.5f;
    float minDistanceBetweenCaptures = 0.15f;
    int maxAfterimageCount = 36;
    // Our hero is many small mesh parts: off, the whole figure is baked into each copy.
    bool captureOnlyLargestRenderer = true;
    int poolPrewarmCount = 12;
    std::vector<engine::Ref<engine::MeshRenderer>> skinnedSources;
    float captureTimer = 0.0f;
    bool isActive = false;
    engine::Ref<Hero> hero;
    glm::vec3 lastHeroWorldPosition{0.0f};
    glm::vec3 lastMoveDirection{1.0f, 0.0f, 0.0f};
    int largestRendererIndex = -1;
    glm::vec3 lastCaptureWorldPosition{0.0f};
    bool lastCapturePositionValid = false;
    std::vector<AfterimageInstance> activeInstances;
    std::vector<AfterimageInstance> pooledInstances;
    bool logCountsOnCapture = false;
    // Reused by every capture.
    std::vector<engine::CombineInstance> parts;
    std::vector<const engine::Material*> sourceMaterials;
};

}  // namespace Tarrowin::Characters

#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

// The warning over the hero's head when an enemy begins an attack: shown for 0.3 s, its parts
// wobbling, always facing the camera.
class SpiderSense : public Framework::MonoSingleton<SpiderSense> {
public:
    static constexpr float SHOW_SECONDS = 0.3f;

    void Show();
    void SetSpiderSenseActive(bool active);
    bool IsSwinging() const { return isSwinging; }

    bool isSpiderSenseEnabled = true;

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Task HideAfterDelay();
    void StopSwing();

    engine::Ref<engine::Camera> cachedMainCamera;
    bool isSwinging = false;
    float swingTime = 0.0f;
    std::vector<glm::quat> originalRotations;
};

}  // namespace Tarrowin::Weapons

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RawImage;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// Puts the preview figure on the screen: its camera draws into a texture of its own, which the
// display image shows. The figure sits on a layer only that camera draws.
class HeroPreviewCamera : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::RawImage> display;
    int textureWidth = 540;
    int textureHeight = 410;
};

}  // namespace Tarrowin::Panels

/*
 * Creates one render target in Awake and gives it to both the camera and the image, so what the
 * camera draws appears in the UI.
 */
#include "screens/HeroPreviewCamera.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Tarrowin::Panels {

void HeroPreviewCamera::Awake() {
    engine::Camera* camera = previewCamera.Get();
    engine::RawImage* image = display.Get();
    // Both ends are needed; with either one unset no texture is created.
    if (!camera || !image) {
        engine::Log::Error("[HeroPreviewCamera] previewCamera 或 display 未设置");
        return;
    }
    // A size of zero or below is raised to 1, so a width of 0 gives a one pixel wide target.
    auto target = engine::Texture::CreateRenderTarget(std::max(textureWidth, 1), std::max(textureHeight, 1));
    camera->SetTargetTexture(target);
    // The last use of the local pointer, so it is moved; the camera was given it first.
    image->SetTexture(std::move(target));
}

void HeroPreviewCamera::Register(engine::TypeRegistry& registry) {
    registry.Register<HeroPreviewCamera>("Tarrowin::Panels::HeroPreviewCamera")
        .Field("previewCamera", &HeroPreviewCamera::previewCamera)
        .Field("display", &HeroPreviewCamera::display)
        .Field("textureWidth", &HeroPreviewCamera::textureWidth)
        .Field("textureHeight", &HeroPreviewCamera::textureHeight);
}

}  // namespace Tarrowin::Panels

/*
 * Asks for 60 frames a second and holds the screen in portrait: it sets that orientation outright,
 * then leaves portrait as the one direction that autorotation may choose.
 */
#include "foundation/OrientationLock.h"

#include "engine/app/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace Tarrowin::Managers {

void OrientationLock::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Screen::SetAutorotateToPortrait(true);
    engine::Screen::SetAutorotateToPortraitUpsideDown(false);
    engine::Screen::SetAutorotateToLandscapeLeft(false);
    engine::Screen::SetAutorotateToLandscapeRight(false);
}

void OrientationLock::Register(engine::TypeRegistry& registry) {
    registry.Register<OrientationLock>("Tarrowin::Managers::OrientationLock");
}

}  // namespace Tarrowin::Managers

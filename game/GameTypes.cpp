#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/CanvasLayer.h"
#include "foundation/CoinManager.h"
#include "foundation/UIPanel.h"
#include "foundation/UIPanelFaderService.h"
#include "foundation/UIPanelManager.h"
#include "foundation/UIShowManager.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"

namespace Tarrowin {
void RegisterGameTypes(engine::TypeRegistry& registry) {
    Korvo::RegisterSdkTypes(registry);
    ::Framework::RegisterCanvasLayer(registry);
    ::Framework::UIPanel::Register(registry);
    ::Framework::UIPanelFaderService::Register(registry);
    ::Framework::UIPanelManager::Register(registry);
    UIShowManager::Register(registry);
    CoinManager::Register(registry);
    Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
}
}  // namespace Tarrowin

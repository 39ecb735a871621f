#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelOrderConfig.h"
#include "flow/PlayerControlAggregator.h"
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
    Managers::LevelOrderConfig::Register(registry);
    Managers::Level::Register(registry);
    Managers::DynamicObjects::Register(registry);
    Managers::PlayerControlAggregator::Register(registry);
    Managers::LevelManager::Register(registry);
    Managers::GameStateManager::Register(registry);
}
}  // namespace Tarrowin

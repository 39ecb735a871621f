/*
 * Looks up a component class by its registered name and attaches it on waking, so nothing here
 * depends on that class's header.
 */
#include "sdk/WXTouchInputAdapter.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/AppConfig.h"

namespace Korvo {

void WXTouchInputAdapter::Awake() {
    const AppChannel channel = AppConfig::CHANNEL();
    if (channel != AppChannel::WeChat && channel != AppChannel::WeChat_ASC && channel != AppChannel::WeChat_VentoSDK) return;
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(kOverrideClass);
    // An unregistered name, a non-component type and a failed add all end in the failure log.
    if (type && type->isComponent && GetGameObject().AddComponentByName(type->name)) {
        engine::Log::Info("#korvo sdk 创建：WXTouchInputOverride 成功");
    } else {
        engine::Log::Info("#korvo sdk 创建：WXTouchInputOverride 失败");
    }
}

}  // namespace Korvo

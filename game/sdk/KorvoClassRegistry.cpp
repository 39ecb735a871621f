/*
 * Keeps the registered classes as separately allocated ClassInfo objects in one process-wide
 * registry and finds them by exact, case-sensitive full name.
 */
#include "sdk/KorvoClassRegistry.h"

#include <algorithm>

namespace Korvo {

KorvoClassRegistry& KorvoClassRegistry::Instance() {
    static KorvoClassRegistry registry;
    return registry;
}

void KorvoClassRegistry::Register(std::string fullName, Factory factory) {
    const auto dot = fullName.rfind('.');
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    for (auto& info : classes)
        if (info->fullName == fullName) {
            // Registering a name again swaps only the factory, so pointers handed out by Find stay
            // valid.
            info->create = std::move(factory);
            return;
        }
    classes.push_back(std::make_unique<ClassInfo>(ClassInfo{std::move(fullName), std::move(name), std::move(factory)}));
}

// Destroys the ClassInfo, so pointers to it from Find must no longer be used.
void KorvoClassRegistry::Unregister(std::string_view fullName) {
    std::erase_if(classes, [&](const auto& info) { return info->fullName == fullName; });
}

const KorvoClassRegistry::ClassInfo* KorvoClassRegistry::Find(std::string_view fullName) const {
    for (const auto& info : classes)
        if (info->fullName == fullName) return info.get();
    return nullptr;
}

}  // namespace Korvo

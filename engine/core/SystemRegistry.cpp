/*
 * Holds the process-wide pointer to the current registry, which the static calls go through and
 * the destructor clears if it is current.
 */
#include "engine/core/SystemRegistry.h"

namespace engine {
namespace {
SystemRegistry* current = nullptr;
}

SystemRegistry::~SystemRegistry() {
    if (current == this) current = nullptr;
}

SystemRegistry* SystemRegistry::Current() { return current; }
void SystemRegistry::MakeCurrent() { current = this; }

void SystemRegistry::RequestQuit() {
    if (current) current->quitRequested = true;
}

}  // namespace engine

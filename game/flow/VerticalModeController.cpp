/*
 * Hands the game over between the normal levels and the climb, with m_IsInVerticalMode guarding
 * the public calls. Entering and restarting run as tasks that spread teardown and start over two
 * frames, while exiting finishes within the call.
 */
#include "flow/VerticalModeController.h"

#include "engine/reflect/TypeRegistry.h"
#include "flow/LevelManager.h"
#include "flow/VerticalLevelManager.h"
#include "screens/HomePanel.h"

namespace Tarrowin::Managers {

void VerticalModeController::EnterVerticalMode() {
    if (m_IsInVerticalMode) return;
    // Set before the task starts, so a second call during the waiting frame returns early and
    // cannot launch a second sequence.
    m_IsInVerticalMode = true;
    StartTask(EnterSequence());
}

engine::Task VerticalModeController::EnterSequence() {
    if (auto* levels = LevelManager::TryGet()) levels->UnloadCurrentLevel();
    co_await engine::NextFrame{};
    if (auto* climb = VerticalLevelManager::TryGet()) climb->StartVerticalMode();
}

void VerticalModeController::ExitVerticalMode() {
    if (!m_IsInVerticalMode) return;
    if (auto* climb = VerticalLevelManager::TryGet()) climb->StopVerticalMode();
    if (auto* levels = LevelManager::TryGet()) levels->LoadCurrentLevel();
    if (auto* home = Panels::HomePanel::TryGet()) home->ResetHomePanel();
    m_IsInVerticalMode = false;
}

void VerticalModeController::RestartVerticalMode() {
    if (!m_IsInVerticalMode) return;
    StartTask(RestartSequence());
}

engine::Task VerticalModeController::RestartSequence() {
    if (auto* climb = VerticalLevelManager::TryGet()) climb->StopVerticalMode();
    co_await engine::NextFrame{};
    // Looked up again after the wait, because the manager found before it may be gone a frame
    // later.
    if (auto* climb = VerticalLevelManager::TryGet()) climb->StartVerticalMode();
}

void VerticalModeController::Register(engine::TypeRegistry& registry) {
    registry.Register<VerticalModeController>("Tarrowin::Managers::VerticalModeController");
}

}  // namespace Tarrowin::Managers

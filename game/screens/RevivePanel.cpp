/*
 * Offers one revive per showing and ends it with a revive or a skip. Opening resets the outcome
 * state, the end of the opening starts the countdown, and Update drives it until the time runs out
 * or a button is pressed. The skip button and the timeout share one path, while the revive button
 * waits for a video callback. The outcome flag and the showing serial keep these routes from both
 * taking effect, and GameStateManager hears the result through the callback given to Close.
 */
#include "screens/RevivePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameStateManager.h"
#include "flow/VerticalLevelManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelFaderService.h"
#include "screens/EndPanelSupport.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {
int ClimbHeight() {
    const auto* climb = Managers::VerticalLevelManager::TryGet();
    return climb ? climb->CurrentHeight() : 0;
}
// Rounds up, so 4.2 seconds shows 5 and 0.1 still shows 1; 0 appears only once the time is used
// up. Negative time is clamped to 0.
int Shown(float seconds) { return static_cast<int>(std::ceil(std::max(0.0f, seconds))); }
}  // namespace

void RevivePanel::OnPanelAwake() {
    UIPanel::OnPanelAwake();
    if (auto* button = m_ReviveButton.Get()) button->onClick.AddListener(this, &RevivePanel::OnReviveClicked);
    if (auto* button = m_SkipButton.Get()) button->onClick.AddListener(this, &RevivePanel::OnSkipClicked);
}

void RevivePanel::OnPanelOpen() {
    UIPanel::OnPanelOpen();
    // A new serial makes callbacks from an earlier showing stale: an answer that carries 3 is
    // ignored once the panel has reopened as 4.
    ++showingSerial;
    outcomeDecided = false;
    reviveRequestPending = false;
    // Read before any pulse of this showing starts. StopCountdown puts this scale back on close,
    // so the next opening doesn't take a half-grown text as its resting size.
    if (auto* text = m_CountdownText.Get()) m_OriginalScale = text->GetTransform().LocalScale();
    if (auto* button = m_SkipButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance())
            fader->InitializeButtonForDelayedShow(&button->GetGameObject());
}

void RevivePanel::OnPanelOpenComplete() {
    UIPanel::OnPanelOpenComplete();
    // The countdown waits for the opening to complete, so the player doesn't lose time to it.
    StartCountdown();
    engine::Button* button = m_SkipButton.Get();
    if (!button) return;
    if (auto* fader = ::Framework::UIPanelFaderService::Instance())
        fader->ShowButtonAfterDelay(&button->GetGameObject(), skipButtonDelay, skipButtonFadeDuration);
    else
        MakeButtonUsable(*button);
}

// Stops the timer and pulse as closing begins, whichever way the close was started. After Skip
// this is a harmless second stop.
void RevivePanel::OnPanelClose() {
    UIPanel::OnPanelClose();
    StopCountdown();
}

void RevivePanel::OnPanelCloseComplete() {
    UIPanel::OnPanelCloseComplete();
    if (auto* button = m_SkipButton.Get())
        if (auto* fader = ::Framework::UIPanelFaderService::Instance()) fader->ResetButtonState(&button->GetGameObject());
}

void RevivePanel::StartCountdown() {
    m_IsCountingDown = true;
    m_CurrentCountdown = m_CountdownDuration;
    // Recording the first number here keeps Update from pulsing it again: 5.0 and 4.98 both show
    // 5.
    ShowNumber(Shown(m_CurrentCountdown));
}

void RevivePanel::Update() {
    if (!IsOpen() || !m_IsCountingDown) return;
    m_CurrentCountdown -= engine::Time::UnscaledDeltaTime();
    const int number = Shown(m_CurrentCountdown);
    // Text and pulse change only when the whole number does, for example when 4.01 drops to 3.99
    // and 5 becomes 4. A long frame may jump over numbers.
    if (number != m_LastDisplayedCountdown) ShowNumber(number);
    if (m_CurrentCountdown <= 0.0f) Skip();
}

void RevivePanel::ShowNumber(int number) {
    m_LastDisplayedCountdown = number;
    if (auto* text = m_CountdownText.Get()) text->SetText(std::to_string(number));
    StartPulse();
}

void RevivePanel::StopCountdown() {
    m_IsCountingDown = false;
    StopTask(m_PulseCoroutine);
    // A pulse can be stopped halfway, so the resting scale is restored by hand.
    if (auto* text = m_CountdownText.Get()) text->GetTransform().SetLocalScale(m_OriginalScale);
}

void RevivePanel::StartPulse() {
    if (!GetGameObject().ActiveInHierarchy() || !m_CountdownText) return;
    // Two pulses would write the same scale in turn, so the old one ends before the next begins.
    StopTask(m_PulseCoroutine);
    m_PulseCoroutine = StartTask(Pulse());
}

// Grows the text for half the duration and shrinks it for the other half. With 0.5 seconds and a
// peak of 1.3, a resting scale of 1 reaches 1.15 after 0.125 seconds, 1.3 after 0.25 and 1 again
// after 0.5. The text is fetched anew after each wait because it may have gone in the meantime.
engine::Task RevivePanel::Pulse() {
    const float half = m_PulseDuration / 2.0f;
    const glm::vec3 from = m_OriginalScale;
    const glm::vec3 peak = m_OriginalScale * m_PulseMaxScale;
    for (int phase = 0; phase < 2; ++phase) {
        float elapsed = 0.0f;
        while (elapsed < half) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::UnscaledDeltaTime();
            const float k = half > 0.0f ? std::min(elapsed / half, 1.0f) : 1.0f;
            const glm::vec3 scale = phase == 0 ? from + (peak - from) * k : peak + (from - peak) * k;
            if (auto* text = m_CountdownText.Get()) text->GetTransform().SetLocalScale(scale);
        }
    }
    if (auto* text = m_CountdownText.Get()) text->GetTransform().SetLocalScale(from);
}

void RevivePanel::OnSkipClicked() { Skip(); }

void RevivePanel::Skip() {
    if (outcomeDecided) return;
    // Set before closing, so a second click or a video answer arriving during the close finds the
    // outcome taken.
    outcomeDecided = true;
    StopCountdown();
    engine::Log::Info("[RevivePanel] 跳过复活");
    Close([] {
        if (auto* state = Managers::GameStateManager::TryGet()) state->OnVerticalModeReviveSkipped();
    });
}

void RevivePanel::OnReviveClicked() {
    if (outcomeDecided || reviveRequestPending) return;
    // Time spent watching must not run into the automatic skip. The failure paths don't restart
    // the countdown, so a button then decides.
    StopCountdown();
    // Set before the request: if the answer came during the call itself, setting it afterwards
    // would leave the flag stuck and block further attempts.
    reviveRequestPending = true;
    engine::Ref<RevivePanel> self(this);
    const std::uint64_t serial = showingSerial;
    const bool requested = MySDKManager::ShowVideo(
        "game_revive",
        [self, serial] {
            RevivePanel* panel = self.Get();
            if (!panel || panel->showingSerial != serial || panel->outcomeDecided) return;
            panel->reviveRequestPending = false;
            panel->outcomeDecided = true;
            engine::Log::Info("[RevivePanel] 广告观看成功，执行复活");
            engine::Log::Info("[RevivePanel] 复活成功");
            auto* state = Managers::GameStateManager::TryGet();
            MySDKManager::Track("Game", Korvo::KVItems{{"game_action", std::string("revive")},
                                                       {"game_high", ClimbHeight()},
                                                       {"game_number", state ? state->TotalPlayCount() : 0},
                                                       {"game_mode", std::string("special")}});
            panel->Close([] {
                if (auto* machine = Managers::GameStateManager::TryGet()) machine->OnVerticalModeReviveSuccess();
            });
        },
        [self, serial] {
            RevivePanel* panel = self.Get();
            // No outcome check is needed here, since a failure only frees the revive button for
            // another try.
            if (!panel || panel->showingSerial != serial) return;
            panel->reviveRequestPending = false;
            engine::Log::Warning("[RevivePanel] 广告播放失败");
        });
    // No video was ready: nothing will answer, so the offer stays open for another attempt.
    if (!requested) {
        reviveRequestPending = false;
        engine::Log::Warning("[RevivePanel] 广告播放失败");
    }
}

void RevivePanel::Register(engine::TypeRegistry& registry) {
    registry.Register<RevivePanel>("Tarrowin::Panels::RevivePanel")
        .Base<::Framework::UIPanel>()
        .Field("m_ReviveButton", &RevivePanel::m_ReviveButton)
        .Field("m_SkipButton", &RevivePanel::m_SkipButton)
        .Field("m_CountdownText", &RevivePanel::m_CountdownText)
        .Field("m_CountdownDuration", &RevivePanel::m_CountdownDuration)
        .Field("m_PulseDuration", &RevivePanel::m_PulseDuration)
        .Field("m_PulseMaxScale", &RevivePanel::m_PulseMaxScale)
        .Field("skipButtonDelay", &RevivePanel::skipButtonDelay)
        .Field("skipButtonFadeDuration", &RevivePanel::skipButtonFadeDuration);
}

}  // namespace Tarrowin::Panels

/*
 * Moves a marker to and fro over a bar and pays the base amount times the multiplier of the zone
 * beneath it. Start measures the run, StartRewardGame resets a round, and a per-frame task calls
 * Step, which moves the marker and then refreshes the multiplier and the award text. Confirming
 * asks for a video, and its success freezes the round and raises the reward event followed by the
 * close event. The position on the run is the source of the multiplier, so measuring has to come
 * before sliding.
 */
#include "screens/RewardSliderSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MySDKManager.h"

namespace Tarrowin::Panels {

void RewardSliderSystem::Start() {
    if (!rewardBar || !slider) {
        engine::Log::Error("[RewardSliderSystem] 奖励条或滑块未设置！");
        return;
    }
    rewardBarWidth = rewardBar->GetRect().width;
    sliderWidth = slider->GetRect().width;
    // Limits for the marker's centre that keep its edges inside the bar, assuming centred
    // anchoring. A bar of 400 and a marker of 40 give -180 to 180.
    minX = sliderWidth / 2.0f - rewardBarWidth / 2.0f;
    maxX = rewardBarWidth / 2.0f - sliderWidth / 2.0f;
    ResetSlider();
    if (auto* button = confirmSliderButton.Get()) {
        button->onClick.RemoveListener(this, &RewardSliderSystem::OnConfirmClicked);
        button->onClick.AddListener(this, &RewardSliderSystem::OnConfirmClicked);
    }
}

void RewardSliderSystem::OnDestroy() {
    StopSliding();
    if (auto* button = confirmSliderButton.Get()) button->onClick.RemoveListener(this, &RewardSliderSystem::OnConfirmClicked);
}

void RewardSliderSystem::StartRewardGame(int baseAmount) {
    // Ends the previous round's task first; otherwise StartSliding would see the flag still set
    // and return.
    StopSliding();
    baseRewardAmount = baseAmount;
    hasConfirmedReward = false;
    ResetSlider();
    if (auto* button = confirmSliderButton.Get()) button->SetInteractable(true);
    if (autoStart) StartSliding();
    // Needed even without autoStart, when no Step would write the new base amount.
    UpdateAwardText();
}

void RewardSliderSystem::StartSliding() {
    if (isSliding) return;
    isSliding = true;
    StartTask(SlideTask());
}

void RewardSliderSystem::StopSliding() {
    // The flag is cleared as well as the tasks, because StartSliding refuses to run while it is
    // set.
    isSliding = false;
    StopAllTasks();
}

engine::Task RewardSliderSystem::SlideTask() {
    while (isSliding) {
        co_await engine::NextFrame{};
        // Sliding may have been stopped during the wait, and the marker must not move after that.
        if (!isSliding) co_return;
        Step(engine::Time::UnscaledDeltaTime());
    }
}

float RewardSliderSystem::RunFraction() const {
    // An unmeasured or zero-length run counts as its left end, which also avoids dividing by zero.
    if (!slider || maxX <= minX) return 0.0f;
    return (slider->AnchoredPosition().x - minX) / (maxX - minX);
}

void RewardSliderSystem::Step(float unscaledDelta) {
    if (!slider) return;
    glm::vec2 position = slider->AnchoredPosition();
    float factor = 1.0f;
    if (accelerateTowardsCenter) {
        const float t = RunFraction();
        // The sine is 0 at both ends and 1 in the middle, so speed blends from the edge to the
        // centre factor. With 0.4, 1.6 and a base speed of 160, the marker moves at 64 units a
        // second at the ends and 256 in the middle. An edge factor of 0 would leave it standing at
        // the start.
        factor = edgeSpeedMultiplier +
                 std::clamp(std::sin(t * std::numbers::pi_v<float>), 0.0f, 1.0f) * (centerSpeedMultiplier - edgeSpeedMultiplier);
    }
    const float step = factor * sliderSpeed * unscaledDelta;
    if (movingRight) {
        position.x += step;
        if (position.x >= maxX) {
            // Overshoot is dropped and not reflected, so a long frame ends exactly on the limit
            // and the marker turns there.
            position.x = maxX;
            movingRight = false;
        }
    } else {
        position.x -= step;
        if (position.x <= minX) {
            position.x = minX;
            movingRight = true;
        }
    }
    slider->SetAnchoredPosition(position);
    UpdateMultiplier();
    UpdateAwardText();
}

void RewardSliderSystem::ResetSlider() {
    if (slider) slider->SetAnchoredPosition({minX, slider->AnchoredPosition().y});
    movingRight = true;
    UpdateMultiplier();
}

float RewardSliderSystem::MultiplierAt(float t) const {
    if (multiplierZones.empty()) return 1.0f;
    float sum = 0.0f;
    const std::size_t zones = std::min(multiplierZones.size(), zoneWidthPercentages.size());
    for (std::size_t i = 0; i < zones; ++i) {
        sum += zoneWidthPercentages[i];
        if (sum >= t) return multiplierZones[i];
    }
    return multiplierZones.back();
}

void RewardSliderSystem::UpdateMultiplier() { currentMultiplier = MultiplierAt(RunFraction()); }

int RewardSliderSystem::RoundReward(float multiplier, int baseAmount) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(multiplier * static_cast<float>(baseAmount)));
}

void RewardSliderSystem::UpdateAwardText() {
    if (auto* text = awardCoinText.Get()) text->SetText(std::to_string(RoundReward(currentMultiplier, baseRewardAmount)));
}

void RewardSliderSystem::OnConfirmClicked() {
    if (!isSliding || hasConfirmedReward) {
        engine::Log::Warning("[RewardSliderSystem] 无法确认奖励 - 滑块未滑动或已确认");
        return;
    }
    // The marker keeps running while the video plays; the zone at the answer counts.
    engine::Ref<RewardSliderSystem> self(this);
    MySDKManager::ShowVideo(
        "double_coins",
        [self] {
            // A failed video does nothing, so the marker runs on and the player can press again.
            if (RewardSliderSystem* s = self.Get()) s->ConfirmReward();
        },
        [] {});
}

void RewardSliderSystem::ConfirmReward() {
    // A second answer for the same showing must not pay twice.
    if (hasConfirmedReward) return;
    isSliding = false;
    hasConfirmedReward = true;
    StopAllTasks();
    if (auto* button = confirmSliderButton.Get()) button->SetInteractable(false);
    // Worked out before the events are raised, so a listener that starts a new round can't alter
    // the amount being paid.
    const int reward = RoundReward(currentMultiplier, baseRewardAmount);
    OnRewardConfirmed(reward);
    OnPanelShouldClose();
}

void RewardSliderSystem::Register(engine::TypeRegistry& registry) {
    registry.Register<RewardSliderSystem>("Tarrowin::Panels::RewardSliderSystem")
        .Field("rewardBar", &RewardSliderSystem::rewardBar)
        .Field("slider", &RewardSliderSystem::slider)
        .Field("awardCoinText", &RewardSliderSystem::awardCoinText)
        .Field("confirmSliderButton", &RewardSliderSystem::confirmSliderButton)
        .Field("multiplierZones", &RewardSliderSystem::multiplierZones)
        .Field("zoneWidthPercentages", &RewardSliderSystem::zoneWidthPercentages)
        .Field("sliderSpeed", &RewardSliderSystem::sliderSpeed)
        .Field("autoStart", &RewardSliderSystem::autoStart)
        .Field("accelerateTowardsCenter", &RewardSliderSystem::accelerateTowardsCenter)
        .Field("edgeSpeedMultiplier", &RewardSliderSystem::edgeSpeedMultiplier)
        .Field("centerSpeedMultiplier", &RewardSliderSystem::centerSpeedMultiplier);
}

}  // namespace Tarrowin::Panels

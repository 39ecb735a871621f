#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// A marker running back and forth over a bar of multiplier zones; the player stops it by
// watching a rewarded video and gets the base reward times the zone under the marker.
class RewardSliderSystem : public engine::Component {
public:
    engine::Event<int> OnRewardConfirmed;  // the final reward
    engine::Event<> OnPanelShouldClose;

    void StartRewardGame(int baseAmount);
    void StartSliding();
    void StopSliding();

    bool IsSliding() const { return isSliding; }
    bool HasConfirmedReward() const { return hasConfirmedReward; }
    float CurrentMultiplier() const { return currentMultiplier; }
    float MinX() const { return minX; }
    float MaxX() const { return maxX; }
    // The multiplier of the zone at t (0..1 along the run).
    float MultiplierAt(float t) const;
    // The reward shown and given: halves round to the even neighbour.
    static int RoundReward(float multiplier, int baseAmount);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task SlideTask();
    void Step(float unscaledDelta);
    void ResetSlider();
    void UpdateMultiplier();
    void UpdateAwardText();
    void OnConfirmClicked();
    void ConfirmReward();
    float RunFraction() const;

    engine::Ref<engine::RectTransform> rewardBar;
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::Text> awardCoinText;
    engine::Ref<engine::Button> confirmSliderButton;
    std::vector<float> multiplierZones{1.0f, 2.0f, 3.0f, 5.0f};
    std::vector<float> zoneWidthPercentages{0.4f, 0.3f, 0.2f, 0.1f};
    float sliderSpeed = 160.0f;
    bool autoStart = true;
    bool accelerateTowardsCenter = true;
    float edgeSpeedMultiplier = 0.4f;
    float centerSpeedMultiplier = 1.6f;

    bool isSliding = false;
    bool hasConfirmedReward = false;
    bool movingRight = true;
    float rewardBarWidth = 0.0f;
    float sliderWidth = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    int baseRewardAmount = 0;
    float currentMultiplier = 1.0f;
};

}  // namespace Tarrowin::Panels

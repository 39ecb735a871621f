/*
 * Checks the progress bar towards the next skin rewards, on a small tree built in the test and not
 * on the real template. SetUp() gives the panel five reward levels; RefreshDisplay() takes the
 * level just won and starts the bar's run. The tests step time and read the slider's value or the
 * scale of the second stage's icon.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/LoopSkinRewardPanel.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Panels::LoopSkinRewardPanel;

namespace {

// Holds the panel with just a slider and the second stage's icon connected, so these two are what
// the tests can observe.
class LoopSkinRewardPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The panel's fields name the child objects, so "Fill" and "Icon2" must match in both
        // places.
        engine::GameObject* root = testsupport::BuildTree(scene(), R"({ "name": "Bar", "components": [
            { "type": "engine::RectTransform" },
            { "type": "Tarrowin::Panels::LoopSkinRewardPanel", "m_FillSlider": "Fill", "m_Stage2Icon": "Icon2" }],
            "children": [
              { "name": "Fill", "components": [{ "type": "engine::RectTransform" }, { "type": "engine::Slider" }] },
              { "name": "Icon2", "components": [{ "type": "engine::RectTransform" }, { "type": "engine::Image" }] }] })");
        panel = root->GetComponent<LoopSkinRewardPanel>();
        slider = Find("Fill").GetComponent<engine::Slider>();
        // Five levels do not fill two groups of three: the first is 4, 9, 14 and the second 19, 24
        // with -1 for the empty place.
        panel->SetSkinRewardLevels({4, 9, 14, 19, 24});
    }
    float Icon2Scale() { return Find("Icon2").GetTransform().LocalScale().x; }

    LoopSkinRewardPanel* panel = nullptr;
    engine::Slider* slider = nullptr;
};

TEST_F(LoopSkinRewardPanelTest, TheBarRunsFromTheLevelBeforeToTheWonOneWithinItsGroupOfThree) {
    struct Case { int won; std::array<int, 3> stages; float start, end; };
    const float third = 1.0f / 3.0f;
    // Levels count from 0 and each stage takes a third of the bar. Winning 9 starts at level 8,
    // which is (8 - 4) / (9 - 4) = 4/5 into the second third, or 0.6, and ends at 2/3. Winning 0
    // ends at 1/5 of the first third, because levels 0 to 4 make five steps.
    const Case cases[] = {
        {9, {4, 9, 14}, third + 4.0f / 5.0f * third, 2 * third},
        {14, {4, 9, 14}, 2 * third + 4.0f / 5.0f * third, 1.0f},
        {15, {19, 24, -1}, 0.0f, 1.0f / 5.0f * third},  // the previous group's last level was won: a fresh bar
        {0, {4, 9, 14}, 0.0f, 1.0f / 5.0f * third},
        {30, {19, 24, -1}, 1.0f, 1.0f},  // past the last group stays full
    };
    for (const Case& c : cases) {
        panel->RefreshDisplay(c.won);
        EXPECT_EQ(panel->CurrentStageIndices(), c.stages) << c.won;
        EXPECT_NEAR(slider->Value(), c.start, 1e-6f) << c.won;
        // Longer than the bar's run of about one second, so the end value is read at rest.
        Seconds(1.1);
        EXPECT_NEAR(slider->Value(), c.end, 1e-6f) << c.won;
    }
}

TEST_F(LoopSkinRewardPanelTest, AStageReachedDuringTheBarPopsOnceAndComesBackToRest) {
    panel->RefreshDisplay(9);  // reaches stage 2 at the very end
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Icon2Scale(), 1.0f);
    Seconds(0.5 + 0.15);
    EXPECT_GT(Icon2Scale(), 1.1f) << "popping";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Icon2Scale(), 1.0f);

    // This run goes from level 11 to 12, inside the last third, so it never crosses the second
    // stage at 9.
    panel->RefreshDisplay(12);  // stage 2 was reached before: no pop
    Seconds(1.2);
    EXPECT_FLOAT_EQ(Icon2Scale(), 1.0f);
}

}  // namespace

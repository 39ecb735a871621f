#include "sdk/SdkToast.h"
#include "sdk/ToastGUI.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::ToastGUI;

namespace {
// Ten pixels a character at size 10, scaled with the font size; height the size itself.
glm::vec2 FixedMeasure(const std::string& text, int size) {
    return {static_cast<float>(text.size()) * static_cast<float>(size), static_cast<float>(size)};
}
}  // namespace

TEST(ToastGUI, LayoutPicksTheLargestSizeUnderTheWidthLimitAndCentres) {
    struct Case { float width, height; std::string text; int size; float bgWidth; };
    const Case cases[] = {
        {1080, 1920, "hi", 118, 864},                  // 236 < 691.2
        {1080, 1920, "abcdefghij", 64, 864},           // 10 chars: 80 -> 800 too wide, 64 -> 640 fits
        {500, 800, "abc", 118, 600},                    // narrow screens still get 600
        {3000, 1920, "abc", 118, 1920},                 // wide screens stop at 1920
        {1080, 1920, std::string(200, 'x'), 24, 864},   // fits no size: the smallest, wider than the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto layout = ToastGUI::ComputeLayout(c.width, c.height, c.text, FixedMeasure);
        EXPECT_EQ(layout.fontSize, c.size);
        const glm::vec2 text = FixedMeasure(c.text, c.size);
        EXPECT_FLOAT_EQ(layout.RectBg.z, c.bgWidth);
        EXPECT_FLOAT_EQ(layout.RectBg.w, text.y + 44);
        EXPECT_FLOAT_EQ(layout.RectBg.x, c.width / 2 - c.bgWidth / 2);
        EXPECT_FLOAT_EQ(layout.RectBg.y, c.height / 2 - (text.y + 44) / 2);
        EXPECT_FLOAT_EQ(layout.RectLabel.z, text.x);
        EXPECT_FLOAT_EQ(layout.RectLabel.x + layout.RectLabel.z / 2, c.width / 2);
        EXPECT_FLOAT_EQ(layout.RectLabel.y + layout.RectLabel.w / 2, c.height / 2);
    }
}

TEST_F(SdkFixture, ToastShowsForItsDurationOfRealTimeAndNumbersEachOne) {
    SetChannel(Korvo::AppChannel::Huawei_VentoSDK);  // no adapter: the facade shows it itself
    EXPECT_EQ(Korvo::SdkToast::Toast("已获得", false, 1.0f), 1);
    const int id = Korvo::SdkToast::Toast("皮肤已解锁", true, 1.5f);
    EXPECT_EQ(id, 2);
    ToastGUI* toast = ToastGUI::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetGameObject().Name(), "KORVO_TOAST_GUI");
    EXPECT_EQ(toast->TxtContent(), "皮肤已解锁");

    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the toast
    StepSeconds(1.5);
    EXPECT_TRUE(toast->IsPlaying());
    StepSeconds(0.25);
    EXPECT_FALSE(toast->IsPlaying());
    engine::Time::SetTimeScale(1.0f);
}

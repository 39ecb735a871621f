/*
 * Drives a boss's health pips and charge bar through the one BossUIManager that holds both, then
 * reads the result back as alpha, position and fill. The fixture spawns a new boss for each test,
 * so no hit or charge carries over. Hits and charges take effect over time, so the tests call the
 * manager, step a chosen number of 1/16 s frames and look again.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/enemies/RhinoRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/BossHpItem.h"
#include "screens/boss/BossUIManager.h"
#include "screens/boss/CountDown.h"

using Tarrowin::Characters::Enemies::RhinoRunner;
using Tarrowin::Ui::Boss::BossHp;
using Tarrowin::Ui::Boss::BossHpItem;
using Tarrowin::Ui::Boss::BossUIManager;
using Tarrowin::Ui::Boss::CountDown;

namespace {

// A boss's bars on their own: the Rhino runner's template with the boss itself switched off,
// so nothing but the test drives them.
struct BossUIFixture : enemytest::EnemyFixture {
    BossUIManager* ui = nullptr;
    BossHp* hp = nullptr;
    CountDown* bar = nullptr;

    void SetUp() override {
        EnemyFixture::SetUp();
        engine::GameObject* boss = Spawn("templates/enemies/RhinoRunner", {0.0f, 0.0f, 0.0f});
        boss->GetComponent<RhinoRunner>()->SetEnabled(false);
        ui = boss->GetComponentInChildren<BossUIManager>();
        // A frame has to pass before the bars are fetched, so that the pips and the bar are read
        // after their first Start.
        Step(1);
        hp = ui->GetBossHp();
        bar = ui->GetCountDown();
    }
    float PipAlpha(int i) const { return hp->Items()[static_cast<std::size_t>(i)]->Group()->Alpha(); }
    float PipX(int i) const { return hp->Items()[static_cast<std::size_t>(i)]->Rect()->AnchoredPosition().x; }
    float BarAlpha() const { return bar->Group()->Alpha(); }
    float Fill() const { return bar->FillImage()->FillAmount(); }
};

}  // namespace

TEST_F(BossUIFixture, PipsGoInOrderAndTheBarHidesASecondAfterTheThirdHit) {
    ASSERT_EQ(hp->Items().size(), 3u);
    EXPECT_EQ(hp->Items()[0]->GetGameObject().Name(), "Hp 1");
    const float startX = PipX(0);
    ui->OnBossHit();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PipAlpha(0), 0.0f);
    EXPECT_FLOAT_EQ(PipX(0), startX - 100.0f);
    EXPECT_FLOAT_EQ(PipAlpha(1), 1.0f);
    // Two hits with no frame between them both count: health does not wait for a pip's animation.
    ui->OnBossHit();
    ui->OnBossHit();
    EXPECT_TRUE(hp->IsBossDead());
    // 0.9375 s is 15 frames, one short of the second, so the group still shows. Two more frames
    // make 1.0625 s, and it is gone.
    StepSeconds(0.9375);
    EXPECT_FLOAT_EQ(hp->Group()->Alpha(), 1.0f);
    StepSeconds(0.125);
    EXPECT_FLOAT_EQ(hp->Group()->Alpha(), 0.0f);
    ui->OnBossHit();  // a fourth changes nothing
    EXPECT_EQ(hp->GetCurrentHealth(), 0);
}

TEST_F(BossUIFixture, AResetMidAnimationPutsThePipBackWhole) {
    const float startX = PipX(0);
    ui->OnBossHit();
    StepSeconds(0.25);
    EXPECT_LT(PipAlpha(0), 1.0f);
    ui->ResetBossHp();
    // The previous test has a pip gone 0.5 s after its hit, so an animation that survived the
    // reset would have finished by now.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PipAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(PipX(0), startX);
    EXPECT_EQ(hp->GetCurrentHealth(), 3);
}

TEST_F(BossUIFixture, TheChargeBarFillsOverItsTimeAndASecondStartWaits) {
    EXPECT_FLOAT_EQ(BarAlpha(), 0.0f);
    ui->StartCharging(0.0f);  // the default 0.6 s
    EXPECT_FLOAT_EQ(BarAlpha(), 1.0f);
    StepSeconds(0.25);
    ui->StartCharging(5.0f);  // ignored while filling
    StepSeconds(0.0625);
    // 0.3125 s of 0.6 s is a fill of about 0.52. Had the second call restarted the bar at 5 s, the
    // fill would be near 0.01.
    EXPECT_NEAR(Fill(), 0.3125f / 0.6f, 0.06f);
    StepSeconds(0.375);
    EXPECT_FALSE(bar->IsCharging());
    EXPECT_FLOAT_EQ(BarAlpha(), 0.0f);  // hidden when full

    bar->SetHideWhenComplete(false);
    ui->StartCharging(0.5f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(BarAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);

    ui->SetChargingFullAndShow();
    ui->ResetChargingToEmptyAndShow();
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(BarAlpha(), 1.0f);
}

TEST_F(BossUIFixture, TheBarsKeepTheirRotationWhenTheBossTurns) {
    const glm::quat before = ui->GetTransform().Rotation();
    ui->GetTransform().Parent()->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    Step(1);
    const glm::quat after = ui->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the dot product is compared without
    // its sign.
    EXPECT_NEAR(glm::abs(glm::dot(before, after)), 1.0f, 1e-5f);
}

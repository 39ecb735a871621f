/*
 * Forwards a boss's interface calls to its health bar and its charge bar, which are held as
 * references and may each be absent. Awake fills in an unset reference by searching the children,
 * and LateUpdate holds the rotation recorded there. Calls to an absent part do nothing, though
 * showing the health bar, reporting a hit and starting a charge also log a warning.
 */
#include "screens/boss/BossUIManager.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/CountDown.h"

namespace Tarrowin::Ui::Boss {

void BossUIManager::Awake() {
    if (autoFindComponents) {
        // A reference already assigned is kept, so the search only fills gaps.
        if (!bossHp) bossHp.Reset(GetComponentInChildren<BossHp>(true));
        if (!bossHp) engine::Log::Warning("未找到BossHp组件，请手动指定或确保子物体中存在BossHp组件");
        if (!countDown) countDown.Reset(GetComponentInChildren<CountDown>(true));
        if (!countDown) engine::Log::Warning("未找到CountDown组件，请手动指定或确保子物体中存在CountDown组件");
    }
    originalRotation = GetTransform().Rotation();
}

void BossUIManager::LateUpdate() {
    // Written again on each late update, because a child's world rotation follows its parent when
    // that turns.
    if (keepUIRotation) GetTransform().SetRotation(originalRotation);
}

void BossUIManager::ShowBossUI() {
    // This also refills the pips, so showing the interface again starts a round at full health. Of
    // the charge bar, only the background is switched on.
    ShowBossHp();
    ShowCountDownBg();
}

void BossUIManager::HideBossUI() {
    HideBossHp();
    // Cancels a running charge before its background goes; with none running, this call changes
    // nothing.
    StopCharging();
    HideCountDownBg();
}

void BossUIManager::ShowBossHp() {
    if (BossHp* hp = bossHp.Get()) hp->ShowBossHp();
    else engine::Log::Warning("BossHp组件为空，无法显示血条");
}

void BossUIManager::HideBossHp() {
    if (BossHp* hp = bossHp.Get()) hp->HideBossHp();
}

void BossUIManager::OnBossHit() {
    if (BossHp* hp = bossHp.Get()) hp->OnBossHit();
    else engine::Log::Warning("BossHp组件为空，无法更新血条");
}

void BossUIManager::ResetBossHp() {
    if (BossHp* hp = bossHp.Get()) hp->ResetHpBar();
}

void BossUIManager::StartCharging(float chargeDuration) {
    // A duration of zero or less makes the bar use its own default, and a call during a running
    // charge is ignored there.
    if (CountDown* bar = countDown.Get()) bar->StartCharging(chargeDuration);
    else engine::Log::Warning("CountDown组件为空，无法开始读条");
}

void BossUIManager::StopCharging() {
    if (CountDown* bar = countDown.Get()) bar->StopCharging();
}

void BossUIManager::SetChargingFullAndShow() {
    if (CountDown* bar = countDown.Get()) bar->SetFullAndShow();
}

void BossUIManager::ResetChargingToEmptyAndShow() {
    if (CountDown* bar = countDown.Get()) bar->SetEmptyAndShow();
}

void BossUIManager::ShowCountDownBg() {
    if (CountDown* bar = countDown.Get()) bar->ShowBgImage();
}

void BossUIManager::HideCountDownBg() {
    if (CountDown* bar = countDown.Get()) bar->HideBgImage();
}

void BossUIManager::Register(engine::TypeRegistry& registry) {
    registry.Register<BossUIManager>("Tarrowin::Ui::Boss::BossUIManager")
        .Field("bossHp", &BossUIManager::bossHp)
        .Field("countDown", &BossUIManager::countDown)
        .Field("autoFindComponents", &BossUIManager::autoFindComponents)
        .Field("keepUIRotation", &BossUIManager::keepUIRotation);
}

}  // namespace Tarrowin::Ui::Boss

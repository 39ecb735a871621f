/*
 * Runs a boss's health bar: it gathers the pips, counts health down hit by hit and hides the bar
 * after the last one. Start prepares the canvas group and switches the pips on, OnBossHit spends
 * one pip at a time, and ResetHpBar or ShowBossHp begins a new round. currentHealth decides which
 * pip goes next, while the pip animates itself.
 */
#include "screens/boss/BossHp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/boss/BossHpItem.h"

namespace Tarrowin::Ui::Boss {

void BossHp::Start() {
    engine::CanvasGroup* group = bossHpCanvasGroup.Get();
    if (!group) group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    bossHpCanvasGroup.Reset(group);
    group->SetAlpha(1.0f);
    currentHealth = maxHealth;
    CollectItems();
    for (const auto& item : hpItems)
        if (item) item->SetHpActive(true);
}

void BossHp::CollectItems() {
    // Pips already in the list are kept; the lookup by name runs only for an empty list, and a
    // missing child just leaves it shorter.
    if (hpItems.empty()) {
        for (const char* pipName : {"Hp 1", "Hp 2", "Hp 3"}) {
            engine::Transform* child = GetTransform().Find(pipName);
            if (BossHpItem* item = child ? child->GetGameObject().GetComponent<BossHpItem>() : nullptr)
                hpItems.emplace_back(item);
        }
    }
    if (static_cast<int>(hpItems.size()) == maxHealth) return;
    engine::Log::Error("血量格子数量(" + std::to_string(hpItems.size()) + ")与最大血量(" + std::to_string(maxHealth) +
                       ")不匹配！请检查HPs下是否有Hp 1, Hp 2, Hp 3三个子物体");
    const std::vector<BossHpItem*> found = GetComponentsInChildren<BossHpItem>();
    hpItems.clear();
    // Caps the list at one pip per health point: five pips found with maxHealth 3 leave three. A
    // negative maxHealth counts as zero, since casting it straight to size_t would give a huge
    // limit.
    const std::size_t count = std::min(found.size(), static_cast<std::size_t>(std::max(maxHealth, 0)));
    for (std::size_t i = 0; i < count; ++i) hpItems.emplace_back(found[i]);
    engine::Log::Warning("使用备选方案，找到 " + std::to_string(hpItems.size()) + " 个血量格子");
}

void BossHp::ShowBossHp() {
    if (bossHpCanvasGroup) bossHpCanvasGroup->SetAlpha(1.0f);
    ResetHpBar();
}

void BossHp::HideBossHp() {
    if (bossHpCanvasGroup) bossHpCanvasGroup->SetAlpha(0.0f);
}

void BossHp::ResetHpBar() {
    // A hide still pending from the last hit would otherwise blank the refilled bar.
    StopTask(hideTask);
    currentHealth = maxHealth;
    for (const auto& item : hpItems)
        if (item) item->ResetToFull();
}

void BossHp::OnBossHit() {
    if (currentHealth <= 0) return;
    // With maxHealth 3 the hits pick index 0, 1 and 2, so this must be computed before the
    // decrement.
    const int index = maxHealth - currentHealth;
    --currentHealth;
    if (index >= 0 && index < static_cast<int>(hpItems.size()))
        if (BossHpItem* item = hpItems[static_cast<std::size_t>(index)].Get())
            item->StartTask(item->PlayLossAnimation(animationDuration, animationEase));
    if (currentHealth <= 0) hideTask = StartTask(HideAfterDelay());
}

engine::Task BossHp::HideAfterDelay() {
    co_await engine::Seconds{1.0f};
    HideBossHp();
}

void BossHp::Register(engine::TypeRegistry& registry) {
    registry.Register<BossHp>("Tarrowin::Ui::Boss::BossHp")
        .Field("animationDuration", &BossHp::animationDuration)
        .Field("maxHealth", &BossHp::maxHealth);
}

}  // namespace Tarrowin::Ui::Boss

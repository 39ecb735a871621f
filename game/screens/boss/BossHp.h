/*
 * Declares the health bar component, whose visible state is a list of pips plus a canvas group and
 * whose logic rests on one counter, currentHealth, running from maxHealth down to zero.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Ui::Boss {

class BossHpItem;

// A boss's health bar: one pip per hit, lost first to last; hidden a second after the last.
class BossHp : public engine::Component {
public:
    void ShowBossHp();
    void HideBossHp();
    void ResetHpBar();
    void OnBossHit();

    int GetCurrentHealth() const { return currentHealth; }
    int GetMaxHealth() const { return maxHealth; }
    bool IsBossDead() const { return currentHealth <= 0; }
    const std::vector<engine::Ref<BossHpItem>>& Items() const { return hpItems; }
    engine::CanvasGroup* Group() const { return bossHpCanvasGroup.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void CollectItems();
    engine::Task HideAfterDelay();

    // Order matters: the pip at index 0 is lost on the first hit.
    std::vector<engine::Ref<BossHpItem>> hpItems;
    float animationDuration = 0.5f;
    engine::Ease animationEase = engine::Ease::OutQuart;
    engine::Ref<engine::CanvasGroup> bossHpCanvasGroup;
    int maxHealth = 3;
    int currentHealth = 3;
    // Kept so that ResetHpBar can cancel a hide that is still waiting out its delay.
    engine::TaskHandle hideTask;
};

}  // namespace Tarrowin::Ui::Boss

#pragma once
#include <array>

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Ref.h"

namespace Tarrowin::Blocks {
class BreakableBox;
}

// The captive of a rescue level. The hero's touch wins the level: the hero drops down beside
// her and both dance. She is no enemy: she carries no "Enemy" tag, so nothing strikes her.
class Girl : public Tarrowin::Characters::Enemies::EnemyBase {
public:
    static inline const std::array<const char*, 4> DanceAnimations{"Dance1", "Dance2", "Dance3", "Dance4"};

    Tarrowin::Blocks::BreakableBox* RescueCage() const { return rescueCage.Get(); }
    void AssignRescueCage(Tarrowin::Blocks::BreakableBox* cage) { rescueCage.Reset(cage); }
    bool RescueSequenceStarted() const { return rescueSequenceStarted; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void InitializeStrategies() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Task RescueSequence();
    void PlayDance();

    bool rescueSequenceStarted = false;
    engine::Ref<Tarrowin::Blocks::BreakableBox> rescueCage;
};

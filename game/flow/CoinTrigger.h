#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

// A coin pickup of a coin-collect level. Its trigger sits on a layer that only the hero's body
// touches, so any entry counts; a pickup counts once.
class CoinTrigger : public engine::Component {
public:
    bool IsCollected() const { return collected; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool hideOnCollected = true;
    bool destroyOnCollected = false;
    bool trustLayerFiltering = true;
    bool collected = false;
};

}  // namespace Tarrowin::Managers

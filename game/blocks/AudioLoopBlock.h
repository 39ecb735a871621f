#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A looping sound that plays while its block is enabled (a humming machine, a fire).
class AudioLoopBlock : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Tarrowin::Blocks

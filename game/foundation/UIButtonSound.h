#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/SoundType.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Audio {

// Makes the button on its object play a click sound.
class UIButtonSound : public engine::Component {
public:
    void PlayClickSound();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SoundType clickSoundType = SoundType::ButtonClick;
    engine::Ref<engine::Button> button;
};

}  // namespace Tarrowin::Audio

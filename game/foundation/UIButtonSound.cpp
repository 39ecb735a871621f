/*
 * Hooks a click handler onto the button found at start and unhooks it on destruction. Without a
 * button nothing is hooked.
 */
#include "foundation/UIButtonSound.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Audio {

void UIButtonSound::Start() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveListener(this, &UIButtonSound::PlayClickSound);  // never twice
        b->onClick.AddListener(this, &UIButtonSound::PlayClickSound);
    }
}

void UIButtonSound::OnDestroy() {
    // The button may already be gone, hence the check; if it remains, it must not keep a handler
    // to a destroyed component.
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(this, &UIButtonSound::PlayClickSound);
}

void UIButtonSound::PlayClickSound() {
    // Without an audio manager the click is silent.
    if (AudioManager* audio = AudioManager::TryGet()) audio->PlaySound(clickSoundType);
}

void UIButtonSound::Register(engine::TypeRegistry& registry) {
    registry.Register<UIButtonSound>("Tarrowin::Audio::UIButtonSound").Field("clickSoundType", &UIButtonSound::clickSoundType);
}

}  // namespace Tarrowin::Audio

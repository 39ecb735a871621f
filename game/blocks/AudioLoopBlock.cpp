/*
 * Plays the AudioSource found on the same object in a loop for as long as the block is enabled.
 */
#include "blocks/AudioLoopBlock.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Blocks {

void AudioLoopBlock::Awake() {
    audioSource.Reset(GetComponent<engine::AudioSource>());
    if (!audioSource) {
        engine::Log::Error("AudioLoopBlock: 未找到AudioSource组件，请确保该对象上挂载了AudioSource组件");
        // The reference stays empty, so enabling and disabling the block then do nothing.
        return;
    }
    audioSource->SetLoop(true);
    // Kept off until OnEnable, which turns the source on before playing it; OnDisable undoes this
    // in reverse order.
    audioSource->SetEnabled(false);
}

void AudioLoopBlock::OnEnable() {
    if (!audioSource) return;
    audioSource->SetEnabled(true);
    audioSource->Play();
}

void AudioLoopBlock::OnDisable() {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->SetEnabled(false);
}

void AudioLoopBlock::Register(engine::TypeRegistry& registry) {
    registry.Register<AudioLoopBlock>("Tarrowin::Blocks::AudioLoopBlock");
}

}  // namespace Tarrowin::Blocks

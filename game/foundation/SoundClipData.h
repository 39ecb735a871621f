#pragma once
#include <memory>

#include "foundation/SoundType.h"

namespace engine { class AudioClip; }

namespace Tarrowin::Audio {

// One entry of the audio manager's sound list, set in the scene.
struct SoundClipData {
    SoundType soundType = SoundType::ButtonClick;
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;
};

}  // namespace Tarrowin::Audio

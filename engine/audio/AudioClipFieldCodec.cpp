/*
 * Converts a shared sound clip to and from JSON, as its path string or as null for no clip.
 * Reading loads the clip at once, so a bad path fails the field there and not later when the sound
 * is played.
 */
#include "engine/audio/AudioClipFieldCodec.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldContext.h"

namespace engine {

std::string FieldCodec<std::shared_ptr<AudioClip>>::Name() { return "sound path"; }

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(std::shared_ptr<AudioClip>& value, const nlohmann::json& json, FieldContext& context,
                                                  std::string& error) {
    if (json.is_null()) {
        value.reset();
        return true;
    }
    if (!json.is_string()) return context.Expected(error, "a sound path", json);
    const std::string path = json.get<std::string>();
    std::string why;
    // Loaded into a local first, so `value` keeps its old clip when loading fails.
    auto clip = AudioClip::Load(path, &why);
    if (!clip) return context.Fail(error, why);
    value = std::move(clip);
    return true;
}

void FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& value, nlohmann::json& out, FieldContext&) {
    if (value) out = value->Path();
    else out = nullptr;
}

}  // namespace engine

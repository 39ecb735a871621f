#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/FieldTraits.h"

namespace engine {

class AudioClip;

template <> struct IsSpecialField<std::shared_ptr<AudioClip>> : std::true_type {};

// A sound by asset path ("audio/ButtonClick.wav"), or null for none. A file that cannot be
// read is an error of the field.
template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static std::string Name();
    static bool Read(std::shared_ptr<AudioClip>& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const std::shared_ptr<AudioClip>& value, nlohmann::json& out, FieldContext& context);
};

}  // namespace engine

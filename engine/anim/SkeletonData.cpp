/*
 * Turns JSON text into a shared, read-only set of animations, refusing the whole document at the
 * first bad field. Parse checks and copies field by field, then hands the finished list to Make,
 * which code that builds its own list can also call directly. Each failure in Parse logs the
 * source and what was wrong and returns null, so a caller never receives a half-read result.
 */
#include "engine/anim/SkeletonData.h"

#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

// Takes '#' and six or eight hex digits. Nothing is written to out until the whole text has
// passed, and with six digits out[3] is left alone, so the caller's default alpha stays.
bool ParseHexColor(const std::string& text, float out[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Checking each digit first means std::stoi below cannot throw or stop early at a bad
    // character.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // c is the channel and c * 2 + 1 the offset of its first digit: 7 characters end after c = 2,
    // 9 after c = 3. "#FF8080" gives 1.0, 0.502, 0.502.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c)
        out[c] = static_cast<float>(std::stoi(text.substr(1 + c * 2, 2), nullptr, 16)) / 255.0f;
    return true;
}

}  // namespace

// The first match wins, as Parse does not refuse duplicate names. The pointer leads into this
// object's own list, so the caller must keep the data alive while using it.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Nothing is validated here: a list built in code may hold a duration of 0, which Parse would
// refuse.
std::shared_ptr<const SkeletonData> SkeletonData::Make(std::vector<Animation> list, std::string picture) {
    auto data = std::make_shared<SkeletonData>();
    data->animations = std::move(list);
    data->sprite = std::move(picture);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& source) {
    using json = nlohmann::json;
    auto fail = [&](const std::string& what) {
        Log::Error("[Skeleton] " + source + ": " + what);
        return std::shared_ptr<const SkeletonData>();
    };
    std::string parseError;
    const json root = JsonText::Parse(text, &parseError);
    if (root.is_discarded()) return fail("not valid JSON (" + parseError + ")");
    if (!root.is_object()) return fail("expected an object");
    std::string sprite;
    if (auto it = root.find("sprite"); it != root.end()) {
        if (!it->is_string()) return fail("sprite: expected text");
        sprite = it->get<std::string>();
    }
    auto list = root.find("animations");
    if (list == root.end() || !list->is_array()) return fail("animations: expected a list");
    std::vector<Animation> animations;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& a = (*list)[i];
        const std::string path = "animations[" + std::to_string(i) + "]";
        if (!a.is_object()) return fail(path + ": expected an object");
        auto name = a.find("name");
        auto duration = a.find("duration");
        if (name == a.end() || !name->is_string() || name->get<std::string>().empty()) return fail(path + ".name: expected text");
        // The test is made after narrowing to float, so a tiny value such as 1e-60, which becomes
        // 0, is refused as well.
        if (duration == a.end() || !duration->is_number() || !(duration->get<float>() > 0.0f))
            return fail(path + ".duration: expected a number above 0");
        Animation animation{name->get<std::string>(), duration->get<float>()};
        if (auto frames = a.find("frames"); frames != a.end()) {
            if (!frames->is_array()) return fail(path + ".frames: expected a list of pictures");
            for (const json& frame : *frames) {
                if (!frame.is_string() || frame.get<std::string>().empty()) return fail(path + ".frames: expected a list of pictures");
                animation.frames.push_back(frame.get<std::string>());
            }
        }
        if (auto color = a.find("color"); color != a.end()) {
            // A value that is not text becomes an empty string, which ParseHexColor refuses by its
            // length, so both mistakes share one message.
            const std::string hex = color->is_string() ? color->get<std::string>() : std::string();
            if (!ParseHexColor(hex, animation.color)) return fail(path + ".color: expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            animation.hasColor = true;
        }
        // The pointers lead into the local animation, so this must run before it is moved into the
        // list. An absent key keeps 0, while an explicit null is an error.
        for (auto [key, field] : {std::pair{"sway", &animation.sway}, std::pair{"pulse", &animation.pulse}, std::pair{"bob", &animation.bob}}) {
            auto it = a.find(key);
            if (it == a.end()) continue;
            if (!it->is_number()) return fail(path + "." + key + ": expected a number");
            *field = it->get<float>();
        }
        animations.push_back(std::move(animation));
    }
    return Make(std::move(animations), std::move(sprite));
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    return TextAsset::Load<SkeletonData>(path, "Skeleton");
}

}  // namespace engine

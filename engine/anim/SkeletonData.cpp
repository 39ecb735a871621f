#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/reflect/JsonText.h"

namespace engine {

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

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
        if (duration == a.end() || !duration->is_number() || !(duration->get<float>() > 0.0f))
            return fail(path + ".duration: expected a number above 0");
        animations.push_back({name->get<std::string>(), duration->get<float>()});
    }
    return Make(std::move(animations), std::move(sprite));
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    return TextAsset::Load<SkeletonData>(path, "Skeleton");
}

}  // namespace engine

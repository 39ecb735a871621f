#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

// Assets in formats of their own (animator controllers, skeletons), named by asset path with the
// rules of Resources: under the assets folder, ".json" added when the path has no extension.
class TextAsset {
public:
    // The file of `path`; false, with `error` set, for a path that leaves the assets folder.
    static bool ResolvePath(std::string_view path, std::string& file, std::string& error);
    // The whole text of `file`; false, with `error` set, when it cannot be read.
    static bool ReadFile(const std::string& file, std::string& text, std::string& error);

    // T::Parse(text, file) of the asset at `path`, parsed once per file and shared. Null for a bad
    // path or a missing file (logged under `tag`) or a parse error (which Parse logs).
    template <class T> static std::shared_ptr<const T> Load(std::string_view path, std::string_view tag) {
        static std::map<std::string, std::shared_ptr<const T>> cache;
        std::string file, error;
        if (!ResolvePath(path, file, error)) {
            Log::Error("[" + std::string(tag) + "] " + error);
            return nullptr;
        }
        if (auto it = cache.find(file); it != cache.end()) return it->second;
        std::string text;
        if (!ReadFile(file, text, error)) {
            Log::Error("[" + std::string(tag) + "] " + error);
            return nullptr;
        }
        auto asset = T::Parse(text, file);
        if (asset) cache[file] = asset;
        return asset;
    }
};

}  // namespace engine

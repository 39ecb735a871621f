/*
 * Turns an assets path into a file and a pixel size, and remembers the outcome, failures included,
 * in one static map. Resolve and Size share Lookup, so the disk is probed once per key, and a file
 * added after a failed lookup stays unfound.
 */
#include "engine/ui/SpriteLookup.h"

#include <map>

#include <stb_image.h>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
struct Entry {
    std::optional<std::filesystem::path> file;
    std::optional<glm::ivec2> size;
};
std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

const Entry& Lookup(const std::string& path) {
    auto& cache = Cache();
    const std::string key = (Resources::Root() / path).string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Entry entry;
    const std::filesystem::path& root = Resources::Root();
    // An assets path never climbs out of the assets folder.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    // Normalizing comes first, so "ui/../../x" has become "../x" and is refused here.
    const bool safe = !relative.empty() && relative.is_relative() && *relative.begin() != "..";
    if (safe) {
        for (const char* ext : {"", ".png", ".jpg"}) {
            std::filesystem::path candidate = root / relative;
            candidate += ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                entry.file = candidate;
                break;
            }
        }
    }
    if (entry.file) {
        int w = 0, h = 0, channels = 0;
        // An unreadable image keeps its file but has no size, so Resolve succeeds where Size is
        // empty.
        if (stbi_info(entry.file->string().c_str(), &w, &h, &channels)) entry.size = glm::ivec2(w, h);
        else Log::Error("[UI] not a readable image: " + entry.file->string());
    } else {
        Log::Error("[UI] sprite not found: " + path);
    }
    // References into a std::map survive later insertions, so returning one is valid.
    return cache.emplace(key, std::move(entry)).first->second;
}
}  // namespace

std::optional<std::filesystem::path> SpriteLookup::Resolve(const std::string& path) { return Lookup(path).file; }
std::optional<glm::ivec2> SpriteLookup::Size(const std::string& path) { return Lookup(path).size; }

}  // namespace engine

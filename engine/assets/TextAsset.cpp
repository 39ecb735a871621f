/*
 * Turns an asset path into a file under the Resources root and reads that file whole, reporting
 * failure by a false return and `error`.
 */
#include "engine/assets/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

namespace engine {

bool TextAsset::ResolvePath(std::string_view path, std::string& file, std::string& error) {
    // Normalising first folds the inner dots: "a/../b" passes as "b", while "a/../../b" becomes
    // "../b" and is refused.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        error = "not an assets path: " + std::string(path);
        return false;
    }
    std::filesystem::path full = Resources::Root() / relative;
    // Appended, not substituted: "hero.v2" becomes "hero.v2.json".
    if (full.extension() != ".json") full += ".json";
    file = full.string();
    return true;
}

bool TextAsset::ReadFile(const std::string& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "not found: " + file;
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

}  // namespace engine

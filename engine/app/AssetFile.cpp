/*
 * Leaves absolute paths alone and places others under the folder compiled in as
 * TARROWIN_ASSETS_DIR.
 */
#include "engine/app/AssetFile.h"

namespace engine {

std::filesystem::path AssetFile(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return p;
    return std::filesystem::path(TARROWIN_ASSETS_DIR) / p;
}

}  // namespace engine

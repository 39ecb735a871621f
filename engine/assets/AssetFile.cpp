/*
 * Leaves absolute paths alone and places others under Resources::Root(), asked anew on each call.
 */
#include "engine/assets/AssetFile.h"

#include "engine/assets/Resources.h"

namespace engine {

std::filesystem::path AssetFile(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return p;
    return Resources::Root() / p;
}

}  // namespace engine

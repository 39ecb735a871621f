/*
 * Reads single pixels out of a tightly packed RGBA8 image and saves the whole image as a PNG.
 */
#include "engine/render/PixelImage.h"

#include <system_error>

#include <stb/stb_image_write.h>

#include "engine/log/Log.h"

namespace engine {

glm::u8vec4 PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes a pixel, rows from the top: with width 10, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool PixelImage::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("[Screenshot] nothing to write to " + file.string());
        return false;
    }
    if (file.has_parent_path()) {
        // With an error code, a directory that cannot be made throws nothing; the write below then
        // fails and logs.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("[Screenshot] cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// RGBA8 pixels read back from the renderer, rows from the top (as image files store them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // (x, y) from the top-left corner; zero outside the image.
    glm::u8vec4 Pixel(int x, int y) const;
    // Writes a PNG; false with an error logged when the file cannot be written.
    bool WritePng(const std::filesystem::path& file) const;
};

}  // namespace engine

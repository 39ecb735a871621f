#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture the UI makes on the CPU (the glyph atlas) for the renderer to upload. `version`
// grows on every change, so the renderer re-uploads only when it moved.
struct UiPixels {
    enum class Format { Alpha8, Rgba8 };
    int width = 0;
    int height = 0;
    Format format = Format::Alpha8;
    std::vector<std::uint8_t> data;
    std::uint64_t version = 0;
};

}  // namespace engine

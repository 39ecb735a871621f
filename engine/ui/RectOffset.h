#pragma once

namespace engine {

// Padding inside a rectangle, in reference pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

}  // namespace engine

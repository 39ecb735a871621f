/*
 * Maps between a real surface and the fixed reference: WindowToReference goes through
 * FitReference, so both agree on where the bars lie. The dpi and the orientation are process-wide
 * values that their setters replace.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
ScreenOrientation orientation = ScreenOrientation::Portrait;
float dpi = 0.0f;
}  // namespace

float Screen::Dpi() { return dpi; }
void Screen::SetDpi(float dotsPerInch) { dpi = dotsPerInch > 0.0f ? dotsPerInch : 0.0f; }

PixelRect Screen::FitReference(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    // Compare in integers so that an exact 9:16 surface fills completely.
    const long long wide = static_cast<long long>(size.x) * kReferenceHeight;
    const long long tall = static_cast<long long>(size.y) * kReferenceWidth;
    PixelRect r;
    if (wide > tall) {  // pillarbox
        r.height = size.y;
        // A 1920x1080 surface gives 1166400 / 1920 = 607 pixels of width, placed at x = 656. The
        // minimum of 1 keeps a very thin surface from yielding an empty rectangle.
        r.width = std::max(1, static_cast<int>(tall / kReferenceHeight));
    } else {  // letterbox
        r.width = size.x;
        r.height = std::max(1, static_cast<int>(wide / kReferenceWidth));
    }
    r.x = (size.x - r.width) / 2;
    r.y = (size.y - r.height) / 2;
    return r;
}

glm::vec2 Screen::WindowToReference(glm::vec2 p, glm::ivec2 windowSize) {
    const PixelRect r = FitReference(windowSize);
    if (r.width <= 0 || r.height <= 0) return {0.0f, 0.0f};
    const float fromBottom = static_cast<float>(windowSize.y) - p.y;
    // Nothing is clamped: a point over the bars comes out below 0 or beyond the reference size.
    return {(p.x - static_cast<float>(r.x)) * kReferenceWidth / static_cast<float>(r.width),
            (fromBottom - static_cast<float>(r.y)) * kReferenceHeight / static_cast<float>(r.height)};
}

ScreenOrientation Screen::Orientation() { return orientation; }
void Screen::SetOrientation(ScreenOrientation value) { orientation = value; }
void Screen::SetAutorotateToPortrait(bool) {}
void Screen::SetAutorotateToPortraitUpsideDown(bool) {}
void Screen::SetAutorotateToLandscapeLeft(bool) {}
void Screen::SetAutorotateToLandscapeRight(bool) {}

}  // namespace engine

#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// A rectangle in pixels, origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The screen as game code sees it: a fixed 1080x1920 portrait reference, scaled to fit whatever
// window or offscreen surface shows it, so that layouts and touch positions never depend on the
// device. Positions are reference pixels with the origin at the bottom left.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int Width() { return kReferenceWidth; }
    static int Height() { return kReferenceHeight; }

    // The largest rectangle of the reference's aspect centred in a surface of `size` pixels
    // (the rest stays black).
    static PixelRect FitReference(glm::ivec2 size);
    // A point of a window (origin top left, as window systems report it) in reference pixels.
    static glm::vec2 WindowToReference(glm::vec2 windowPoint, glm::ivec2 windowSize);

    // The display's dots per inch; 0 when it reports none (headless runs, unless set). A window
    // sets it from its display when it opens.
    static float Dpi();
    static void SetDpi(float dotsPerInch);

    // Orientation settings game code makes at start. A desktop window is always portrait, so
    // they are only kept.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);
};

}  // namespace engine

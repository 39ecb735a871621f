/*
 * Steps the application until a condition holds, testing it before the first frame, so one already
 * true gives 0.
 */
#include "support/SceneFixture.h"

namespace testsupport {

double SceneFixture::SecondsUntil(const std::function<bool()>& done, double limit) {
    double stepped = 0.0;
    while (!done()) {
        // Comes after `done`, so a condition met on the frame that crosses `limit` still counts.
        if (stepped > limit) return -1.0;
        app.Step(frameLength);
        stepped += frameLength;
    }
    return stepped;
}

}  // namespace testsupport

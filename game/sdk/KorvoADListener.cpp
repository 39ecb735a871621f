/*
 * Hands out one shared handler per advert kind, each a function-local static constructed on its
 * first call, so subscribers and the side that raises the events meet on the same object.
 */
#include "sdk/KorvoADListener.h"

namespace Korvo {

ADResultHandler& KorvoADListener::BannerHandler() {
    static ADResultHandler handler("BannerHandler");
    return handler;
}
ADResultHandler& KorvoADListener::VideoHandler() {
    static ADResultHandler handler("VideoHandler");
    return handler;
}
ADResultHandler& KorvoADListener::InterHandler() {
    static ADResultHandler handler("InterHandler");
    return handler;
}
ADResultHandler& KorvoADListener::BigNativeHandler() {
    static ADResultHandler handler("BigNativeHandler");
    return handler;
}
ADResultHandler& KorvoADListener::FloatIconHandler() {
    static ADResultHandler handler("FloatIconHandler");
    return handler;
}

}  // namespace Korvo

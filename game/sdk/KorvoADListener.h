#pragma once
#include "sdk/ADResultHandler.h"

namespace Korvo {

// The advert result handlers game code may subscribe to, one per advert kind. The Google
// channel raises the first four; nothing raises the float-icon handler.
class KorvoADListener {
public:
    static ADResultHandler& BannerHandler();
    static ADResultHandler& VideoHandler();
    static ADResultHandler& InterHandler();
    static ADResultHandler& BigNativeHandler();
    static ADResultHandler& FloatIconHandler();
};

}  // namespace Korvo

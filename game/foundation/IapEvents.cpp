#include "foundation/IapEvents.h"

void IapEvents::NotifyPurchased() {
    try {
        OnIapPurchased();
    } catch (...) {
        // The goods are already granted; a listener's failure must not undo the purchase flow.
    }
}

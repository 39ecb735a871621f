#pragma once
#include "engine/events/Event.h"

// Told when a purchase of a skin or of the advert removal has been delivered.
class IapEvents {
public:
    static inline engine::Event<> OnIapPurchased;

    // A handler that throws is dropped together with the handlers after it.
    static void NotifyPurchased();
};

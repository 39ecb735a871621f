#pragma once

namespace Korvo {

// The root of the SDK classes that are made by class name (adapters and result receivers), so
// that a made object can be tested for the kind the caller asked for.
class KorvoObject {
public:
    virtual ~KorvoObject() = default;
};

}  // namespace Korvo

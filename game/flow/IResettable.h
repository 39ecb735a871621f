#pragma once

namespace Tarrowin::Managers {

// A level object that a pooled level segment puts back to its first state each time it is placed.
class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void ResetState() = 0;
};

}  // namespace Tarrowin::Managers

#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or component. It tests false once its target has been
// destroyed, the way game code expects a destroyed object to compare equal to none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    T* Get() const { return life && life->object ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset(T* value = nullptr) {
        target = value;
        life = value ? static_cast<const Object*>(value)->Life() : nullptr;
    }

    // Two refs are equal when they name the same live target, or both name nothing alive.
    template <class U>
    bool operator==(const Ref<U>& other) const { return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get()); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* target = nullptr;
    std::shared_ptr<LifeBlock> life;
};

// A Ref<T> from a live object of a base type, or an empty one when it is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) { return Ref<T>(dynamic_cast<T*>(from.Get())); }

}  // namespace engine

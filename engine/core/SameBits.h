#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

// Whether floats hold the same bits. Unlike ==, 0 and -0 differ and a NaN equals its copy: what a
// cache of exact results needs, where only bit-identical inputs give bit-identical answers.
inline bool SameBits(const float* a, const float* b, std::size_t count) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the representation is what is compared
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

// The same for a value made only of floats (vectors, matrices, quaternions, poses).
template <class T> bool SameBits(const T& a, const T& b) {
    static_assert(std::is_standard_layout_v<T> && sizeof(T) % sizeof(float) == 0);
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the representation is what is compared
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine

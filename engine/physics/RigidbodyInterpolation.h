#pragma once

namespace engine {

// Whether the body's drawn pose is smoothed between physics steps.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

}  // namespace engine

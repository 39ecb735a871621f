#pragma once

namespace engine {

// Force: newtons, spread over the next physics step. Impulse: a change of momentum at once.
enum class ForceMode { Force = 0, Impulse = 1 };

}  // namespace engine

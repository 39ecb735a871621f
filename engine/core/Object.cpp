/*
 * Numbers each object and gives it the LifeBlock that its destructor clears for Refs.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<LifeBlock>()) { life->object = this; }

Object::~Object() { life->object = nullptr; }

}  // namespace engine

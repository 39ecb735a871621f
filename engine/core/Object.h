#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed, so a Ref
// can tell a dead object without touching freed memory.
struct LifeBlock {
    Object* object = nullptr;
};

// Base of everything that lives in a scene: a name, an id and liveness.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::int64_t GetInstanceID() const { return instanceId; }

    const std::shared_ptr<LifeBlock>& Life() const { return life; }

private:
    std::string name;
    std::int64_t instanceId;
    std::shared_ptr<LifeBlock> life;
};

// True when the object exists and has not been destroyed.
inline bool IsAlive(const Object* object) { return object != nullptr && object->Life()->object != nullptr; }

}  // namespace engine

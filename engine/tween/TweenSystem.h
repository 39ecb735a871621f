#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Object;
namespace detail { class TweenNode; }

// Plays the application's tweens once a frame, after Update.
class TweenSystem : public EngineSystem {
public:
    ~TweenSystem() override;

    // The running application's, or null.
    static TweenSystem* Current();

    void Add(std::shared_ptr<detail::TweenNode> node);
    int KillByTarget(const Object& target, bool complete);
    // Tweens playing or waiting (a sequence counts once).
    std::size_t ActiveCount() const;

    void AfterUpdate() override;
    void Shutdown() override;

private:
    std::vector<std::shared_ptr<detail::TweenNode>> tweens;
    std::vector<std::shared_ptr<detail::TweenNode>> added;  // during the pass; they start next frame
    bool ticking = false;
};

}  // namespace engine

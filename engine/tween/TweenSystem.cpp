/*
 * Steps the tweens from AfterUpdate, each on scaled or unscaled frame time. While that pass runs,
 * Add puts new nodes in a second list, which joins the first once finished nodes have been erased,
 * so callbacks can create tweens without changing the list being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/SystemRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenNode.h"

namespace engine {

TweenSystem::~TweenSystem() { Shutdown(); }

TweenSystem* TweenSystem::Current() { return SystemRegistry::Find<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    node->registered = true;
    (ticking ? added : tweens).push_back(std::move(node));
}

int TweenSystem::KillByTarget(const Object& target, bool complete) {
    int count = 0;
    for (auto* list : {&tweens, &added})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The copied pointer and the index outlast a reallocation of the list, and the size is
            // read anew, so tweens added here are visited too.
            const auto node = (*list)[i];  // a completion may add tweens
            if (node->IsActive() && node->Touches(target)) {
                node->Kill(complete);
                ++count;
            }
        }
    return count;
}

std::size_t TweenSystem::ActiveCount() const {
    auto active = [](const auto& node) { return node->registered && node->IsActive(); };
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), active) +
                                    std::count_if(added.begin(), added.end(), active));
}

void TweenSystem::AfterUpdate() {
    ticking = true;
    const double scaled = Time::DeltaTime();
    const double real = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        const auto node = tweens[i];  // kept alive through its callbacks
        if (node->registered) node->Advance(node->unscaled ? real : scaled);
    }
    ticking = false;
    // Kills only set flags; nodes leave the list here, after the loop, so no index shifts during
    // it.
    std::erase_if(tweens, [](const auto& node) { return !node->registered || !node->IsActive(); });
    tweens.insert(tweens.end(), added.begin(), added.end());
    added.clear();
}

void TweenSystem::Shutdown() {
    for (auto* list : {&tweens, &added}) {
        // Set directly rather than through Kill, so no callback runs, and handles still held
        // report inactive.
        for (auto& node : *list) node->killed = true;
        list->clear();
    }
}

}  // namespace engine

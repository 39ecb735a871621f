#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Where in a scene's component list (creation order, Scene::AllComponents) the components of
// a kind sit, found again only when that list changes (not when objects move in the hierarchy,
// which leaves it as it was). A system that visits a few kinds of component every frame keeps
// one, rather than testing every component of the level each frame. The list may hold null
// slots for components removed since; read them live.
class ComponentSlots {
public:
    // `accepts(Component&)` tells the kind; it is asked only when the list is rebuilt.
    template <class Accepts> const std::vector<std::size_t>& Of(const Scene& scene, Accepts&& accepts) {
        if (&scene != indexed || scene.ComponentListVersion() != version) {
            slots.clear();
            const auto& all = scene.AllComponents();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i] && accepts(*all[i])) slots.push_back(i);
            indexed = &scene;
            version = scene.ComponentListVersion();
        }
        return slots;
    }

private:
    const Scene* indexed = nullptr;
    std::uint64_t version = 0;
    std::vector<std::size_t> slots;
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/assets/AsyncLoad.h"

namespace engine {

// What Resources::LoadAsync hands back; game code polls it once a frame:
//
//     auto request = Resources::LoadAsync<Template>(path);
//     engine::WaitUntil loaded{[request] { return request.IsDone(); }};
//     co_await loaded;
//     if (auto level = request.Asset()) ...
template <class T>
class LoadRequest {
public:
    LoadRequest() = default;
    explicit LoadRequest(std::shared_ptr<AsyncLoad> load) : state(std::move(load)) {}

    bool IsDone() const { return !state || state->IsDone(); }
    float Progress() const { return state ? state->Progress() : 1.0f; }
    std::shared_ptr<T> Asset() const { return state ? std::static_pointer_cast<T>(state->Asset()) : nullptr; }

private:
    std::shared_ptr<AsyncLoad> state;
};

}  // namespace engine

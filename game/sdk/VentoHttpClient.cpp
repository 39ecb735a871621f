#include "sdk/VentoHttpClient.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace Korvo {

// The transport comes with the HTTP client work; until then every request fails at once, so
// callers see the same failure path a dead network gives them.
namespace {
constexpr const char* kNoTransport = "no http transport in this build";
}

VentoHttpClient* VentoHttpClient::CreateInstance() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    return &scene->CreateGameObject("VentoHttpClient").AddComponent<VentoHttpClient>();
}

void VentoHttpClient::Get(const std::string&, ResultAction<HttpGetSuccessResult>, TextAction fail, const HttpHeader&, int) {
    engine::Log::Error(std::string("[VentoHttpClient] GET: ") + kNoTransport);
    if (fail) fail(kNoTransport);
}

void VentoHttpClient::Post(const std::string&, const std::string&, ResultAction<HttpPostSuccessResult>, TextAction fail,
                           const HttpHeader&, int) {
    engine::Log::Error(std::string("[VentoHttpClient] POST: ") + kNoTransport);
    if (fail) fail(kNoTransport);
}

}  // namespace Korvo

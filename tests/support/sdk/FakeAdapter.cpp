/*
 * Notes each call by name, then reports success before returning; the failure callbacks are
 * ignored.
 */
#include "support/sdk/FakeAdapter.h"

namespace testsupport {

FakeAdapter::~FakeAdapter() {
    // A newer adapter may have taken `last` over, and its pointer must survive this one's end.
    if (last == this) last = nullptr;
}

void FakeAdapter::InitSdk(Korvo::Action success, Korvo::Action) {
    calls.push_back("InitSdk");
    if (success) success();
}

void FakeAdapter::Login(Korvo::Action success, Korvo::Action) {
    calls.push_back("Login");
    if (success) success();
}

void FakeAdapter::ShowVideo(const std::string& scene, Korvo::Action success, Korvo::Action) {
    calls.push_back("ShowVideo " + scene);
    if (success) success();
}

}  // namespace testsupport

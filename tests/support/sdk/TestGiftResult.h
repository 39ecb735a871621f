#pragma once
#include <string>

#include "sdk/IOnGiftResult.h"

namespace testsupport {

// The gift result receiver a test registers unless it checks the game's own.
struct TestGiftResult : Korvo::IOnGiftResult {
    void OnGiftResult(bool, int, const std::string&) override {}
};

}  // namespace testsupport

#pragma once
#include "sdk/PayResultListener.h"

namespace testsupport {

// The pay result receiver a test registers unless it checks the game's own.
struct TestPayResult : Korvo::PayResultListener {
    using Korvo::PayResultListener::OnPayResult;
    void OnPayResult(const Korvo::PayResult&) override {}
};

}  // namespace testsupport

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/loader/LazyLibrary.h"

using engine::LazyLibrary;

TEST(LazyLibrary, FindsAFunctionOnFirstUseAndStopsWithTheReasonWhenTheLibraryOrFunctionIsMissing) {
    LazyLibrary maths("libm.so.6");
    auto* cosine = reinterpret_cast<double (*)(double)>(maths.Find("cos"));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EXIT(LazyLibrary("libtarrowin-nowhere.so.0").Find("cos"), testing::ExitedWithCode(127),
                "cannot load libtarrowin-nowhere.so.0");
    EXPECT_EXIT(maths.Find("tarrowin_nowhere"), testing::ExitedWithCode(127), "no tarrowin_nowhere in libm.so.6");
}

// The engine's SDL calls reach the library through the definitions that open it.
TEST(LazyLibrary, SdlCallsReachTheLibrary) {
    EXPECT_GT(SDL_GetPerformanceFrequency(), 0u);
    EXPECT_NE(SDL_GetError(), nullptr);
}

/*
 * Checks library loading from two sides: by looking functions up by name through LazyLibrary, and
 * by calling SDL and FreeType as ordinary code does. The failure cases end the process, so they
 * run as death tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/loader/LazyLibrary.h"

using engine::LazyLibrary;

TEST(LazyLibrary, FindsAFunctionOnFirstUseAndStopsWithTheReasonWhenTheLibraryOrFunctionIsMissing) {
    LazyLibrary maths("libm.so.6");
    // The cast has to match C's double cos(double), since nothing checks the signature behind a
    // looked-up pointer.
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

// So do Dear ImGui's FreeType calls.
TEST(LazyLibrary, FreetypeCallsReachTheLibrary) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_New_Library(nullptr, &library), FT_Err_Invalid_Argument) << "no memory handler given";
    // FreeType keeps this record's address and frees through it, so it must outlive the library.
    // The realloc callback is given the old size, then the new one.
    FT_MemoryRec_ memory{nullptr, [](FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); },
                         [](FT_Memory, void* block) { std::free(block); },
                         [](FT_Memory, long, long size, void* block) { return std::realloc(block, static_cast<std::size_t>(size)); }};
    ASSERT_EQ(FT_New_Library(&memory, &library), 0);
    // FT_New_Library registers no font drivers, so they are added before a face is opened.
    FT_Add_Default_Modules(library);
    const FT_Byte notAFont[] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    FT_Face face = nullptr;
    EXPECT_NE(FT_New_Memory_Face(library, notAFont, sizeof notAFont, 0, &face), 0) << "refused";
    EXPECT_EQ(FT_Done_Library(library), 0);
}

// FreeType serves only the GUI's fonts, which a headless run never bakes; it and the Brotli
// libraries it brings are opened with Dear ImGui's first call into it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H

#include "engine/loader/LazyLibrary.h"

namespace {

// Keeps one LazyLibrary for all the forwarders below, so they share a single handle. The static is
// built with the first call, which only stores the soname; the library itself is opened inside
// Find.
engine::LazyLibrary& Freetype() {
    static engine::LazyLibrary library("libfreetype.so.6");
    return library;
}

}  // namespace

// FT_New_Library shows the path: its first call has Find look the name up and keeps the address in
// a static, and later calls go straight to it. A parameter may itself be called library, since the
// macro replaces only the word in its own body, giving Freetype().Find there.
TARROWIN_FORWARD(Freetype, FT_Error, FT_New_Library, (FT_Memory memory, FT_Library* library), (memory, library))
TARROWIN_FORWARD(Freetype, void, FT_Add_Default_Modules, (FT_Library library), (library))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Done_Library, (FT_Library library), (library))
TARROWIN_FORWARD(Freetype, FT_Error, FT_New_Memory_Face,
                 (FT_Library library, const FT_Byte* data, FT_Long size, FT_Long index, FT_Face* face),
                 (library, data, size, index, face))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Done_Face, (FT_Face face), (face))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Select_Charmap, (FT_Face face, FT_Encoding encoding), (face, encoding))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Request_Size, (FT_Face face, FT_Size_Request request), (face, request))
TARROWIN_FORWARD(Freetype, FT_UInt, FT_Get_Char_Index, (FT_Face face, FT_ULong code), (face, code))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Load_Glyph, (FT_Face face, FT_UInt glyph, FT_Int32 flags), (face, glyph, flags))
TARROWIN_FORWARD(Freetype, FT_Error, FT_Render_Glyph, (FT_GlyphSlot slot, FT_Render_Mode mode), (slot, mode))
TARROWIN_FORWARD(Freetype, void, FT_GlyphSlot_Embolden, (FT_GlyphSlot slot), (slot))
TARROWIN_FORWARD(Freetype, void, FT_GlyphSlot_Oblique, (FT_GlyphSlot slot), (slot))

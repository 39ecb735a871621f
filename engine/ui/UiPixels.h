#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture the UI makes on the CPU (the glyph atlas) for the renderer to upload, rows from
// the top. `version` grows on every change, and the changed block since the renderer last took
// it is kept, so that only that block is uploaded again.
struct UiPixels {
    enum class Format { Alpha8, Rgba8 };
    int width = 0;
    int height = 0;
    Format format = Format::Alpha8;
    std::vector<std::uint8_t> data;
    std::uint64_t version = 0;
    // Changed since the last TakeDirty: columns [dirtyX0, dirtyX1), rows [dirtyY0, dirtyY1).
    mutable int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // the renderer clears it through a const view
    // Rows past this one were never marked and still hold the zeros the picture was made with, so
    // a new mirror of a half-empty atlas converts only the rows in use.
    int usedRows = 0;

    void MarkDirty(int x, int y, int w, int h) {
        if (dirtyX1 <= dirtyX0 || dirtyY1 <= dirtyY0) {
            dirtyX0 = x, dirtyY0 = y, dirtyX1 = x + w, dirtyY1 = y + h;
        } else {
            dirtyX0 = x < dirtyX0 ? x : dirtyX0;
            dirtyY0 = y < dirtyY0 ? y : dirtyY0;
            dirtyX1 = x + w > dirtyX1 ? x + w : dirtyX1;
            dirtyY1 = y + h > dirtyY1 ? y + h : dirtyY1;
        }
        usedRows = y + h > usedRows ? y + h : usedRows;
        ++version;
    }
    bool HasDirty() const { return dirtyX1 > dirtyX0 && dirtyY1 > dirtyY0; }
    void ClearDirty() const { dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0; }
};

}  // namespace engine

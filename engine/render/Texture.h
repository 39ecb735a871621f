#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };
enum class WrapMode { Clamp = 0, Repeat = 1 };

// An RGBA8 picture the renderer can draw, or a render target a camera draws into.
// Pixels are kept on the CPU (rows from the top, as image files store them) and uploaded by the
// renderer when they change; UV (0, 0) is the bottom-left corner, as in the usual engines, and a
// render target reads the same way. Always held by shared_ptr: the renderer frees its GPU copy
// when the last owner lets go.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // `rgba` holds width*height*4 bytes, rows from the top; null gives transparent black.
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* rgba = nullptr);
    // Takes `rgba` over instead of copying it (a big picture is not cleared and copied again);
    // a buffer of another size than width*height*4 gives transparent black.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t>&& rgba);
    // For a picture drawn only from its top rows: `topRows` holds whole rows from the top, and
    // every row under them is `blank`, which whoever draws the texture promises never to sample.
    // Those rows are neither held nor uploaded until a block is written into them (they go up
    // with it, whole) or the pixels are read.
    static std::shared_ptr<Texture> CreateTopRows(int width, int height, std::vector<std::uint8_t>&& topRows,
                                                  std::array<std::uint8_t, 4> blank);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // A PNG or JPEG by asset path; the same path gives the same texture while it is alive.
    // Null when it cannot be read: the reason goes to `why` when given, else to the error log.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* why = nullptr);
    // For a run that never reads pixels (headless, drawing nothing): Load still reads each PNG
    // whole, so a damaged one is refused there with the same reason, but keeps only the file and
    // decodes it when the pixels are first asked for.
    static void SetDecodeOnFirstUse(bool on);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The asset path it was loaded from; empty for a texture made in code.
    const std::string& Path() const { return path; }
    int Width() const { return width; }
    int Height() const { return height; }
    bool IsRenderTarget() const { return renderTarget; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode mode) { filter = mode; ++revision; }
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode mode) { wrap = mode; ++revision; }

    const std::vector<std::uint8_t>& Pixels() const {
        if (!encoded.empty()) Decode();
        if (storedRows < height) StoreRows(height);
        return pixels;
    }
    // For renderers: the rows from the top that are held, as Pixels() has them; any below are
    // blank and never sampled.
    int StoredRows() const { return storedRows; }
    const std::uint8_t* StoredPixels() const {
        if (!encoded.empty()) Decode();
        return pixels.data();
    }
    // Replaces a block of pixels; (x, y) is its top-left corner, `rgba` holds w*h*4 bytes, rows
    // from the top. Only the changed block is uploaded again (a glyph atlas grows this way).
    void SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba);

    // For renderers: a unique id, a counter bumped on every change, and the block changed
    // since the last upload.
    std::uint64_t Id() const { return id; }
    unsigned Revision() const { return revision; }
    unsigned DirtySince() const { return dirtySince; }
    const PixelRect& DirtyRect() const { return dirty; }  // top-down rows
    void MarkUploaded() const;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    Texture(int width, int height, bool renderTarget);
    // A picture whose pixels the caller puts in place: none are cleared first.
    static std::shared_ptr<Texture> Unfilled(int width, int height);
    void Decode() const;
    // Holds rows up to `rows` as blank ones and marks them changed, whole, for the renderer.
    void StoreRows(int rows) const;
    void MarkDirty(int x, int y, int w, int h) const;

    std::string name;
    std::string path;
    int width;
    int height;
    bool renderTarget;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    mutable std::vector<std::uint8_t> pixels;
    mutable std::vector<std::uint8_t> encoded;  // the PNG file until its pixels are first read
    mutable int storedRows;
    std::array<std::uint8_t, 4> blank{};
    std::uint64_t id;
    mutable unsigned revision = 1;  // storing blank rows on a read changes what the renderer must upload
    mutable unsigned dirtySince = 1;
    mutable PixelRect dirty{};
};

}  // namespace engine

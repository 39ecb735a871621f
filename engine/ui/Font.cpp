/*
 * Renders glyphs through SDL_ttf into one shared alpha atlas and remembers where each one went.
 * GetGlyph answers from the cache; on a miss Rasterise opens or reuses a face, crops the bitmap to
 * its visible pixels and lets Place reserve a spot. When no room is left, the atlas and the cache
 * are emptied together and the generation goes up, so a holder of texture coordinates must compare
 * AtlasGeneration and fetch its glyphs again. This state has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <map>
#include <string>
#include <tuple>

#include "engine/log/Log.h"

namespace engine {
namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kAtlasSize = 2048;
// The empty pixel between glyphs keeps filtered sampling from picking up a neighbour's edge.
constexpr int kPadding = 1;

// The font file mapped into memory once: the faces read their tables and glyphs from it instead of
// a seek and a read on the file for each (some four thousand calls for the home screen's glyphs),
// and only the pages they touch are read in. Null where it cannot be mapped; the file is then
// opened by name, as SDL_ttf does, and reports its own error.
class MappedFile {
public:
    explicit MappedFile(const char* file) : path(file) {
        const int fd = open(file, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // An empty file cannot be mapped, and the upper limit is there because SDL_RWFromConstMem
        // takes its length as an int.
        if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
            void* mapped = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) data = mapped, size = static_cast<std::size_t>(st.st_size);
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
    }
    ~MappedFile() {
        if (data) munmap(data, size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    TTF_Font* Open(int pixelSize) const {
        if (!data) return TTF_OpenFontIndex(path, pixelSize, 0);
        // The argument 1 makes SDL_ttf free the stream along with the face. The mapped bytes still
        // belong to this object, so it must outlive each face opened here.
        return TTF_OpenFontIndexRW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, pixelSize, 0);
    }

private:
    const char* path;
    void* data = nullptr;
    std::size_t size = 0;
};
}  // namespace

struct Font::Impl {
    std::unique_ptr<MappedFile> file;  // outlives the faces that read it
    std::map<std::pair<int, bool>, TTF_Font*> faces;
    // An empty optional is stored too, so a character the font lacks is not looked up again until
    // the atlas restarts.
    std::map<std::tuple<char32_t, int, bool>, std::optional<Glyph>> glyphs;
    UiPixels atlas;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    std::uint64_t generation = 0;

    // The body runs before the members are destroyed, so the faces close while the file is still
    // mapped and SDL_ttf is still running.
    ~Impl() {
        for (auto& [key, face] : faces) TTF_CloseFont(face);
        TTF_Quit();
    }

    TTF_Font* Face(int size, bool bold) {
        // Sizes outside the range share the nearest face: 600 uses the one for 512.
        size = std::clamp(size, 1, 512);
        // A failed open leaves a null entry, so the next request for that size tries again.
        auto& face = faces[{size, bold}];
        if (!face) {
            face = file->Open(size);
            if (!face) {
                Log::Error(std::string("[UI] cannot open the font at size ") + std::to_string(size) + ": " + TTF_GetError());
                return nullptr;
            }
            if (bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        }
        return face;
    }

    void ResetAtlas() {
        Log::Info("[UI] glyph atlas full; starting it again");
        std::fill(atlas.data.begin(), atlas.data.end(), 0);
        // The cached entries point at spots that are about to be reused, so they must go together
        // with the pixels.
        glyphs.clear();
        shelfX = shelfY = kPadding;
        shelfHeight = 0;
        ++generation;
        atlas.MarkDirty(0, 0, kAtlasSize, kAtlasSize);
    }

    // A free spot for a w x h bitmap (top-left, in atlas rows from the top).
    bool Place(int w, int h, int& x, int& y) {
        // Refuses what would not fit even an empty atlas, where starting again would not help.
        // With 2048 and a padding of 1, the longest side allowed is 2046.
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        // Glyphs stand side by side on shelves. At shelfX 2040 a width of 10 needs 2051, so a new
        // shelf opens below the tallest glyph of the current one.
        if (shelfX + w + kPadding > kAtlasSize) {
            shelfX = kPadding;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        // After the restart the spot is (1, 1), and the size check above ensures that the bitmap
        // fits there.
        if (shelfY + h + kPadding > kAtlasSize) {
            ResetAtlas();
        }
        x = shelfX;
        y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    // Returns nothing when the face or the character is missing. A glyph that has no visible
    // pixels or cannot be placed still comes back with its advance and a zero size, so the pen
    // moves on.
    std::optional<Glyph> Rasterise(char32_t cp, int size, bool bold) {
        TTF_Font* face = Face(size, bold);
        if (!face || !TTF_GlyphIsProvided32(face, cp)) return std::nullopt;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
        Glyph glyph;
        glyph.advance = static_cast<float>(advance);
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
        if (!surface) return glyph;
        // The pen starts where the glyph's left bearing allows; the surface's top is the ascent line.
        const int penX = minx < 0 ? -minx : 0;
        const int ascent = TTF_FontAscent(face);
        auto alphaAt = [&](int x, int y) {
            // Steps by pitch, since a surface row may be longer than its pixels.
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            return static_cast<std::uint8_t>((pixel & surface->format->Amask) >> surface->format->Ashift);
        };
        // The box starts inside out, so x1 stays -1 when no pixel is visible, as for a space.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 >= 0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (Place(w, h, ax, ay)) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        atlas.data[static_cast<std::size_t>((ay + y) * kAtlasSize + ax + x)] = alphaAt(x0 + x, y0 + y);
                atlas.MarkDirty(ax, ay, w, h);
                const float s = static_cast<float>(kAtlasSize);
                glyph.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
                // Rows count down from the ascent line, offsets up from the baseline. With an
                // ascent of 20, a last row of 19 gives 0, on the baseline, and a last row of 23
                // gives -4, below it.
                glyph.offset = glm::vec2(static_cast<float>(x0 - penX), static_cast<float>(ascent - y1 - 1));
                // Texture coordinates have their origin at the picture's bottom left.
                glyph.uvMin = glm::vec2(static_cast<float>(ax) / s, 1.0f - static_cast<float>(ay + h) / s);
                glyph.uvMax = glm::vec2(static_cast<float>(ax + w) / s, 1.0f - static_cast<float>(ay) / s);
            }
        }
        SDL_FreeSurface(surface);
        return glyph;
    }
};

Font::Font(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
Font::~Font() = default;

Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    // The first attempt is final: after a failure later calls return null without trying or
    // logging again.
    if (tried) return font.get();
    tried = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("[UI] SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    auto file = std::make_unique<MappedFile>(kFontFile);
    // Opening one face proves the font usable before anything is built on it. On failure no Impl
    // exists to shut SDL_ttf down, so that is done here.
    TTF_Font* probe = file->Open(16);
    if (!probe) {
        Log::Error(std::string("[UI] cannot open the UI font ") + kFontFile + ": " + TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    TTF_CloseFont(probe);
    auto impl = std::make_unique<Impl>();
    impl->file = std::move(file);
    impl->atlas.width = impl->atlas.height = kAtlasSize;
    impl->atlas.format = UiPixels::Format::Alpha8;
    impl->atlas.data.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    font.reset(new Font(std::move(impl)));
    return font.get();
}

std::optional<Font::Glyph> Font::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    const auto key = std::make_tuple(codepoint, pixelSize, bold);
    if (auto it = impl->glyphs.find(key); it != impl->glyphs.end()) return it->second;
    // Rasterising may start the atlas again, which empties the cache: look the slot up after.
    std::optional<Glyph> glyph = impl->Rasterise(codepoint, pixelSize, bold);
    impl->glyphs[key] = glyph;
    return glyph;
}

Font::LineMetrics Font::Metrics(int pixelSize, bool bold) {
    TTF_Font* face = impl->Face(pixelSize, bold);
    if (!face) return {};
    // SDL_ttf gives the descent as a negative number, so -5 becomes 5.
    return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(-TTF_FontDescent(face)),
            static_cast<float>(TTF_FontLineSkip(face))};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    TTF_Font* face = impl->Face(pixelSize, bold);
    return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, left, right)) : 0.0f;
}

const UiPixels& Font::Atlas() const { return impl->atlas; }
std::uint64_t Font::AtlasGeneration() const { return impl->generation; }

}  // namespace engine

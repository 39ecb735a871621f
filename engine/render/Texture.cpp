#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <png.h>
#include <stb/stb_image.h>

#include "engine/assets/AssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
// Loaded files stay shared while someone holds them; nothing is kept alive by the cache.
std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;

// The pictures the game ships are 8-bit RGB or RGBA PNGs. libpng, inflating with zlib, reads
// them several times faster than stb_image and straight into the texture's own buffer. Only a
// file it reads without a single complaint is taken from it; anything else (another kind of
// PNG, a JPEG, a fault libpng would merely warn about) goes to stb_image as before, so what
// loads, what is refused and the reason given stay the same.
struct PngReader {
    const std::vector<std::uint8_t>* file = nullptr;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool complained = false;

    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    static void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Warned(png_structp png, png_const_charp) { static_cast<PngReader*>(png_get_error_ptr(png))->complained = true; }
    static void Read(png_structp png, png_bytep out, std::size_t bytes) {
        auto& r = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (bytes > r.file->size() - r.at) png_error(png, "Read Error");
        std::memcpy(out, r.file->data() + r.at, bytes);
        r.at += bytes;
    }
};

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Neither function keeps anything with a destructor across the jump back from a libpng error.
// `expand` fills RGB out to RGBA; without it the rows stay as stored (a check reads them so).
bool ReadPngHeader(PngReader& r, bool expand, int& width, int& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_info(r.png, r.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || interlace != PNG_INTERLACE_NONE || png_get_valid(r.png, r.info, PNG_INFO_tRNS)) return false;
    if (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) return false;
    const bool filled = expand && colour == PNG_COLOR_TYPE_RGB;
    if (filled) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    const std::size_t channels = colour == PNG_COLOR_TYPE_RGB && !filled ? 3 : 4;
    if (png_get_rowbytes(r.png, r.info) != static_cast<std::size_t>(w) * channels) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return !r.complained;
}

// Null `rows` reads every row and keeps none: the same checks, without the picture's memory.
// Such a check stops, failing, once `giveUp` is set.
bool ReadPngRows(PngReader& r, png_bytepp rows, int height, const std::atomic<bool>* giveUp = nullptr) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    if (rows) png_read_image(r.png, rows);
    else
        for (int y = 0; y < height; ++y) {
            if (giveUp && giveUp->load(std::memory_order_relaxed)) return false;
            png_read_row(r.png, nullptr, nullptr);
        }
    png_read_end(r.png, nullptr);  // through IEND: a cut or damaged tail is a fault, as for stb_image
    return !r.complained;
}

bool OpenPng(PngReader& r, const std::vector<std::uint8_t>& file, bool expand, int& width, int& height) {
    constexpr std::size_t kSignature = 8;
    if (file.size() < kSignature || png_sig_cmp(file.data(), 0, kSignature)) return false;
    r.file = &file;
    r.at = kSignature;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, &PngReader::Failed, &PngReader::Warned);
    if (!r.png) return false;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return false;
    png_set_read_fn(r.png, &r, &PngReader::Read);
    png_set_sig_bytes(r.png, kSignature);
    png_set_benign_errors(r.png, 0);
    // stb_image never checked the pixel data's checksum either, and summing it costs as much
    // as inflating it.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    return ReadPngHeader(r, expand, width, height);
}

bool ReadPlainPng(const std::vector<std::uint8_t>& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    PngReader r;
    if (!OpenPng(r, file, /*expand=*/true, width, height)) return false;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    rgba.resize(stride * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = rgba.data() + y * stride;
    return ReadPngRows(r, rows.data(), height);
}

// True when ReadPlainPng would read `file`: libpng decides alike with or without the RGBA fill,
// and the same bytes read the same way again.
bool ChecksAsPlainPng(const std::vector<std::uint8_t>& file, int& width, int& height, const std::atomic<bool>* giveUp = nullptr) {
    PngReader r;
    return OpenPng(r, file, /*expand=*/false, width, height) && ReadPngRows(r, nullptr, height, giveUp);
}

bool decodeOnFirstUse = false;

// A file read and checked as Load would read and check it, possibly on a read-ahead worker.
struct CheckedFile {
    std::vector<std::uint8_t> bytes;
    bool read = false;
    bool plain = false;  // ChecksAsPlainPng passed
    int width = 0, height = 0;
};

void ReadAndCheck(const std::string& file, CheckedFile& c, const std::atomic<bool>* giveUp = nullptr) {
    c.read = ReadFile(file, c.bytes);
    c.plain = c.read && ChecksAsPlainPng(c.bytes, c.width, c.height, giveUp);
}

// Touches nothing but the file, so any thread may run it. A check given up is no result: a
// failed check would stand for a refusal.
std::shared_ptr<void> CheckAhead(const std::filesystem::path& file, const std::atomic<bool>& giveUp) {
    auto checked = std::make_shared<CheckedFile>();
    ReadAndCheck(file.string(), *checked, &giveUp);
    if (giveUp.load(std::memory_order_relaxed)) return nullptr;
    return checked;
}

}  // namespace

Texture::Texture(int w, int h, bool target)
    : width(std::max(1, w)), height(std::max(1, h)), renderTarget(target), storedRows(height), id(nextId++) {
    if (!renderTarget) pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::shared_ptr<Texture> Texture::Unfilled(int w, int h) {
    std::shared_ptr<Texture> t(new Texture(w, h, /*renderTarget=*/true));  // a target's pixels are not cleared
    t->renderTarget = false;
    return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h, const std::uint8_t* rgba) {
    std::shared_ptr<Texture> t(new Texture(w, h, false));
    if (rgba && w > 0 && h > 0) std::memcpy(t->pixels.data(), rgba, t->pixels.size());
    return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h, std::vector<std::uint8_t>&& rgba) {
    std::shared_ptr<Texture> t = Unfilled(w, h);
    const std::size_t bytes = static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
    if (rgba.size() == bytes) t->pixels = std::move(rgba);
    else t->pixels.assign(bytes, 0);
    return t;
}

std::shared_ptr<Texture> Texture::CreateTopRows(int w, int h, std::vector<std::uint8_t>&& topRows,
                                                std::array<std::uint8_t, 4> blank) {
    std::shared_ptr<Texture> t = Unfilled(w, h);
    t->blank = blank;
    const std::size_t stride = static_cast<std::size_t>(t->width) * 4;
    const std::size_t rows = std::min(topRows.size() / stride, static_cast<std::size_t>(t->height));
    t->pixels = std::move(topRows);
    t->pixels.resize(rows * stride);
    t->storedRows = static_cast<int>(rows);
    return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int w, int h) {
    return std::shared_ptr<Texture>(new Texture(w, h, true));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* why) {
    const std::string file = AssetFile(path).string();
    if (auto it = loaded.find(file); it != loaded.end())
        if (auto alive = it->second.lock()) return alive;
    int w = 0, h = 0, channels = 0;
    std::shared_ptr<Texture> t;
    CheckedFile checked;
    if (!decodeOnFirstUse) checked.read = ReadFile(file, checked.bytes);
    else if (auto ahead = std::static_pointer_cast<CheckedFile>(Resources::TakeChecked(file))) checked = std::move(*ahead);
    else ReadAndCheck(file, checked);
    std::vector<std::uint8_t>& bytes = checked.bytes;
    const bool read = checked.read;
    if (checked.plain) {
        t = Unfilled(checked.width, checked.height);
        t->encoded = std::move(bytes);
    } else if (std::vector<std::uint8_t> rgba; read && ReadPlainPng(bytes, w, h, rgba)) {
        t = Create(w, h, std::move(rgba));
    } else {
        stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!data) {
            const std::string reason =
                "cannot load " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
            if (why) *why = reason;
            else Log::Error("[Texture] " + reason);
            return nullptr;
        }
        t = Create(w, h, data);
        stbi_image_free(data);
    }
    t->SetName(std::filesystem::path(path).stem().string());
    t->path = path;
    loaded[file] = t;
    return t;
}

void Texture::SetDecodeOnFirstUse(bool on) {
    decodeOnFirstUse = on;
    // Only the check runs ahead; a picture decoded at load is read where it is needed.
    Resources::SetFileCheck(".png", on ? &CheckAhead : nullptr);
}

void Texture::Decode() const {
    const std::vector<std::uint8_t> file = std::move(encoded);
    encoded.clear();
    int w = 0, h = 0;
    // The same bytes passed the same reader at Load; only running out of memory fails here.
    if (!ReadPlainPng(file, w, h, pixels) || w != width || h != height) {
        Log::Error("[Texture] cannot decode " + path + " again");
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }
}

void Texture::StoreRows(int rows) const {
    const int from = storedRows;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    pixels.resize(static_cast<std::size_t>(rows) * stride);
    for (std::size_t i = static_cast<std::size_t>(from) * stride; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], blank.data(), 4);
    storedRows = rows;
    // The renderer never held these rows; they go up whole, so that a sample next to a block
    // written into them later reads the blank texel.
    MarkDirty(0, from, width, rows - from);
}

void Texture::SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (renderTarget || !rgba) return;
    if (!encoded.empty()) Decode();
    // Clip to the texture; the source keeps its own row length.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    if (y1 > storedRows) StoreRows(y1);
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src = rgba + (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0 - x)) * 4;
        std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
    }
    MarkDirty(x0, y0, x1 - x0, y1 - y0);
}

void Texture::MarkDirty(int x0, int y0, int w, int h) const {
    if (w <= 0 || h <= 0) return;
    const int x1 = x0 + w, y1 = y0 + h;
    if (dirty.width == 0) {
        dirty = {x0, y0, x1 - x0, y1 - y0};
    } else {
        const int dx1 = std::max(dirty.x + dirty.width, x1), dy1 = std::max(dirty.y + dirty.height, y1);
        dirty.x = std::min(dirty.x, x0);
        dirty.y = std::min(dirty.y, y0);
        dirty.width = dx1 - dirty.x;
        dirty.height = dy1 - dirty.y;
    }
    ++revision;
}

void Texture::MarkUploaded() const {
    dirtySince = revision;
    dirty = {};
}

}  // namespace engine

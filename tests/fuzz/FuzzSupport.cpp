/*
 * Supplies the fuzz targets with a scratch folder made once per process, a way to write input
 * files and a switch that silences the log's echo.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/log/Log.h"

namespace fuzz {

void QuietLogs() { engine::Log::SetEchoToStderr(false); }

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // Memory-backed where there is such a folder: the store syncs on every save.
        std::error_code ec;
        // With an error code passed, a missing folder gives false instead of throwing.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tarrowin-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern and returns a pointer into it, so the path is
        // copied out before pattern goes.
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(made);
    }();
    return dir;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz

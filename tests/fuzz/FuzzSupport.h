#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: quiet logs and a scratch folder of its own.
namespace fuzz {

// Keeps the log from stderr (libFuzzer's report goes there) and lets every entry through to no one.
void QuietLogs();
// A fresh folder (in memory where /dev/shm exists), made on the first call, removed at exit.
const std::filesystem::path& Scratch();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

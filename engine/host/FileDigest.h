#pragma once
#include <array>
#include <filesystem>
#include <optional>

namespace engine {

// Digests of file contents, as the asset-pack copy compares source and target.
class FileDigest {
public:
    using Md5Digest = std::array<unsigned char, 16>;
    // None when the file cannot be read.
    static std::optional<Md5Digest> Md5(const std::filesystem::path& file);
};

}  // namespace engine

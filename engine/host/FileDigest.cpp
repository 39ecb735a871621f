/*
 * Computes a file's MD5 with OpenSSL, reading 64 KiB at a time so that memory use does not grow
 * with the file.
 */
#include "engine/host/FileDigest.h"

#include <fstream>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace engine {

std::optional<FileDigest::Md5Digest> FileDigest::Md5(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    std::vector<char> buffer(64 * 1024);
    // The last read may come up short and end the loop, yet its bytes still count: 100 KiB arrives
    // as 65536, then 36864.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1) return std::nullopt;
    }
    // End of file also stops the loop; only badbit marks a read error.
    if (in.bad()) return std::nullopt;
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) return std::nullopt;
    return digest;
}

}  // namespace engine

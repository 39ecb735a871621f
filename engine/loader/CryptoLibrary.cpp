// libcrypto serves only the MD5 of downloaded asset packs, which a run seldom checks; it is opened
// then rather than relocated at every start.
#include <openssl/evp.h>

#include "engine/loader/LazyLibrary.h"

namespace {

engine::LazyLibrary& Crypto() {
    static engine::LazyLibrary library("libcrypto.so.3");
    return library;
}

}  // namespace

TARROWIN_FORWARD(Crypto, EVP_MD_CTX*, EVP_MD_CTX_new, (void), ())
TARROWIN_FORWARD(Crypto, void, EVP_MD_CTX_free, (EVP_MD_CTX * context), (context))
TARROWIN_FORWARD(Crypto, int, EVP_DigestInit_ex, (EVP_MD_CTX * context, const EVP_MD* type, ENGINE* impl), (context, type, impl))
TARROWIN_FORWARD(Crypto, int, EVP_DigestUpdate, (EVP_MD_CTX * context, const void* data, size_t count), (context, data, count))
TARROWIN_FORWARD(Crypto, int, EVP_DigestFinal_ex, (EVP_MD_CTX * context, unsigned char* digest, unsigned int* length),
                 (context, digest, length))
TARROWIN_FORWARD(Crypto, const EVP_MD*, EVP_md5, (void), ())

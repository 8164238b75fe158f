/*
 * Decides whether a checksum has the form of an MD5 and compares a file's real MD5 with one.
 * VerifyFile hashes the file through Md5OfFile and passes on its read errors, so Invalid from it
 * means that the file was read but differs.
 */
#include "core/download/ContentChecksum.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <fstream>
#include <memory>

namespace Tamblewood::Networking {
namespace {

// An MD5 is 16 bytes, written as two hexadecimal digits each.
constexpr std::size_t kMd5HexLength = 32;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

}  // namespace

bool ContentChecksum::IsContentHash(std::string_view checksum) {
    if (checksum.size() != kMd5HexLength) return false;
    for (char c : checksum) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

tw::Result<std::string> ContentChecksum::Md5OfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return tw::Status::Io("cannot open " + path + " to hash it");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        return tw::Status::Failure("the MD5 digest is not available");
    }
    std::array<char, 64 * 1024> buffer{};
    // The last read usually comes up short and sets the fail bit, yet gcount still counts its
    // bytes: a file of 70000 bytes is hashed as 65536 and then 4464.
    while (file) {
        file.read(buffer.data(), buffer.size());
        if (file.gcount() > 0)
            EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(file.gcount()));
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (file.bad()) return tw::Status::Io("cannot read " + path + " to hash it");
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x5d becomes "5d".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

tw::Status ContentChecksum::VerifyFile(const std::string& path, std::string_view contentHash) {
    tw::Result<std::string> actual = Md5OfFile(path);
    if (!actual) return actual.GetStatus();
    // Only the expected hash needs lowering, since Md5OfFile writes lower-case digits.
    if (actual.Value() != Lowered(contentHash)) {
        return tw::Status::Invalid("the file's MD5 " + actual.Value() + " is not the item's checksum " +
                                   Lowered(contentHash));
    }
    return tw::Status::Success();
}

}  // namespace Tamblewood::Networking

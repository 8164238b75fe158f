// The content servers name each downloadable item with a checksum. Where that checksum is a
// content hash (32 hexadecimal digits: the MD5 of the item's file as served), the downloaded bytes
// must hash to it before anything is unpacked or stored; any other checksum is an opaque version
// tag that only tells items apart. Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace Tamblewood::Networking {

class ContentChecksum {
public:
    ContentChecksum() = delete;

    // True for 32 hexadecimal digits, in either case.
    static bool IsContentHash(std::string_view checksum);
    // The file's MD5 as 32 lower-case hexadecimal digits; Io when it cannot be read.
    static tw::Result<std::string> Md5OfFile(const std::string& path);
    // Whether the file hashes to the content hash, compared without regard to case.
    static tw::Status VerifyFile(const std::string& path, std::string_view contentHash);
};

}  // namespace Tamblewood::Networking

/*
 * Pins down which strings count as a content hash, and checks hashing and comparison on a small
 * temporary file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/download/ContentChecksum.h"

namespace Tamblewood::Networking {
namespace {

TEST(ContentChecksumTest, OnlyThirtyTwoHexDigitsNameAContentHash) {
    // The near misses are one digit short, one digit long, and the right length with a "g" in it;
    // the upper-case form must pass.
    const struct {
        const char* checksum;
        bool isHash;
    } cases[] = {
        {"5d41402abc4b2a76b9719d911017c592", true},
        {"5D41402ABC4B2A76B9719D911017C592", true},
        {"5d41402abc4b2a76b9719d911017c59", false},
        {"5d41402abc4b2a76b9719d911017c5920", false},
        {"5d41402abc4b2a76b9719d911017c59g", false},
        {"v5", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentChecksum::IsContentHash(c.checksum), c.isHash) << c.checksum;
}

TEST(ContentChecksumTest, HashesAFileAndComparesWithoutRegardToCase) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ContentChecksumTest-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << "hello";

    EXPECT_EQ(ContentChecksum::Md5OfFile(path.string()).Value(), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_TRUE(ContentChecksum::VerifyFile(path.string(), "5D41402ABC4B2A76B9719D911017C592").Ok());
    // This hash is well formed but belongs to other content, so the answer is Invalid.
    EXPECT_EQ(ContentChecksum::VerifyFile(path.string(), std::string(32, 'a')).GetCode(),
              tw::Status::Code::Invalid);
    std::filesystem::remove(path);
    // With the file gone, opening it fails, which gives Io.
    EXPECT_EQ(ContentChecksum::Md5OfFile(path.string()).GetCode(), tw::Status::Code::Io);
}

}  // namespace
}  // namespace Tamblewood::Networking

// Test support: the bytes of a zip archive made with libzip from (entry name, content) pairs, in
// order and stored uncompressed. Entry names are written as given, so a test can make an archive
// with a hostile name. Test support only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tw::net::testing {

inline std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    static int sequence = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tw-zip-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++));
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive) return {};
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        EXPECT_GE(index, 0) << name << ": " << zip_strerror(archive);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

}  // namespace tw::net::testing

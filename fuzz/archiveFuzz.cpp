// A zip archive (shipped content, a downloaded update): extraction into a folder that already
// holds a file and a folder, as an installed content folder would.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/archive/ZipExtractor.h"

namespace {

namespace fs = std::filesystem;

// The extractor stages its work either beside the target or in a staging folder it is given.
template <class Path>
void Extract(const Path& archive, const Path& target, const Path& staging) {
    if constexpr (requires { tw::archive::ExtractZip(archive, target, staging); }) {
        (void)tw::archive::ExtractZip(archive, target, staging);
    } else {
        (void)tw::archive::ExtractZip(archive, target);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& scratch = tw::fuzz::FreshScratch("archive");
    const fs::path target = scratch / "content";
    fs::create_directories(target / "folder");
    std::ofstream(target / "file.txt") << "kept";
    std::ofstream(target / "folder" / "inner.txt") << "kept";
    const fs::path archive = scratch / "input.zip";
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Extract(archive.string(), target.string(), (scratch / "staging").string());
    return 0;
}

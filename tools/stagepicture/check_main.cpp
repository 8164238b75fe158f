// picturecheck LEVEL_DETAILS.zip STAGE_IMAGES.zip: unpacks both shipped archives into a scratch
// folder, checks the description pictures of every shipped mission (PictureCheck), prints each
// problem and a summary, and exits 1 when any problem was found.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/archive/ZipExtractor.h"
#include "platform/engine/Console.h"
#include "tools/stagepicture/PictureCheck.h"

namespace {

namespace fs = std::filesystem;

bool Unpack(const fs::path& archive, const fs::path& folder, const fs::path& scratch) {
    const tw::Result<int> extracted =
        tw::archive::ExtractZip(archive.string(), folder.string(), scratch.string());
    if (!extracted.Ok())
        std::cerr << "picturecheck: cannot unpack " << archive << ": " << extracted.Message() << "\n";
    return extracted.Ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picturecheck LEVEL_DETAILS.zip STAGE_IMAGES.zip\n";
        return 2;
    }
    // The readers log every refusal as well; the report below says each once.
    tw::engine::Console::SetEchoToStderr(false);
    const fs::path scratch = fs::temp_directory_path() / ("tw-picturecheck-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    int exitCode = 1;
    if (Unpack(argv[1], scratch / "levels", scratch / "staging") &&
        Unpack(argv[2], scratch / "images", scratch / "staging")) {
        const tw::tools::PictureReport report =
            tw::tools::PictureCheck::Run(scratch / "levels", scratch / "images");
        for (const std::string& problem : report.problems) std::cerr << problem << "\n";
        std::cout << report.questions << " questions, " << report.pictures << " pictures checked, "
                  << report.problems.size() << " problems\n";
        exitCode = report.Passed() ? 0 : 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return exitCode;
}

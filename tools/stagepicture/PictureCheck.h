// The check of the shipped description pictures. For every question of every shipped level-stage
// file and every language with a picture folder, the picture that the description panel loads (the
// first picture entry's path for that language, under "Resources/<language code>") must be there,
// decode as a PNG and be the top view of the question's own map as drawn now; every language folder
// must hold the general picture that the panel falls back to. Works on unpacked folders; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::tools {

struct PictureReport {
    std::vector<std::string> problems;  // one line each, naming the program, the question and the file
    int questions = 0;                  // questions whose pictures were checked
    int pictures = 0;                   // picture files checked, the general ones included
    bool Passed() const { return problems.empty(); }
};

class PictureCheck {
public:
    // The general picture, in every language folder.
    static constexpr const char* kGeneralPicture = "/images/General_1.png";

    PictureCheck() = delete;

    // `levelDetails` holds the level-stage files and their question maps as the level-details
    // archive unpacks; `stageImages` holds the folder "Resources" as the stage-images archive unpacks.
    static PictureReport Run(const std::filesystem::path& levelDetails,
                             const std::filesystem::path& stageImages);
};

}  // namespace tw::tools

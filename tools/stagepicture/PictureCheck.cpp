/*
 * Compares picture files on disk with freshly drawn maps and collects every mismatch as a line of
 * text. Run builds one Checker, has it look at the general picture of each language, then at each
 * program's level-stage file, and finally moves the report out. For a question, the map is
 * rendered once and that canvas is compared with the file of each language. A failed step adds a
 * problem and ends that step alone, so one run lists the faults of all programs.
 */
#include "tools/stagepicture/PictureCheck.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include "learning/LCLevelDetails.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "tools/stagepicture/StagePicture.h"
#include "ui/LanguageManager.h"

namespace tw::tools {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The languages that have a picture folder of their own.
constexpr std::array kLanguages = {core::LangType::English,
                                   core::LangType::TraditionalChinese,
                                   core::LangType::SimplifiedChinese,
                                   core::LangType::Spanish,
                                   core::LangType::Thai,
                                   core::LangType::Korean,
                                   core::LangType::Arab};

// Empty when the file cannot be opened. A file of zero bytes gives an empty vector instead, so it
// is later reported as unreadable content and not as missing.
std::optional<Bytes> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::optional<Bytes> bytes = ReadBytes(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Carries the report through the checks. The methods write to it through Problem and the two
// counters, and return nothing themselves.
class Checker {
public:
    Checker(const fs::path& levelDetailsFolder, const fs::path& stageImagesFolder)
        : levelDetails(levelDetailsFolder), resources(stageImagesFolder / "Resources") {}

    void CheckGeneralPictures() {
        for (const core::LangType lang : kLanguages) {
            const std::string folder = ui::LanguageManager::GetShortLangCode(lang, false).value_or("");
            // Without an expected canvas the file has to exist and decode, but its content is
            // compared with nothing.
            CheckPicture("the general picture", folder, PictureCheck::kGeneralPicture, std::nullopt);
        }
    }

    // A level-stage file that is missing or refused costs one problem line, and none of its
    // questions are counted.
    void CheckProgram(core::LCEnum::ProgramType program, std::string_view fileName) {
        const std::string name = learning::LCProgramDetails::ProgramTypeName(program);
        const std::optional<std::string> text = ReadText(levelDetails / fileName);
        if (!text) return Problem(name + ": its level-stage file " + std::string(fileName) + " is missing");
        const auto collection = learning::LCLevelDetailsCollection::FromJsonText(*text);
        if (!collection.Ok())
            return Problem(name + ": " + std::string(fileName) + " " + collection.Message());
        for (const learning::LCLevelDetails& level : collection.Value()->levels) {
            for (const learning::LCStageDetails& stage : level.stages) {
                for (const learning::QuestionInLCStageDetails& question : stage.questions)
                    CheckQuestion(name, question);
            }
        }
    }

    // Callable on an rvalue alone, because it empties the checker: it has to be the last call.
    PictureReport Report() && { return std::move(report); }

private:
    void CheckQuestion(const std::string& program, const learning::QuestionInLCStageDetails& question) {
        // Counted before the early return, so a question without picture entries is included.
        ++report.questions;
        if (question.info.imagesAndText.empty()) return;  // the panel shows the general picture
        const learning::QuestionInStagePopupImageAndText& shown = question.info.imagesAndText.front();
        const std::string who =
            program + " question " + std::to_string(question.id) + " (" + question.fileName + ")";
        // Drawn outside the language loop, as one rendering serves all languages. When the map
        // cannot be drawn this is empty, and the files are still checked for presence and format.
        const std::optional<Canvas> expected = DrawnPicture(who, question.fileName);
        for (const core::LangType lang : kLanguages) {
            const std::string path = shown.image.GetValue(lang).value_or("");
            // A skipped language does not add to the picture count.
            if (path.empty()) continue;  // names no picture: the panel shows the general one
            const std::string folder = ui::LanguageManager::GetShortLangCode(lang, false).value_or("");
            CheckPicture(who, folder, path, expected);
        }
    }

    // The picture of the question's map as the tool draws it now; none, with a problem, when the
    // map cannot be drawn.
    std::optional<Canvas> DrawnPicture(const std::string& who, const std::string& mapFile) {
        tw::Result<Canvas> picture = StagePicture::RenderFile(levelDetails / mapFile);
        if (!picture.Ok()) {
            Problem(who + ": " + picture.Message());
            return std::nullopt;
        }
        return std::move(picture).Value();
    }

    void CheckPicture(const std::string& who, const std::string& folder, const std::string& path,
                      const std::optional<Canvas>& expected) {
        ++report.pictures;
        // The path brings its own leading slash: "kr" and "/images/mission.png" give
        // "Resources/kr/images/mission.png".
        const std::string shown = "Resources/" + folder + path;
        // relative_path drops the leading slash. Joined as it stands, an absolute path would
        // replace the folders before it.
        const std::optional<Bytes> bytes = ReadBytes(resources / folder / fs::path(path).relative_path());
        if (!bytes) return Problem(who + ": " + shown + " is missing");
        const tw::Result<Canvas> picture = Canvas::FromPng(*bytes);
        if (!picture.Ok()) return Problem(who + ": " + shown + " is not a PNG picture");
        // Compares the size and every byte, with no tolerance. A change to the drawing code that
        // alters a single pixel therefore makes the stored pictures fail until they are drawn
        // again.
        if (expected && !(picture.Value() == *expected)) {
            Problem(who + ": " + shown + " is not the top view of the map it names");
        }
    }

    void Problem(std::string line) { report.problems.push_back(std::move(line)); }

    fs::path levelDetails;
    fs::path resources;
    PictureReport report;
};

}  // namespace

// The general pictures come first, then the programs in the order of the dictionary, and the
// problem lines keep that order.
PictureReport PictureCheck::Run(const fs::path& levelDetails, const fs::path& stageImages) {
    Checker checker(levelDetails, stageImages);
    checker.CheckGeneralPictures();
    for (const auto& [program, fileName] :
         learning::LCLevelManager::LevelDetailsJSONFileNameByProgramTypeDict) {
        checker.CheckProgram(program, fileName);
    }
    return std::move(checker).Report();
}

}  // namespace tw::tools

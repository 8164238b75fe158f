/*
 * Reads stage pictures and level-details files from the local shipped folder and hands the outcome
 * to a callback. Both entry points put the callback in a shared_ptr and post the first read
 * through NextFrame, so the later steps of a fetch share one callable. A picture fetch works
 * through its fallbacks by posting itself again with another language or path. A level-details
 * fetch posts itself again with one read fewer while the file cannot be read. A step either posts
 * exactly one further step or finishes the fetch, which keeps the callback to a single call.
 */
#include "net/ShippedFileRequests.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "core/GameDataConstant.h"
#include "core/GameSetting.h"
#include "net/ConverterHooks.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "ui/LanguageManager.h"

namespace Tamblewood::Networking {
namespace {

using tw::engine::Console;
using ProgramType = tw::core::LCEnum::ProgramType;

const char* StageImageLanguageFolder(tw::core::LangType langType) {
    switch (langType) {
        case tw::core::LangType::TraditionalChinese:
            return "tc";
        case tw::core::LangType::SimplifiedChinese:
            return "sc";
        case tw::core::LangType::Spanish:
            return "es";
        case tw::core::LangType::Thai:
            return "th";
        case tw::core::LangType::Korean:
            return "kr";
        case tw::core::LangType::Arab:
            return "ar";
        default:  // English, Portuguese and anything else
            return "en";
    }
}

// Runs `work` at the start of the next frame, or at once without an engine.
void NextFrame(std::function<void()> work) {
    // Without an engine the work runs inside this call, so a callback can fire before the entry
    // point returns and the retries nest as plain recursion. The chains are short, three reads at
    // most for level details, so the depth stays small.
    if (tw::engine::Engine* engine = tw::engine::Engine::TryCurrent()) {
        engine->Queue().Post(std::move(work));
    } else {
        work();
    }
}

// The whole file; none when it is not a readable regular file.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    // The error_code overload makes a missing path or a file system error come back as false
    // instead of an exception. A folder path also ends here, which is what LevelDetailsPath gives
    // for a program without a file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt. FetchLevelDetails depends on the
    // difference: it retries an unreadable file but gives up on an empty one at once.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PictureContentType(const std::string& path) {
    // The comparison is case-sensitive, so "a.PNG" gets the general binary type.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

std::optional<FetchedPicture> ReadPicture(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    // A picture file with no bytes counts as missing, so the fallbacks go on past it.
    if (!bytes || bytes->empty()) return std::nullopt;
    return FetchedPicture{std::move(*bytes), PictureContentType(path)};
}

// One pass tries one path. With English as root, a Spanish request for a picture that exists
// nowhere reads the "es" folder, then the "en" folder, then the general picture in "en", and ends
// with nullopt.
void FetchStageImage(std::string imageRelativePath, tw::core::LangType langType,
                     std::shared_ptr<ShippedFileRequests::OnPictureFinished> onFinished) {
    const std::string path = ShippedFileRequests::StageImagePath(imageRelativePath, langType);
    if (std::optional<FetchedPicture> picture = ReadPicture(path)) {
        if (*onFinished) (*onFinished)(std::move(picture));
        return;
    }
    const tw::core::LangType root = tw::core::GameSetting::GetRootLanguage();
    const std::string general(tw::core::GameDataConstant::DefaultQuestionImageFileName);
    // The language is tested before the path, so the step to the general picture is taken only
    // once langType is the root language. The general path can then equal imageRelativePath, and
    // that equality is what stops the chain.
    if (langType != root) {
        Console::Error("Stage image " + imageRelativePath + " not found for language " +
                       tw::ui::LanguageManager::LangTypeName(langType) + ". Now try with root language.");
        NextFrame(
            [imageRelativePath, root, onFinished] { FetchStageImage(imageRelativePath, root, onFinished); });
    } else if (imageRelativePath != general) {
        Console::Error("Stage image " + imageRelativePath + " not found. Now try with general image.");
        NextFrame([general, langType, onFinished] { FetchStageImage(general, langType, onFinished); });
    } else {
        Console::Error("General stage image also not found.");
        if (*onFinished) (*onFinished)(std::nullopt);
    }
}

// readsLeft includes the read about to be made: the passes run with 3, 2 and 1, and a failure at 1
// is final.
void FetchLevelDetails(std::string path, int readsLeft,
                       std::shared_ptr<ShippedFileRequests::OnLevelDetailsFinished> onFinished) {
    auto finish = [&onFinished](std::shared_ptr<tw::learning::LCLevelDetailsCollection> collection) {
        if (*onFinished) (*onFinished)(std::move(collection));
    };
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        Console::Warning("GetClassFromWebGLStreamingJSONFile failure :: cannot read " + path);
        if (readsLeft <= 1) {
            Console::Error("GetLevelDetailsJSONByProgramType: " + path + " could not be read after " +
                           std::to_string(ShippedFileRequests::MaxLevelDetailsReads) + " tries; given up.");
            finish(nullptr);
            return;
        }
        // The closure holds its own copies, since this call has returned by the time a queued step
        // runs.
        NextFrame([path, readsLeft, onFinished] { FetchLevelDetails(path, readsLeft - 1, onFinished); });
        return;
    }
    if (text->empty()) {
        Console::Error("GetClassFromWebGLStreamingJSONFile :: NULL OR EMPTY from " + path);
        finish(nullptr);
        return;
    }
    // A missing reader is turned into a failed result, so it takes the same logging and null path
    // as text the reader rejects.
    const ConverterHooks::LevelDetailsReader& reader = ConverterHooks::GetLevelDetailsReader();
    tw::Result<std::shared_ptr<tw::learning::LCLevelDetailsCollection>> collection =
        reader ? reader(*text) : tw::Status::Unavailable("no level-details reader is installed");
    if (!collection.Ok()) {
        Console::Error("GetLevelDetailsJSONByProgramType JSON convert error :: " + collection.Message());
    }
    finish(std::move(collection).ValueOr(nullptr));
}

}  // namespace

std::string ShippedFileRequests::StageImagePath(const std::string& imageRelativePath,
                                                tw::core::LangType langType) {
    // The parts are joined without separators: the base folder has to end in a slash and the
    // relative path has to begin with one.
    return tw::core::GameDataConstant::WebGLStageImagesResourcesFolderPath() +
           StageImageLanguageFolder(langType) + imageRelativePath;
}

std::string ShippedFileRequests::LevelDetailsPath(ProgramType programType, Edition edition) {
    std::string path = tw::core::GameDataConstant::WebGLLevelDetailsJSONFolderPath();
    switch (programType) {
        case ProgramType::FullVersion:
            return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_FullVersion);
        case ProgramType::Explorer:
            return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_Explorer);
        case ProgramType::HourOfCode:
            return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_HourOfCode);
        case ProgramType::LearningKit:
            return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_LearningKit);
        case ProgramType::Tinkerweek:
            return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_Tinkerweek);
        case ProgramType::Pebblerun:
            // This is the one program whose path depends on the edition.
            if (edition == Edition::RirudadiZoriva) {
                return path + std::string(tw::core::GameDataConstant::LevelDetailsJSONFileName_Pebblerun);
            }
            return path;
        default:
            return path;
    }
}

void ShippedFileRequests::GetStageImageByRelativePath(const std::string& imageRelativePath,
                                                      tw::core::LangType langType,
                                                      OnPictureFinished onFinished) {
    // NextFrame takes a std::function, which needs a copyable closure; sharing the callback also
    // spares a copy of it at each retry.
    auto shared = std::make_shared<OnPictureFinished>(std::move(onFinished));
    NextFrame(
        [imageRelativePath, langType, shared] { FetchStageImage(imageRelativePath, langType, shared); });
}

void ShippedFileRequests::GetLevelDetailsJSONByProgramType(ProgramType programType, Edition edition,
                                                           OnLevelDetailsFinished onFinished) {
    if (edition == Edition::RirudadiZoriva) {
        Console::Log("fullPath:: " + tw::core::GameDataConstant::WebGLLevelDetailsJSONFolderPath());
    }
    auto shared = std::make_shared<OnLevelDetailsFinished>(std::move(onFinished));
    // The path is worked out now, while a stage picture's path is built anew in each pass.
    NextFrame([path = LevelDetailsPath(programType, edition), shared] {
        FetchLevelDetails(path, MaxLevelDetailsReads, shared);
    });
}

}  // namespace Tamblewood::Networking

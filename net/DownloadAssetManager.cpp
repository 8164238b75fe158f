/*
 * Gives the base updater its answers about one content item: where it stands in the reply, which
 * value identifies it, whether to install it, what its archive may write, where that goes and what
 * follows. Identifying values travel as JSON text in the item's dictionary and lose their quotes
 * only when they are used. Level items all unpack to one fixed file name in one folder, so
 * PostUpdateAction must move or remove that file before another level item is unpacked. The
 * catalogue itself is reached only through the two hook sets.
 */
#include "net/DownloadAssetManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AccountStoreView.h"
#include "core/GameDataConstant.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "core/util/LocalPaths.h"
#include "net/ContentCatalogueHooks.h"
#include "net/ConverterHooks.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using tw::engine::Console;
using AssetType = DownloadEnum::DownloadAssetType;
using ProgramType = LCEnum::ProgramType;

// The catalogue file of a level item, as its archive holds it.
constexpr std::string_view kExtractedLevelDetailsFileName = "levelstage.json";

// Used both as the unpacking destination and by the follow-up move, which must agree on where the
// extracted file lies.
std::string LevelDetailsFolder() {
    return Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" +
           std::string(::GameDataConstant::LevelDetailsJSONFolderName);
}

// The identifying key of each kind's items.
std::optional<std::string> KeyOf(AssetType assetType) {
    // A value outside the four cases leaves the switch and gives none, which
    // GetAdditionalInfoKeyList passes on.
    switch (assetType) {
        case AssetType::LevelDetails:
            return "productType";
        case AssetType::QuestionsByStage:
            return "stageId";
        case AssetType::AssetBundle:
            return "fileName";
        case AssetType::TNCPP:
            return "version";
    }
    return std::nullopt;
}

// The archive folder of the terms pages and of the question maps, as the shipped content lays them out.
constexpr std::string_view kTermsFolderEntry = "tncpp/";
constexpr std::string_view kQuestionsFolderEntry = "questions/";

// Whether an entry lies inside the folder `prefix` (ending in "/"), or is that folder itself.
bool IsInside(std::string_view entry, std::string_view prefix) {
    // The slash is part of the comparison: for "tncpp/" the entries "tncpp/a.html" and "tncpp"
    // match, while "tncpp2/a.html" does not.
    return entry.starts_with(prefix) || entry == prefix.substr(0, prefix.size() - 1);
}

// A kept value's text with every double quote removed: a string gives its characters, a number
// its digits.
std::string IdentifierText(std::string text) {
    // The kept texts "12" (with its quotes) and 12 both give 12, so the server may send an
    // identifier either way.
    std::erase(text, '"');
    return text;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // Streaming an empty file sets the fail bit on `text`, not on `file`, so an empty file gives
    // an empty string and not none.
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

// Refuses a catalogue file that the catalogue's reader (when installed) cannot read.
tw::Status CheckCatalogueText(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return tw::Status::NotFound("the archive holds no " + std::string(kExtractedLevelDetailsFileName));
    const ConverterHooks::LevelDetailsReader& reader = ConverterHooks::GetLevelDetailsReader();
    // Without a reader the check shows only that the file could be opened and read; its content
    // goes unexamined.
    if (!reader) return tw::Status::Success();
    // Only success matters here. The parsed collection is dropped, and the catalogue is reread
    // through ReloadDetails after the move.
    const auto read = reader(*text);
    if (!read.Ok()) return tw::Status::Invalid("its catalogue file does not read: " + read.Message());
    return tw::Status::Success();
}

}  // namespace

const std::map<std::string, LCEnum::ProgramType>& DownloadAssetManager::ProductTypeStrToProgramTypeDict() {
    // Built on the first call and kept for the process, so the returned reference stays valid.
    // Lookups match the whole text, case included.
    static const std::map<std::string, ProgramType> dict = {
        {"learning_centre_full", ProgramType::FullVersion}, {"explorer_program", ProgramType::Explorer},
        {"hour_of_code", ProgramType::HourOfCode},          {"learning_kit", ProgramType::LearningKit},
        {"tinkerweek_2019", ProgramType::Tinkerweek},       {"pebblerun", ProgramType::Pebblerun},
    };
    return dict;
}

LCEnum::ProgramType DownloadAssetManager::GetProgramTypeByProductTypeStr(const std::string& productType) {
    const auto found = ProductTypeStrToProgramTypeDict().find(productType);
    return found == ProductTypeStrToProgramTypeDict().end() ? ProgramType::Undefined : found->second;
}

DownloadAssetManagerBase::NodeTypeOnAPI DownloadAssetManager::GetNodeTypeOnAPI(AssetType assetType) {
    switch (assetType) {
        case AssetType::LevelDetails:
        case AssetType::QuestionsByStage:
        case AssetType::AssetBundle:
            return NodeTypeOnAPI::JSONArray;
        case AssetType::TNCPP:
            // Terms are a single object, and a value outside the enumerators gets the same answer.
            break;
    }
    return NodeTypeOnAPI::JSONObject;
}

std::string DownloadAssetManager::GetNodeNameOnAPI(AssetType assetType) {
    switch (assetType) {
        case AssetType::LevelDetails:
            return "level";
        case AssetType::QuestionsByStage:
            return "question";
        case AssetType::AssetBundle:
            return "assetBundle";
        case AssetType::TNCPP:
            return "tncpp";
    }
    return "";
}

std::optional<std::vector<std::string>> DownloadAssetManager::GetAdditionalInfoKeyList(AssetType assetType) {
    std::optional<std::string> key = KeyOf(assetType);
    if (!key) return std::nullopt;
    return std::vector<std::string>{*key};
}

std::string DownloadAssetManager::ConvertAdditionalInfoValue(AssetType, const std::string&,
                                                             const nlohmann::json& rawValue) {
    // dump keeps a string's quotes, so the kept text must pass through IdentifierText before it is
    // compared with a product type or used in a path.
    return rawValue.dump();
}

std::optional<std::string> DownloadAssetManager::ConvertWholeAdditionalInfoToString(
    AssetType assetType, const std::map<std::string, std::string>& additionalInfoDict) {
    // Terms give no identifier text although KeyOf names "version" for them; PostUpdateAction
    // reads the version straight from the dictionary.
    if (assetType == AssetType::TNCPP) return std::nullopt;
    std::optional<std::vector<std::string>> keys = GetAdditionalInfoKeyList(assetType);
    if (!keys) return std::nullopt;
    std::optional<std::string> text;
    // KeyOf supplies a single key, so the loop yields that key's text, or none when the item lacks
    // it. With several keys the last one found would win.
    for (const std::string& key : *keys) {
        if (auto found = additionalInfoDict.find(key); found != additionalInfoDict.end()) {
            text = IdentifierText(found->second);
        }
    }
    return text;
}

bool DownloadAssetManager::GetIsValidUpdateItem(const UpdateItem&) { return true; }

bool DownloadAssetManager::GetIsInstallableItem(const UpdateItem& item) {
    // Only level items depend on a program. A missing product type becomes "", which is not in the
    // dictionary and so counts as Undefined. While the file-name hook is unset, even a known
    // product type is refused.
    if (item.assetType != AssetType::LevelDetails) return true;
    const std::string productType =
        ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict).value_or("");
    const ProgramType programType = GetProgramTypeByProductTypeStr(productType);
    if (programType != ProgramType::Undefined && ContentCatalogueHooks::LevelDetailsJSONFileName(programType))
        return true;
    // Checked before the download, so nothing of an item no program reads is ever unpacked.
    Console::Error("LevelDetailsJSONFileName not found for productTypeStr = " + productType);
    return false;
}

tw::archive::EntryFilter DownloadAssetManager::GetItemEntryFilter(const UpdateItem& item) {
    switch (item.assetType) {
        case AssetType::LevelDetails:
            // An exact match: the file must stand at the archive's root, and "x/levelstage.json"
            // is refused.
            return [](std::string_view entry) { return entry == kExtractedLevelDetailsFileName; };
        case AssetType::QuestionsByStage: {
            const std::string stage =
                ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict).value_or("");
            // A stage id that is no plain name owns no folder, so its archive may write nothing.
            if (!Core::LocalPaths::IsBareFileName(stage)) return [](std::string_view) { return false; };
            // Stage 12 gives "questions/12/", so "questions/12/a.json" passes and
            // "questions/123/a.json" does not. The filter takes its own copy of the folder because
            // it is called after this method's locals are gone.
            const std::string folder = std::string(kQuestionsFolderEntry) + stage + "/";
            return [folder](std::string_view entry) {
                return IsInside(entry, folder) || entry == kQuestionsFolderEntry;
            };
        }
        case AssetType::TNCPP:
            return [](std::string_view entry) { return IsInside(entry, kTermsFolderEntry); };
        case AssetType::AssetBundle:
            break;
    }
    // An empty filter for asset bundles, which GetIsNeedUnzip reports as not being archives to
    // unpack.
    return {};
}

std::string DownloadAssetManager::GetItemDestPath(const UpdateItem& item) {
    switch (item.assetType) {
        case AssetType::LevelDetails:
        case AssetType::QuestionsByStage:
            // Question entries carry their own "questions/<stageId>/" prefix, so stages stay apart
            // below this shared folder.
            return LevelDetailsFolder();
        case AssetType::AssetBundle: {
            // A server's file name is joined to the bundle folder only when it is a bare name.
            const std::optional<std::string> name =
                ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict);
            // A missing file name and one that gets no local path both end as the empty path.
            std::optional<std::string> path =
                name ? Core::GameUtil::GetLocalAssetBundleFileFullPath(*name) : std::nullopt;
            return path.value_or("");
        }
        case AssetType::TNCPP:
            // The entries begin with "tncpp/" themselves, so the pages land in that subfolder of
            // the data folder.
            return Core::FrameworkConstant::PersistentDataPath();
    }
    return "";
}

// Asset bundles are the exception: GetItemDestPath gives them a full file path, not a folder to
// unpack into.
bool DownloadAssetManager::GetIsNeedUnzip(const UpdateItem& item) {
    return item.assetType == AssetType::LevelDetails || item.assetType == AssetType::QuestionsByStage ||
           item.assetType == AssetType::TNCPP;
}

// Only a level item can report failure here; a terms item without a version still counts as done.
bool DownloadAssetManager::PostUpdateAction(const UpdateItem& item) {
    switch (item.assetType) {
        case AssetType::LevelDetails: {
            tw::Status moved = PostUnzipLevelDetailsAction(item);
            if (!moved.Ok()) Console::Error("PostUnzipAction refused the level item : " + moved.Message());
            return moved.Ok();
        }
        case AssetType::TNCPP:
            if (auto version = item.additionalInfoDict.find("version");
                version != item.additionalInfoDict.end()) {
                // The dictionary holds JSON text, so the quotes are removed before the version is
                // stored.
                Core::AccountStoreView::SetCachedTNCPPVersion(IdentifierText(version->second));
            } else {
                Console::Warning("The terms item names no version; the cached terms version is kept.");
            }
            return true;
        case AssetType::QuestionsByStage:
        case AssetType::AssetBundle:
            break;
    }
    return true;
}

// Works in a fixed order: find the program's file name, check the extracted text, rename it over
// the target, then reread. Each refusal first tries to remove the extracted file, so that a later
// level item does not find a leftover under the same name.
tw::Status DownloadAssetManager::PostUnzipLevelDetailsAction(const UpdateItem& item) {
    const std::string extracted = LevelDetailsFolder() + "/" + std::string(kExtractedLevelDetailsFileName);
    const std::string productType =
        ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict).value_or("");
    const ProgramType programType = GetProgramTypeByProductTypeStr(productType);
    // The hook is not asked about Undefined. GetIsInstallableItem makes the same test before the
    // download, but this method is public and can be called without it.
    const std::optional<std::string> fileName =
        programType == ProgramType::Undefined ? std::nullopt
                                              : ContentCatalogueHooks::LevelDetailsJSONFileName(programType);
    // Passing an error code makes the filesystem calls report failures through it instead of
    // throwing; the outcome of the removals is deliberately not examined.
    std::error_code error;
    if (!fileName) {
        Console::Error("LevelDetailsJSONFileName not found for productTypeStr = " + productType);
        fs::remove(extracted, error);
        return tw::Status::NotFound("no program has the product type " + productType);
    }
    // The hook's name is relative to the JSON folder, not to the level-details folder that holds
    // the extracted file.
    const std::string target = Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + *fileName;
    Console::Log("PostUnzipAction :: " + target);
    // Checked before the rename, so a file the reader refuses cannot replace the installed
    // catalogue.
    if (tw::Status readable = CheckCatalogueText(extracted); !readable.Ok()) {
        fs::remove(extracted, error);
        return readable.WithContext(productType + ": ");
    }
    if (fs::exists(target, error)) Console::Log("Original copy of " + target + " found. Now delete.");
    // The rename replaces the old file in one step, so a failed move leaves it in place.
    fs::rename(extracted, target, error);
    // A successful rename clears `error`, so a code left by the exists call cannot be taken for a
    // failed move.
    if (error) {
        fs::remove(extracted, error);
        return tw::Status::Io("cannot move the new catalogue to " + target);
    }
    // Must follow the rename, or the old file would be read again.
    ContentCatalogueHooks::ReloadDetails(programType);
    return tw::Status::Success();
}

}  // namespace Tamblewood::Networking

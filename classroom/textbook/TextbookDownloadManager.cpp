/*
 * Fetches the lesson list, book details, page pictures and mission maps of a classroom, and keeps
 * the pictures and maps as files in a cache folder. A book must be opened first:
 * GetMaterialDetailJson stores its page list in the game data context, and the page calls look up
 * addresses there. Ids and names from the server become folder and file names, so
 * GetTextbookResourcerPath builds those paths and refuses unfit parts with an empty string. Cached
 * files are checked when they are asked for; a damaged one is deleted and fetched again.
 */
#include "classroom/textbook/TextbookDownloadManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "account/AccountRequestRecords.h"
#include "account/AccountRequests.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/download/DownloadHandler.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "platform/engine/WeakCallback.h"

namespace tw::classroom {
namespace {

namespace fs = std::filesystem;
using Tamblewood::Core::GameUtil;

// Takes the extension, dot included, from the last part of an address once the query and fragment
// are cut off: "a/page_3.png?truncate=300" gives ".png". Anything doubtful gives an empty string,
// and the file is then stored without an extension.
std::string ExtensionOf(const std::string& address) {
    const std::string path = address.substr(0, address.find_first_of("?#"));
    // Without a slash find_last_of returns npos, and adding one wraps to 0, so the whole text is
    // taken as the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // The length counts the dot, so five characters may follow it: "x.jpeg" measures 5 and passes,
    // "x.backup" measures 7 and does not. A dot at the very end has no extension after it.
    if (dot == std::string::npos || dot + 1 == name.size() || name.size() - dot > 6) return {};
    const std::string extension = name.substr(dot + 1);
    // The extension is the one piece of the address copied into a file name, so it is held to
    // ASCII letters and digits.
    const bool plain = std::all_of(extension.begin(), extension.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    return plain ? "." + extension : std::string();
}

// True for a name that stays in the folder it is joined to. Both kinds of slash are refused
// whatever the platform, and so is a zero byte, at which a system call would end the path early.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Lowers ASCII letters only, without regard to the locale, so "A.PNG" gives ".png" and meets the
// comparisons in IsGoodCacheFile.
std::string LowerExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension;
}

// Callers may pass no callback, and calling an empty std::function throws, so results are reported
// through here.
void Finish(const TextbookDownloadManager::OnFinished& onFinished,
            TextbookDownloadManager::DownloadResultType result) {
    if (onFinished) onFinished(result);
}

}  // namespace

void TextbookDownloadManager::Awake() { Instance.Set(*this); }

void TextbookDownloadManager::OnDestroy() { Instance.Clear(*this); }

void TextbookDownloadManager::GetLevelAndChapterJson(
    std::function<void(std::shared_ptr<LevelAndChapterListJson>)> onSuccess,
    std::function<void(ErrorType)> onFailure) {
    account::AccountRequests::GetClassroomLevelAndChapterJson<LevelAndChapterListJson>(
        [onSuccess, onFailure](std::shared_ptr<LevelAndChapterListJson> list) {
            // A reply without a list is turned into a failure, so onSuccess can use its pointer
            // without a check.
            if (!list) {
                TWLOG_Important("the lesson list reply holds no lessons", Category::Network);
                if (onFailure) onFailure(ErrorType::GeneralError);
                return;
            }
            if (onSuccess) onSuccess(std::move(list));
        },
        std::move(onFailure));
}

// Ends in onSuccess once the page list is stored, or in the error popup. There is no failure
// callback: after an error the caller hears nothing until the user closes the popup or a retry
// succeeds.
void TextbookDownloadManager::GetMaterialDetailJson(const std::string& uuid, Action onSuccess,
                                                    Action onClose) {
    if (!IsValidId(uuid)) {
        TWLOG_Important("refused a book id that is not a plain id", Category::Network);
        // No retry is offered, as the same id would be refused each time.
        RaiseDetailPopup(uuid, std::move(onSuccess), std::move(onClose), false);
        return;
    }
    // The reply may come after this component is destroyed, so the callbacks hold a Ref and ask it
    // again. Only the popup needs the component; storing the detail and calling onSuccess go ahead
    // without it.
    engine::Ref<TextbookDownloadManager> self(this);
    account::AccountRequests::GetClassroomMaterialDetailJson(
        uuid,
        [self, uuid, onSuccess, onClose](const nlohmann::json& result) {
            const bool stored = !result.is_null() && StoreMaterialDetailJsonClass(uuid, result.dump());
            if (stored) {
                if (onSuccess) onSuccess();
                return;
            }
            if (TextbookDownloadManager* live = self.Get())
                live->RaiseDetailPopup(uuid, onSuccess, onClose, true);
        },
        [self, uuid, onSuccess, onClose](ErrorType) {
            if (TextbookDownloadManager* live = self.Get())
                live->RaiseDetailPopup(uuid, onSuccess, onClose, true);
        });
}

void TextbookDownloadManager::RaiseDetailPopup(const std::string& uuid, Action onSuccess, Action onClose,
                                               bool canRetry) {
    // The retry starts the whole request again with the same callbacks, so another failure raises
    // another popup. It goes through IfAlive because the button can be pressed after the component
    // has gone.
    auto retry = engine::IfAlive(engine::Ref<TextbookDownloadManager>(this),
                                 [uuid, onSuccess, onClose](TextbookDownloadManager& manager) {
                                     manager.GetMaterialDetailJson(uuid, onSuccess, onClose);
                                 });
    core::GameManager::PopupGeneralNetworkErrorPanel(true, canRetry, "SERVER_CONNECTION_FAILED", onClose,
                                                     canRetry ? Action(retry) : Action());
}

// Makes this book the one open book. False means that nothing is stored, not that the previous
// book is still there.
bool TextbookDownloadManager::StoreMaterialDetailJsonClass(const std::string& uuid,
                                                           const std::string& jsonString) {
    auto& store = core::GameDataCtx::Current().ILUuidToMaterialDetailsDict;
    // Clearing comes before the checks on purpose of the one-book rule: after a failed open, pages
    // of the earlier book are not found either.
    store.clear();
    if (jsonString.empty() || !IsValidId(uuid)) return false;
    std::optional<MaterialDetailsJson> details = MaterialDetailsJson::Read(jsonString);
    if (!details) {
        TWLOG_Important("the book detail of " + uuid + " is not a page list", Category::Network);
        return false;
    }
    store[uuid] = std::make_shared<MaterialDetailsJson>(std::move(*details));
    return true;
}

// Gives the length of the page list, or 0 for a book that is not the open one. It is not the
// greatest order number, and a page below it may still be missing.
int TextbookDownloadManager::GetBookMaxPageNum(const std::string& bookUuid) {
    const auto& store = core::GameDataCtx::Current().ILUuidToMaterialDetailsDict;
    const auto found = store.find(bookUuid);
    return found != store.end() && found->second ? static_cast<int>(found->second->contentLists.size()) : 0;
}

namespace {

// The pointer leads into the stored detail, which the next StoreMaterialDetailJsonClass drops from
// the store. Use it at once and do not keep it for a download's callback.
const MaterialDetailContent* StoredPage(const std::string& uuid, int orderNum) {
    const auto& store = core::GameDataCtx::Current().ILUuidToMaterialDetailsDict;
    const auto found = store.find(uuid);
    return found != store.end() && found->second ? found->second->FindPage(orderNum) : nullptr;
}

// Content and Image share the page's main address. The reference belongs to the page and lasts no
// longer than it does.
const std::string& SourceOf(const MaterialDetailContent& page,
                            TextbookDownloadManager::MaterialDetailPart part) {
    return part == TextbookDownloadManager::MaterialDetailPart::Thumbnail ? page.thumbnailUrl : page.imageUrl;
}

}  // namespace

// Works out where the picture belongs without looking at the disk, so a path does not mean that
// the file is there. It is empty for an unknown page or one without an address.
std::string TextbookDownloadManager::GetCachedPagePath(const std::string& uuid, int orderNum,
                                                       MaterialDetailPart part) {
    const MaterialDetailContent* page = StoredPage(uuid, orderNum);
    if (!page || SourceOf(*page, part).empty()) return {};
    return GetTextbookResourcerPath(uuid, CachedPictureName(SourceOf(*page, part), part));
}

// Reports through onFinished, which runs before this returns when the page is unknown, has no
// address or is already cached.
void TextbookDownloadManager::TryDownLoadAndGetPathBookDetail(const std::string& uuid, int orderNum,
                                                              MaterialDetailPart part, OnFinished onFinished,
                                                              std::string& destPath) {
    const MaterialDetailContent* page = StoredPage(uuid, orderNum);
    // Set before any callback can run, so a callback that comes at once already finds the path,
    // and an earlier value in destPath does not outlive a failure.
    destPath = GetCachedPagePath(uuid, orderNum, part);
    if (!page) {
        TWLOG_Important("Do not have JSON to download detail content", Category::Network);
        Finish(onFinished, DownloadResultType::Failure);
        return;
    }
    if (destPath.empty()) {
        TWLOG_Important("page " + std::to_string(orderNum) + " of " + uuid + " has no picture address",
                        Category::Network);
        Finish(onFinished, DownloadResultType::Failure);
        return;
    }
    CheckAndDownLoadResources(SourceOf(*page, part), destPath, false, std::move(onFinished), nullptr);
}

// Gets a file to destPath, from the cache if a good copy is there. With isNeedUnzip both the cache
// lookup and the check after the download are skipped, and the downloader's result is passed on as
// it came.
void TextbookDownloadManager::CheckAndDownLoadResources(const std::string& srcPath,
                                                        const std::string& destPath, bool isNeedUnzip,
                                                        OnFinished onFinished, Action onBeforeUnzipAction) {
    std::error_code error;
    if (!isNeedUnzip && fs::exists(destPath, error)) {
        if (IsGoodCacheFile(destPath)) {
            TWLOG_Normal("File already exist: srcPath: " +
                             Tamblewood::Networking::DownloadHandler::LoggableAddress(srcPath),
                         Category::Network);
            Finish(onFinished, DownloadResultType::Success);
            return;
        }
        TWLOG_Important("deleting a damaged cache file: " + destPath, Category::Network);
        // If the file cannot be removed the download goes ahead all the same; its result is
        // checked again at the end.
        fs::remove(destPath, error);
    }
    GameUtil* util = GameUtil::Instance();
    // Without the downloader the call still completes, with Failure, so a caller waiting on
    // onFinished is not left hanging.
    if (!util) {
        Finish(onFinished, DownloadResultType::Failure);
        return;
    }
    // The callback outlives this call, so it holds copies of the path and of onFinished and does
    // not touch the component.
    util->DownlaodFile(
        srcPath, destPath, isNeedUnzip,
        [destPath, isNeedUnzip, onFinished](DownloadResultType result) {
            // A download can succeed and still bring an unusable file, such as a picture cut
            // short. It is deleted and the result becomes Failure, so the next request does not
            // find it in the cache.
            if (result == DownloadResultType::Success && !isNeedUnzip && !IsGoodCacheFile(destPath)) {
                TWLOG_Important("a fetched file is not usable and was deleted: " + destPath,
                                Category::Network);
                std::error_code ignored;
                fs::remove(destPath, ignored);
                result = DownloadResultType::Failure;
            }
            Finish(onFinished, result);
        },
        std::move(onBeforeUnzipAction));
}

// Passes on the missions whose ids can name a folder and a file. One bad id costs its own mission
// and not the list; if none is left, onSuccess gets an empty list.
void TextbookDownloadManager::GetMissionList(const std::string& uuid,
                                             std::function<void(MissionList)> onSuccess,
                                             std::function<void(ErrorType)> onFailure) {
    if (!IsValidId(uuid)) {
        TWLOG_Important("refused a book id that is not a plain id", Category::Network);
        if (onFailure) onFailure(ErrorType::GeneralError);
        return;
    }
    account::AccountRequests::GetClassroomQuestionList<CRMaterialQuestionDetails>(
        uuid,
        [onSuccess](std::vector<CRMaterialQuestionDetails> missions) {
            MissionList kept;
            for (CRMaterialQuestionDetails& mission : missions) {
                if (!IsValidId(mission.uuid)) {
                    TWLOG_Important("left out a mission whose id is not a plain id", Category::Network);
                    continue;
                }
                // The id is checked before this line because the move leaves the source mission's
                // content unspecified.
                kept.push_back(std::make_shared<CRMaterialQuestionDetails>(std::move(mission)));
            }
            if (onSuccess) onSuccess(std::move(kept));
        },
        std::move(onFailure));
}

// Gets a mission's map into the cache and tells onFinished whether a good one is there. Every path
// through here ends in one call of finish.
void TextbookDownloadManager::DownloadMissionMap(const CRMaterialQuestionDetails& mission,
                                                 std::function<void(bool)> onFinished) {
    auto finish = [onFinished](bool ok) {
        if (onFinished) onFinished(ok);
    };
    if (!IsValidId(mission.uuid)) {
        TWLOG_Important("refused a mission id that is not a plain id", Category::Network);
        finish(false);
        return;
    }
    // This check also deletes a map that does not parse, so a half-written file leads on to the
    // request below instead of counting as cached.
    if (LoadQuestionJsonFromCache(mission.uuid)) {
        finish(true);
        return;
    }
    // The mission is captured by value, since the caller's reference may be gone when the reply
    // arrives.
    account::AccountRequests::GetClassroomQuestionDetail(
        mission.uuid,
        [mission, finish](const nlohmann::json& map) {
            if (!map.is_object()) {
                TWLOG_Important("the map reply of " + mission.uuid + " holds no map", Category::Network);
                finish(false);
                return;
            }
            // Success means saved, not just received: a map that cannot be written reports false.
            finish(SaveQuestionJsonToCache(mission, map).Ok());
        },
        [finish](ErrorType) { finish(false); });
}

// Builds the path and creates nothing. SaveQuestionJsonToCache makes the folder it writes to.
std::string TextbookDownloadManager::GetTextbookFolder() {
    return (fs::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) / "Cache" / "Classroom" /
            "Textbooks")
        .string();
}

// Maps use this with the mission id in place of a book id, which gives each mission its own
// folder: "tq-68-1-1" leads to tq-68-1-1/tq-68-1-1.json.
std::string TextbookDownloadManager::GetJsonFilResourcerPath(const std::string& bookUuid,
                                                             const std::string& fileNameWithExtension) {
    return GetTextbookResourcerPath(bookUuid, fileNameWithExtension);
}

std::string TextbookDownloadManager::GetTextbookResourcerPath(const std::string& bookUuid,
                                                              const std::string& fileNameWithExtension) {
    // Both parts are checked before joining, because ".." would climb out of the folder and an
    // absolute path on the right would replace the left side altogether. Callers must treat the
    // empty result as a refusal.
    if (!IsValidId(bookUuid) || !IsBareFileName(fileNameWithExtension)) return {};
    return (fs::path(GetTextbookFolder()) / bookUuid / fileNameWithExtension).string();
}

// Writes the map under a temporary name and renames it when complete, so a write broken off midway
// leaves no half map under the final name.
tw::Status TextbookDownloadManager::SaveQuestionJsonToCache(const CRMaterialQuestionDetails& details,
                                                            const nlohmann::json& node) {
    const std::string path = GetJsonFilResourcerPath(details.uuid, details.uuid + ".json");
    if (path.empty()) {
        TWLOG_Important("refused a mission id that is not a plain id", Category::System);
        return tw::Status::Invalid("mission id is not a plain id");
    }
    // A good map is kept and counts as success. A damaged one is deleted by this very check, which
    // clears the way for the new file.
    if (LoadQuestionJsonFromCache(details.uuid)) return tw::Status::Success();
    std::error_code error;
    // A failure here is not handled at once; it stays in error, which then prevents the rename and
    // leads to the cleanup.
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << node.dump();
        if (!out.flush()) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) fs::rename(temporary, path, error);
    if (error) {
        // This overwrites error, so the lines after it no longer rely on its value.
        fs::remove(temporary, error);
        TWLOG_Important("cannot write the mission map " + path, Category::System);
        return tw::Status::Io("cannot write " + path);
    }
    return tw::Status::Success();
}

// Returns the cached map, or nothing when the id is refused, the file is missing or its content is
// damaged. It is more than a read: a damaged file is removed, which both the save and the download
// count on.
std::optional<nlohmann::json> TextbookDownloadManager::LoadQuestionJsonFromCache(
    const std::string& missionUuid) {
    const std::string path = GetJsonFilResourcerPath(missionUuid, missionUuid + ".json");
    std::error_code error;
    if (path.empty() || !fs::exists(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false argument turns exceptions off: bad or empty text gives a discarded value, which is
    // not an object and is caught by the next check. Valid JSON of another kind, such as a list,
    // is refused there too.
    nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
    if (!node.is_object()) {
        TWLOG_Important("deleting a damaged mission map " + path, Category::System);
        fs::remove(path, error);
        return std::nullopt;
    }
    return node;
}

// Allows ASCII letters, digits, hyphen and underscore, up to MaxIdLength. With neither dots nor
// slashes an accepted id cannot be ".." or hold a separator, so it can serve as a single folder
// name.
bool TextbookDownloadManager::IsValidId(std::string_view id) {
    return !id.empty() && id.size() <= MaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// Names a cached picture by 16 hex digits hashed from the whole address and the kind, plus the
// address's extension. Addresses that end alike get different files, and a thumbnail with the same
// address as its page does too. Changing the text that is hashed renames every picture, and those
// already cached are no longer found.
std::string TextbookDownloadManager::CachedPictureName(const std::string& address, MaterialDetailPart part) {
    // Content and Image name the same picture.
    const int kind = part == MaterialDetailPart::Thumbnail ? 3 : 2;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and builds
    for (unsigned char c : address + "#" + std::to_string(kind)) {
        // The product wraps modulo 2^64, as unsigned arithmetic does and the hash expects. Reading
        // the characters as unsigned keeps bytes above 127 the same where char is signed.
        hash = (hash ^ c) * 1099511628211ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string name(16, '0');
    // Fills the name from the right, four bits at a time, and keeps leading zeros: a hash of 0x2f
    // would give fourteen zeros and then "2f". The name's length is therefore fixed.
    for (int i = 15; i >= 0; --i, hash >>= 4) name[static_cast<std::size_t>(i)] = digits[hash & 0xF];
    return name + ExtensionOf(address);
}

// Decides by extension how closely a file is checked: JSON must parse to an object and a PNG or
// JPEG must load as a texture.
bool TextbookDownloadManager::IsGoodCacheFile(const std::string& path) {
    std::error_code error;
    // On failure file_size returns a huge number, not zero, so error is tested after it as well.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0 || error) return false;
    const std::string extension = LowerExtension(path);
    if (extension == ".json") {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return nlohmann::json::parse(text, nullptr, false).is_object();
    }
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        return GameUtil::GetTexture2DByPath(path) != nullptr;
    }
    // For other kinds, including names without an extension, being a regular file that is not
    // empty is all that is asked.
    return true;
}

}  // namespace tw::classroom

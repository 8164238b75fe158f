// The data side of the interactive lessons: the lesson list, one book's pages, a book's missions
// and their maps from the game server, and the textbook file cache under the data folder
// ("Cache/Classroom/Textbooks/<book or mission id>/..."). Ids from the server become folder names,
// so only ids of letters, digits, "-" and "_" are used; a cached picture is named from a hash of
// its whole address and the part it is, keeping the address's extension. A cached file counts only
// while it decodes (pictures) or parses (maps): a bad one is deleted and fetched again. Every
// operation calls its completion once, with a failure where it failed. A scene component of the
// interactive-lessons scene; main thread only, callbacks on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/textbook/TextbookRecords.h"
#include "core/AccountErrorType.h"
#include "core/Logable.h"
#include "core/download/DownloadEnum.h"
#include "platform/base/Result.h"
#include "platform/engine/SceneInstance.h"

namespace tw::classroom {

class TextbookDownloadManager : public Tamblewood::LogableMonoBahaviour {
public:
    using LevelAndChapterListJson = classroom::LevelAndChapterListJson;
    using MaterialDetailsJson = classroom::MaterialDetailsJson;
    using DownloadResultType = Tamblewood::Networking::DownloadEnum::DownloadResultType;
    using OnFinished = std::function<void(DownloadResultType)>;
    using ErrorType = core::AccountErrorType;
    using Action = std::function<void()>;
    using MissionList = std::vector<std::shared_ptr<CRMaterialQuestionDetails>>;

    enum class MaterialDetailPart { Content = 1, Image = 2, Thumbnail = 3 };

    static constexpr engine::SceneInstance<TextbookDownloadManager> Instance{};
    static constexpr std::size_t MaxIdLength = 64;

    // The lesson list; a reply without one fails with GeneralError.
    void GetLevelAndChapterJson(std::function<void(std::shared_ptr<LevelAndChapterListJson>)> onSuccess,
                                std::function<void(ErrorType)> onFailure);
    // Fetches and stores the book's pages, then onSuccess. A failed request, an empty or unreadable
    // reply, or a refused id raises the network popup: "TRY_AGAIN" asks again, "CLOSE" calls
    // onClose (the scene goes back to the menu there).
    void GetMaterialDetailJson(const std::string& uuid, Action onSuccess, Action onClose);
    // Empties the book store, then stores the book read from the text; false (the store left
    // empty) for an empty or unreadable text or a refused id.
    static bool StoreMaterialDetailJsonClass(const std::string& uuid, const std::string& jsonString);
    // The page count of the stored book; 0 for any other book.
    static int GetBookMaxPageNum(const std::string& bookUuid);
    // Makes the picture (Image, Content) or thumbnail of one page of the stored book available
    // in the cache. destPath is set before anything else happens: the file's path, or "" when
    // there is none to fetch (no such page or book, no address), which fails at once.
    void TryDownLoadAndGetPathBookDetail(const std::string& uuid, int orderNum, MaterialDetailPart part,
                                         OnFinished onFinished, std::string& destPath);
    // Where that page's picture or thumbnail is cached (whether or not it is there yet); "" when
    // the stored book has no such page or the page no address.
    static std::string GetCachedPagePath(const std::string& uuid, int orderNum, MaterialDetailPart part);
    // A good file at destPath reports Success at once; otherwise it is fetched, and a fetched
    // file that is not good is deleted and reported as Failure.
    void CheckAndDownLoadResources(const std::string& srcPath, const std::string& destPath, bool isNeedUnzip,
                                   OnFinished onFinished, Action onBeforeUnzipAction);
    // The book's missions, in reply order; those with a refused id are left out (and logged).
    void GetMissionList(const std::string& uuid, std::function<void(MissionList)> onSuccess,
                        std::function<void(ErrorType)> onFailure);
    // The mission's map in the cache: a good cached map reports true at once; otherwise it is
    // asked for and written by SaveQuestionJsonToCache. False for a refused id, a failed request
    // or a reply without a map.
    void DownloadMissionMap(const CRMaterialQuestionDetails& mission, std::function<void(bool)> onFinished);

    // The data folder joined with "Cache", "Classroom", "Textbooks".
    static std::string GetTextbookFolder();
    // The textbook folder joined with the id and the file name; "" for a refused id or a file
    // name that is not a bare name.
    static std::string GetJsonFilResourcerPath(const std::string& bookUuid,
                                               const std::string& fileNameWithExtension);
    static std::string GetTextbookResourcerPath(const std::string& bookUuid,
                                                const std::string& fileNameWithExtension);
    // Writes the map as compact text to "<id>/<id>.json" (through a temporary file and a rename)
    // unless a map that parses is there already; Invalid for a refused id, Io when it cannot.
    static tw::Status SaveQuestionJsonToCache(const CRMaterialQuestionDetails& details,
                                              const nlohmann::json& node);
    // The cached map of the mission; none when missing, refused or not a JSON object (then deleted).
    static std::optional<nlohmann::json> LoadQuestionJsonFromCache(const std::string& missionUuid);

    // Letters, digits, "-" and "_", 1 to MaxIdLength of them.
    static bool IsValidId(std::string_view id);
    // The cache file name of a page picture: a hash of the address and the part, then the
    // address's extension when it has one of letters and digits.
    static std::string CachedPictureName(const std::string& address, MaterialDetailPart part);
    // Whether the file is good to use: pictures must decode, ".json" files parse as an object,
    // anything else be non-empty.
    static bool IsGoodCacheFile(const std::string& path);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RaiseDetailPopup(const std::string& uuid, Action onSuccess, Action onClose, bool canRetry);
};

}  // namespace tw::classroom

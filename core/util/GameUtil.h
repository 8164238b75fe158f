// The framework's utility service: shipped and local file operations, downloads (through its
// DownloadHandler), scene loading, the loading overlay and alert popups (through the small
// interfaces in ScreenTemplates.h), re-parenting and destroying children, and the platform
// queries answered by the device stand-ins. One per process (Singleton), on its own persistent
// object; main thread only. Copies and reads are frame-stepped routines of this component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RecordCodec.h"
#include "core/SceneMapping.h"
#include "core/Singleton.h"
#include "core/download/DownloadEnum.h"
#include "core/files/FrameworkConstant.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/base/Result.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::device {
class Activity;
}
namespace tw::engine {
class Animator;
class GameObject;
struct ImageResource;
}  // namespace tw::engine

namespace Tamblewood::Networking {
class DownloadHandler;
}

namespace Tamblewood::UI::AlertPopup {
class AlertPopupDetails;
}

namespace Tamblewood::Core {

class LoadingCanvas;
class AlertPopupController;

// A drawable image over a whole picture: pivot at its centre, `pixelsPerUnit` picture points per
// world unit.
struct PathImage {
    std::shared_ptr<const tw::engine::ImageResource> picture;
    float pivotX = 0.5F;
    float pivotY = 0.5F;
    float pixelsPerUnit = 100;
};

class GameUtil : public Singleton<GameUtil> {
public:
    // Picture points per world unit when the caller asks for the platform's default (-1).
    static constexpr float kDefaultPixelsPerUnit = 100;

    using Lines = std::vector<std::string>;
    using DownloadResultType = Networking::DownloadEnum::DownloadResultType;
    using PermissionType = FrameworkConstant::PermissionType;

    // --- Shipped and local files -------------------------------------------------------------
    // Copies one file (replacing the target); with isNeedUnzip the file is copied to a fresh temp
    // archive and unpacked into destPath, which is then a folder. onFinished gets the outcome once;
    // a missing source, an unwritable target or an archive that cannot be unpacked give false.
    void CopyLocalFile(const std::string& sourcePath, const std::string& destPath, bool isNeedUnzip,
                       std::function<void(bool)> onFinished);
    // The lines of a shipped text file (line ends removed), or none when it cannot be read. A path
    // that is not full is taken inside the shipped folder.
    void ReadStreamingAssetFile(const std::string& sourcePath, bool isFullPath,
                                std::function<void(std::optional<Lines>)> onFinishedCallback);
    // A temp archive path unique to this call: "file_<milliseconds>-<sequence>.zip" in the temp folder.
    static std::string GetBeforeUnzipTempFilePath();
    // Unpacks through the archive layer: all or nothing, entries escaping the folder refused, staged
    // in the staging folder when the target is inside the data folder (else beside the target).
    // With mayWrite, an archive holding an entry it refuses is refused whole. The number of files
    // extracted; a failure is also logged.
    static tw::Result<int> Unzip(const std::string& zipFilePath, const std::string& extractPath,
                                 const tw::archive::EntryFilter& mayWrite = {});
    // As Unzip, then removes the archive whatever the outcome.
    static tw::Result<int> UnzipWithDelete(const std::string& zipFilePath, const std::string& extractPath,
                                           const tw::archive::EntryFilter& mayWrite = {});
    // Empties the staging folder of copies and unpacked archives that a stopped run left half
    // done. For start-up, before anything copies or unpacks.
    static void ClearStagingLeftovers();
    static bool DeleteFile(const std::string& filePath);
    static void DeleteWholeFolder(const std::string& folderPath);
    // Files directly in the folder only; sub-folders stay.
    static void DeleteAllFilesInFolder(const std::string& folderPath);
    // The JSON folder + "/" + jsonFileName.
    static std::string GetLocalJSONFilePersistentPath(const std::string& jsonFileName);
    // The picture name of a file in the data folder (its path there), the data folder made one of
    // the resource manager's picture roots, so downloaded pictures are drawn as shipped ones are.
    static std::string DataFolderPictureName(const std::string& file);
    // The record read field by field from the local JSON file; none for a missing or empty file or
    // text that is not a JSON object. isEncrypted has no effect (files are stored plain).
    template <DescribedRecord T>
    static std::optional<T> GetClassFromLocalJSONFile(const std::string& jsonFileName,
                                                      bool isEncrypted = false) {
        (void)isEncrypted;
        std::optional<std::string> text = ReadLocalJSONFileText(jsonFileName);
        if (!text) return std::nullopt;
        return RecordCodec::Decode<T>(*text).ValueOr(std::nullopt);
    }
    // Writes resultJSON to the questions folder as "question_<id>.json" (replacing). Fails (and
    // logs) Io when it cannot, Invalid when the id would make more than a bare file name.
    tw::Status CacheQuestionToLocal(const std::string& questionId, const std::string& resultJSON);
    // The PNG or JPEG picture in the file, or none (with a warning) for an empty path or a file
    // that is missing, unreadable or not such a picture. isEncrypted has no effect.
    static std::shared_ptr<const tw::engine::ImageResource> GetTexture2DByPath(const std::string& path,
                                                                               bool isEncrypted = false);
    // An image over that picture with the given density (-1: kDefaultPixelsPerUnit); none as above.
    static std::optional<PathImage> GetImageByPath(const std::string& path, bool isEncrypted = false,
                                                   float density = -1);
    // As above, with a density that makes the picture's height (isFitHeight) or width span
    // fitSize / 100 world units; none also for a fitSize that is not positive.
    static std::optional<PathImage> GetImageByPath(const std::string& path, float fitSize, bool isFitHeight,
                                                   bool isEncrypted);

    // --- Downloads -----------------------------------------------------------------------------
    // Downloads sourcePath to destPath, or, with isNeedUnzip, to a fresh temp archive that is
    // checked and unpacked into the folder destPath (onBeforeUnzipAction runs just before), only
    // when every entry passes mayWrite (when given); the archive is removed afterwards.
    // expectedSize (bytes, -1 for none) and expectedMd5 (hexadecimal, empty for none) are checked
    // before anything is unpacked or installed. Returns the id.
    int DownlaodFile(const std::string& sourcePath, const std::string& destPath, bool isNeedUnzip,
                     std::function<void(DownloadResultType)> onFinished,
                     std::function<void()> onBeforeUnzipAction, int64_t expectedSize = -1,
                     const std::string& expectedMd5 = {}, tw::archive::EntryFilter mayWrite = {});
    float GetDownloadProgress(int downloadRequestId) const;
    void ForceStopDownload(int downloadRequestId);
    void ForceStopDownloadAll();
    Networking::DownloadHandler& Downloads() const { return *downloadHandlerInstance; }

    // --- Scenes --------------------------------------------------------------------------------
    // False for Undefined (nothing loads) and for a scene that only an asset bundle could give.
    bool LoadScene(tw::core::SceneMapping::Scene scene);
    static tw::core::SceneMapping::Scene GetCurrentSceneMappingScene();
    static tw::core::SceneMapping::Scene ConvertToSceneMappingScene(const std::string& sceneName);
    // None for a name that is not a bare file name (bundle names come from the server).
    static std::optional<std::string> GetLocalAssetBundleFileFullPath(const std::string& assetBundleName);

    // --- Loading overlay and popups --------------------------------------------------------------
    // With none, the scene's object named "LCGeneralLoadingCanvas" or a new one from the default
    // template. isBlockRaycast false lets touches pass through to the screen below.
    void ShowLoadingCanvas(LoadingCanvas* loadingCanvas, bool isBlockRaycast);
    void HideLoadingCanvas(LoadingCanvas* loadingCanvas);
    // The controller on the default popup template: an inactive copy built once through the
    // template's factory (again after a scene change removed it); none when the default template
    // is not registered or has no popup controller.
    static AlertPopupController* GetDefaultAlertPopupViewController();
    // A new popup made from the template at templateResourcesPath (empty: the default template),
    // initialised with the details and not yet shown; none when the template cannot be made.
    static AlertPopupController* CreateAlertPopupInstance(const UI::AlertPopup::AlertPopupDetails& details,
                                                          const std::string& templateResourcesPath = {});

    // --- Scene objects -------------------------------------------------------------------------
    // Moves the children under parent in list order, giving each the first child's scale (and
    // local z 0 with isZPosZero); they sit together from startSiblingIndex on when 0 <= it < the
    // parent's child count before the move, else after the existing children.
    static void InsertChildrenListToParentTransform(tw::engine::GameObject& parent,
                                                    const std::vector<tw::engine::GameObject*>& children,
                                                    bool isZPosZero, int startSiblingIndex,
                                                    bool isWorldPositionStay);
    // Detaches and destroys (at the frame's end) every child of parent.
    static void DestroyChildren(tw::engine::GameObject& parent);

    // --- Animation -----------------------------------------------------------------------------
    // Plays stateName on the animator and, once it has played through to its end, calls
    // onAnimationFinished; run as a routine of this service. Nothing happens for an animator that
    // is not active and enabled; no call comes when the state cannot be played or is left (or its
    // animator destroyed) before it ends.
    void StartSingleAnim(tw::engine::Animator& animator, const std::string& stateName,
                         std::function<void()> onAnimationFinished);
    // The same routine, for a caller to run on its own object.
    static tw::engine::Routine StartAnimCoroutine(tw::engine::Ref<tw::engine::Animator> animator,
                                                  std::string stateName,
                                                  std::function<void()> onAnimationFinished);

    // --- Platform queries ----------------------------------------------------------------------
    void CheckPermissionGranted(PermissionType permissionType, const std::function<void(bool)>& callback);
    static bool RuntimePermissionGranted(const std::string& permission);
    static int GetSDKLevel();
    static tw::device::Activity& GetCurrentActivity();
    static void AndroidOpenSettingsApp();
    static void IosOpenSettingsApp() {}
    // Asks the user for the authorisation behind the permission and reports whether they agreed.
    void CheckPermission(PermissionType permissionType, const std::function<void(bool)>& callback);
    static std::string GetVersionNumberString(bool isShowBuildNumber);
    static std::string GetAndroidBundleVersionCode();
    static std::string GetRuntimeBundleId();
    static void OpenURL(const std::string& url);

protected:
    void Awake() override;

private:
    static std::optional<std::string> ReadLocalJSONFileText(const std::string& jsonFileName);

    // Added to this service's own object in Awake; destroyed with it.
    Networking::DownloadHandler* downloadHandlerInstance = nullptr;
    // The inactive copy of the default popup template (GetDefaultAlertPopupViewController).
    tw::engine::Ref<AlertPopupController> defaultAlertPopupTemplate;
};

}  // namespace Tamblewood::Core

// The framework's constants: the writable folder layout, the temp archive template, the
// permissions and status codes the framework knows, and the "User-Agent" text. Folder paths
// are computed on every read from the running engine's folders, so a new engine (a restart, a
// test) never sees an old folder. Static; main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Tamblewood::Core {

class FrameworkConstant {
public:
    enum class PermissionType { Camera = 0, Microphone = 1 };

    FrameworkConstant() = delete;

    // W = the persistent data folder, S = the shipped folder.
    static std::string PersistentDataPath();          // W
    static std::string StreamingAssetsPath();         // S
    static std::string LocalJSONFileFolderPath();     // W joined with "JSON"
    static std::string LocalTempFolderPath();         // W joined with "Temp"
    static std::string LocalTempFilePath_Template();  // the temp folder joined with "file_{1}.zip"
    // The temp folder joined with "Staging": unpacked archives and copies wait here for the rename
    // that puts them in place, on the data folder's own file system. Emptied at start-up.
    static std::string LocalStagingFolderPath();
    static std::string QuestionSavedPath();               // W + "/Questions"
    static std::string LocalAssetBundleFileFolderPath();  // W joined with "AssetBundles"
    static constexpr std::string_view LocalAssetBundleDependencyFileName = "AssetBundles";
    static constexpr std::string_view LocalDBUpdateSqlFolderName = "LocalDBUpdateSql";
    static constexpr std::string_view DefaultDelimitor = "||";  // version || checksum in marker files

    // Device type, model, operating system and " v" + the application version.
    static std::string UserAgent();

    static constexpr int AndroidRuntimePermissionMinSDK = 23;  // below it permissions count as granted
    static constexpr std::string_view AndroidPermissionRecordAudio = "android.permission.RECORD_AUDIO";
    static constexpr std::string_view AndroidPermissionCamera = "android.permission.CAMERA";

    // Server status codes that the account service maps to its error kinds.
    static constexpr int TokenExpiredStatusCode = 401;
    static constexpr int APIOtherDeviceLoggedInStatusCode = 101;
    static constexpr int APITokenInvalidStatusCode = 403;
    static constexpr int EdmodoStudentLoginBlockedStatusCode = 406;
};

}  // namespace Tamblewood::Core

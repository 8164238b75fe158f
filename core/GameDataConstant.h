// The values shared across the system: file names and folders, template paths, server pieces,
// status codes, colours, animation timings, tutorial question ids, and the addresses built from
// the runtime configuration, the deployment settings and the current language. Fixed values are
// constants; folder paths and addresses are computed on every read from the running engine's
// folders and the stored configuration. Static; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameConfig.h"
#include "platform/engine/render/Colour.h"

namespace tw::core_detail {
// An opaque colour from components out of 255.
constexpr engine::Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace tw::core_detail

namespace tw::core {

class GameDataConstant {
public:
    // Tag of the service that issued a request.
    enum class ManagerType { Unknown = -1, AccountManager = 0 };
    enum class CollaborationStatus { NotConnected = 0, Invited = 1, InGame = 2 };

    GameDataConstant() = delete;

    // Build switches and numbers.
    static constexpr bool IsShowGameConfigSceneInProduction = false;
    static constexpr int TargetFrameRate = 30;
    static constexpr bool IsAssetsEncrypted = false;
    static constexpr bool useSocket = true;
    static constexpr int AndroidRuntimePermissionMinSDK = 23;
    static constexpr std::string_view AndroidPermissionCamera = "android.permission.CAMERA";
    static constexpr int BuildVersion_iOS = 20;
    static constexpr bool isAutoChangeLang = false;
    static constexpr int DefaultMaxComparativeDateTimeInDayUnit = 14;
    static constexpr float typeWriterDelay = 0.03f;  // seconds per typed character
    static constexpr int MaxCommandStructureLevel = 3;
    static constexpr int BottomContainerLayer = 8;
    static constexpr int BottomInContainerLayer = 9;

    // Templates loaded by path.
    static constexpr std::string_view DefaultAlertPopupResourcesFileName = "Prefabs/LCGeneralPopupCanvas";
    static constexpr std::string_view LCAlertPopupType2ResourcesFileName =
        "Prefabs/LCGeneralPopupCanvas_Type2";
    static constexpr std::string_view DefaultLoadingCanvasResourcesFileName =
        "Prefabs/LCGeneralLoadingCanvas";
    static constexpr std::string_view ParentalGateResourcesFileName = "Prefabs/ParentalGateCanvas";
    static constexpr std::string_view DefaultDynamicSpritePath = "";

    // Local files and folders. S = the shipped folder, W = the persistent data folder.
    static constexpr std::string_view LocalGameDBName = "coding.db";
    static constexpr std::string_view TWLogDBName = "TWLog.db";
    static std::string StreamingAssetsTWLogDBPath();                  // S + "/TWLog.db"
    static std::string LocalTWLogDBPath();                            // W + "/TWLog.db"
    static std::string StreamingAssetsStageImagesZipPath();           // S + "/stage_images.zip"
    static std::string StreamingAssetsStageImagesChecksumFilePath();  // S + "/stage_images_checksum"
    static std::string LocalStageImagesZipPath();                     // W + "/stage_images_temp.zip"
    static std::string LocalStageImagesAfterUnZipFolderPath();        // W
    static std::string StreamingAssetsLevelDetailsJSONsZipPath();     // S + "/level_details.zip"
    static std::string StreamingAssetsLevelDetailsVersionFilePath();  // S + "/level_details_version"
    static std::string StreamingAssetsLevelDetailsChecksumFilePath();
    static std::string StreamingAssetsQuestionsByStageChecksumFilePath();
    static std::string StreamingAssetsTNCPPZipPath();           // S joined with "tncpp.zip"
    static std::string StreamingAssetsTNCPPChecksumFilePath();  // S joined with "tncpp_version_and_checksum"
    static std::string LocalTNCPPAfterUnZipFolderPath();        // W
    static std::string LocalTNCPPFolderPath();                  // W joined with "tncpp"
    static std::string WebGLAssetsBaseFolderPath();             // S
    static std::string WebGLStageImagesResourcesFolderPath();   // S joined with "Resources/"
    static std::string WebGLLevelDetailsJSONFolderPath();       // S joined with "JSON/LevelDetails/"
    static constexpr std::string_view LevelDetailsJSONFolderName = "LevelDetails";
    static constexpr std::string_view LevelDetailsJSONFileName_FullVersion = "levelstage_full_version.json";
    static constexpr std::string_view LevelDetailsJSONFileName_Explorer = "levelstage_explorer.json";
    static constexpr std::string_view LevelDetailsJSONFileName_HourOfCode = "levelstage_hour_of_code.json";
    static constexpr std::string_view LevelDetailsJSONFileName_LearningKit = "levelstage_learning_kit.json";
    static constexpr std::string_view LevelDetailsJSONFileName_Tinkerweek = "levelstage_tinkerweek_2019.json";
    static constexpr std::string_view LevelDetailsJSONFileName_Pebblerun = "levelstage_pebblerun.json";
    static constexpr std::string_view CacheFolderName = "Cache";
    static constexpr std::string_view ClassroomFolderName = "Classroom";
    static constexpr std::string_view CreativeSpaceFolderName = "CreativeSpace";
    static constexpr std::string_view CreatedQuestionFolderName = "CreatedQuestion";
    static constexpr std::string_view XplJSONFileName = "xpl.json";
    // Stage image used when a question's own is missing.
    static constexpr std::string_view DefaultQuestionImageFileName = "/images/General_1.png";

    // Server pieces and outside addresses.
    static constexpr std::string_view LoginTypeString_LC = "qspass";
    static constexpr std::string_view LoginTypeString_DUNRA = "dunrapass";
    // "general/forgot_password?productKey=" + the configured product key + "&platform=mobile".
    static std::string ForgetPasswordSuffix();
    static constexpr std::string_view ExternalURLCallLogRedirectFormatSuffix =
        "url?source={1}&link={2}&action={3}&user_id={4}";
    static constexpr std::string_view tinkerweekKey2019 = "ferql-zw-mokmql-fvyg-4255";
    static std::string HOCGetCertURL();  // the configured Hour-of-Code service + "/api/hour/finish"
    static std::string TwGetCertDEVURLBase();
    static std::string TwGetCertPRODURLBase();
    static constexpr std::string_view TwGetCertPath = "/cert/tinker-week-2019/?uid=";
    static std::string GetAllLevelURL();  // the development level editor's list of levels
    static std::string GetLevelURL();     // ends in the query key "level"; the level name is appended
    static std::string CREATIVE_SPACE_QRCODE_BASEURL_DEV();
    static std::string CREATIVE_SPACE_QRCODE_BASEURL_PROD();
    // GameDataCtx::Current().CreativeSpaceQRCodeBaseURL + "?qid="; composed on use, after the classroom
    // scene has chosen the base.
    static std::string CREATIVE_SPACE_QRCODE_URL();

    // Status codes of the server.
    static constexpr int TokenNotFoundOrSuspended = 10002;
    static constexpr int IncorrectUsernameOrPassword = 21001;
    static constexpr int EmailAlreadyUsedStatusCode = 20002;
    static constexpr int UsernameAlreadyUsedStatusCode = 20003;
    static constexpr int UsernameHasSpacesOrSpecialCharacterStatusCode = 20004;
    static constexpr int PasswordShorterThanEightStatusCode = 20005;
    static constexpr int UsernameStartWithNumberOrGuestStatusCode = 20006;

    // Names of the runtime-configuration and settings keys.
    static constexpr std::string_view GameConfigGameModeKey = GameConfig::GameModeKey;
    static constexpr std::string_view OrbwickWebBaseURLKey = GameConfig::OrbwickWebBaseURLKey;
    static constexpr std::string_view SocketURLKey = GameConfig::SocketURLKey;
    static constexpr std::string_view QuillspaceURLKey = GameConfig::QuillspaceURLKey;
    static constexpr std::string_view SocketTransportTypeKey = GameConfig::SocketTransportTypeKey;
    static constexpr std::string_view GameConfigRegionKey = GameConfig::RegionKey;
    static constexpr std::string_view SettingBGM = "SETTING_BGM";
    static constexpr std::string_view SettingSFX = "SETTING_SFX";
    static constexpr std::string_view SettingLanguage = "SETTING_LANG";
    // Preference keys of the two stored tutorial states.
    static constexpr std::string_view TutorialKey = "TUTORIAL_STATE";
    static constexpr std::string_view LearningCenterTutorialKey = "LC_TUTORIAL_STATE";

    // Web-bridge calls of the embedded browser.
    static constexpr std::string_view JS_GetBrowserLang = "getBrowserLang";
    static constexpr std::string_view JS_EdmodoLogin = "edmodoLogin";
    static constexpr std::string_view JS_EdmodoLogout = "edmodoLogout";
    static constexpr std::string_view Callback_EdmodoLoginSuccess = "edmodoLoginSuccess";
    static constexpr std::string_view Callback_EdmodoLoginFailed = "edmodoLoginFailed";
    static constexpr std::string_view Callback_EdmodoLogoutSuccess = "edmodoLogoutSuccess";
    static constexpr std::string_view Callback_EdmodoLogoutFail = "edmodoLogoutFail";

    // Colours, opaque.
    static constexpr engine::Colour BlueColor_BtnIcon = core_detail::Rgb(33, 107, 200);
    static constexpr engine::Colour blueColor = core_detail::Rgb(33, 107, 200);
    static constexpr engine::Colour LightGreyColor = core_detail::Rgb(152, 161, 175);
    static constexpr engine::Colour GreyColor = core_detail::Rgb(125, 125, 125);
    static constexpr engine::Colour RedColor = core_detail::Rgb(248, 98, 109);
    static constexpr engine::Colour LightBlueColor = core_detail::Rgb(122, 180, 227);
    static constexpr engine::Colour redColor = core_detail::Rgb(215, 14, 14);
    static constexpr engine::Colour whiteColor = core_detail::Rgb(255, 255, 255);
    static constexpr engine::Colour functionBrownColor = core_detail::Rgb(64, 27, 10);
    static constexpr engine::Colour onlineGreenColor = core_detail::Rgb(42, 236, 70);
    static constexpr engine::Colour offlineRedColor = core_detail::Rgb(226, 41, 47);

    // Character animation timings, in seconds, and speed factors.
    static constexpr float ifAnimationTime = 0.5f;
    static constexpr float stopAnimationTime = 0.8f;
    static constexpr float walkingAnimationTime = 0.8f;
    static constexpr float rotateAnimationTime = 0.8f;
    static constexpr float directionalMovementTime = 0.8f;
    static constexpr float jumpingAnimationTime = 0.65f;
    static constexpr float jumpingNextMovementTime = 0.75f;
    static constexpr float walkingNormalAnimationSpeed = 1.275f;
    static constexpr float normalAnimationSpeedScale = 1.5f;
    static constexpr float fastForwardAnimationSpeedScale = 2.5f;
    static constexpr float CR_COLLAB_PENDING_CMD_LERP_ANIM_LENGTH = 0.2f;
    static constexpr float CR_COLLAB_ANIM_SPEED_SCALE = 1.0f;

    // Question ids at which scripted tutorials run: edition, level (E explorer, HOC hour of code,
    // LK learning kit), chapter and mission.
    static constexpr int TUT_LC_1_01_01 = 50;
    static constexpr int TUT_LC_1_01_02 = 86;
    static constexpr int TUT_LC_1_01_03 = 87;
    static constexpr int TUT_LC_1_01_04 = 88;
    static constexpr int TUT_LC_1_03_01 = 1;
    static constexpr int TUT_LC_1_04_01 = 51;
    static constexpr int TUT_LC_1_05_01 = 6;
    static constexpr int TUT_LC_1_05_04 = 98;
    static constexpr int TUT_LC_1_07_02 = 10;
    static constexpr int TUT_LC_1_07_03 = 11;
    static constexpr int TUT_LC_1_08_01 = 360;
    static constexpr int TUT_LC_1_08_03 = 81;
    static constexpr int TUT_LC_1_08_07 = 67;
    static constexpr int TUT_LC_2_01_01 = 155;
    static constexpr int TUT_LC_2_01_02 = 156;
    static constexpr int TUT_LC_2_01_03 = 157;
    static constexpr int TUT_LC_2_01_04 = 8;
    static constexpr int TUT_LC_2_01_05 = 158;
    static constexpr int TUT_LC_2_01_06 = 159;
    static constexpr int TUT_LC_2_03_01 = 69;
    static constexpr int TUT_LC_2_03_03 = 71;
    static constexpr int TUT_LC_2_05_02 = 105;
    static constexpr int TUT_LC_2_05_03 = 106;
    static constexpr int TUT_LC_2_07_02 = 21;
    static constexpr int TUT_LC_3_04_01 = 182;
    static constexpr int TUT_LC_3_04_03 = 184;
    static constexpr int TUT_LC_3_04_10 = 191;
    static constexpr int TUT_LC_3_06_02 = 206;
    static constexpr int TUT_LC_E_01_01 = 289;
    static constexpr int TUT_LC_E_01_02 = 290;
    static constexpr int TUT_LC_E_01_03 = 291;
    static constexpr int TUT_LC_E_01_05 = 293;
    static constexpr int TUT_LC_E_02_01 = 299;
    static constexpr int TUT_LC_E_02_04 = 302;
    static constexpr int TUT_LC_HOC_01_01 = 289;
    static constexpr int TUT_LC_HOC_01_02 = 290;
    static constexpr int TUT_LC_HOC_01_03 = 291;
    static constexpr int TUT_LC_HOC_01_05 = 293;
    static constexpr int TUT_LC_LK_01_01 = 363;
    static constexpr int TUT_LC_LK_01_02 = 364;
    static constexpr int TUT_LC_LK_01_03 = 365;
    static constexpr int TUT_LC_LK_01_04 = 366;
    static constexpr int TUT_LC_LK_03_01 = 383;
    static constexpr int TUT_LC_LK_03_09 = 391;
    static constexpr int TUT_LC_LK_04_01 = 401;
    static constexpr int TUT_LC_LK_05_01 = 418;
    static constexpr int TUT_LC_LK_05_04 = 421;
    static constexpr int TUT_LC_LK_07_02 = 440;
    static constexpr int TUT_LC_LK_07_03 = 441;
    static constexpr int TUT_LC_LK_09_02 = 462;
    static constexpr int TUT_LC_LK_12_01 = 495;
    static constexpr int TUT_LC_LK_12_03 = 497;
    static constexpr int TUT_LC_LK_12_10 = 504;
    static constexpr int TUT_LC_LK_14_02 = 520;
    static constexpr int TUT_DUNRA_1_01 = 50;
    static constexpr int TUT_DUNRA_1_02 = 86;
    static constexpr int TUT_DUNRA_1_03 = 87;
    static constexpr int TUT_DUNRA_1_04 = 88;
    static constexpr int TUT_DUNRA_1_10 = 94;
    static constexpr int TUT_DUNRA_1_13 = 97;
    static constexpr int TUT_DUNRA_1_18 = 102;
    static constexpr int TUT_DUNRA_1_21 = 105;
    static constexpr int TUT_DUNRA_1_22 = 106;
    static constexpr int TUT_DUNRA_1_27 = 111;
    static constexpr int TUT_DUNRA_1_34 = 118;
    static constexpr int TUT_DUNRA_1_35 = 119;
    static constexpr int TUT_DUNRA_2_01 = 155;
    static constexpr int TUT_DUNRA_2_02 = 156;
    static constexpr int TUT_DUNRA_2_03 = 157;
    static constexpr int TUT_DUNRA_2_04 = 158;
    static constexpr int TUT_DUNRA_2_05 = 159;
    static constexpr int TUT_DUNRA_2_06 = 160;
    static constexpr int TUT_DUNRA_2_07 = 161;
    static constexpr int TUT_DUNRA_2_09 = 163;
    static constexpr int TUT_DUNRA_2_10 = 164;
    static constexpr int TUT_DUNRA_2_15 = 169;
    static constexpr int TUT_DUNRA_2_26 = 180;
    static constexpr int TUT_DUNRA_2_27 = 181;
    static constexpr int TUT_DUNRA_2_28 = 182;
    static constexpr int TUT_DUNRA_2_30 = 184;
    static constexpr int TUT_DUNRA_2_37 = 191;
    static constexpr int TUT_DUNRA_2_52 = 206;

    // The root of every API request: the chosen intranet classroom's baseUrl + "/api/" while intranet
    // login is on and that classroom has one; otherwise GameConfig::BaseURL() + "/api/".
    static std::string APIBaseURL();
    // The web site's language root, its contact page and the tracker picture.
    static std::string AboutUsUrl();
    static std::string GetSupportUrl();
    static std::string arTrackerImageUrl();
    static std::string ForgotPasswordUrl();
};

// The game database's migration scripts; its current version is their number.
class GameDBUpdateDetails {
public:
    static const std::vector<std::string>& GameDBUpdateSQLFileNameList();
    static int CurrentVersion() { return static_cast<int>(GameDBUpdateSQLFileNameList().size()); }
};

}  // namespace tw::core

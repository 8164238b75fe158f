/*
 * Builds folder paths and web addresses afresh on each call, so a restarted engine or a changed
 * setting shows in the next result. Paths start from the running engine's shipped or persistent
 * data folder; addresses start from the deployment settings, GameConfig or GameDataCtx, with
 * GameManager joining some of the parts. The one stored value is the list of migration scripts,
 * whose length serves as the database version.
 */
#include "core/GameDataConstant.h"

#include <filesystem>

#include "core/AccountStoreView.h"
#include "core/DeploymentSettings.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"

namespace tw::core {

using Tamblewood::Core::DeploymentSettings;

namespace {

using Key = DeploymentSettings::Key;

// With no engine running the folder is empty, so getters that append text give "/TWLog.db" while
// those using PathJoin give the bare "tncpp.zip".
std::string ShippedFolder() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().shipped.string() : std::string();
}

std::string DataFolder() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().persistentData.string() : std::string();
}

// Joined with the platform's separator.
std::string PathJoin(const std::string& folder, std::string_view name) {
    // The path operator adds a separator only where the folder lacks one. An absolute name would
    // replace the folder entirely, so names passed here must be relative.
    std::string joined = (std::filesystem::path(folder) / std::filesystem::path(name)).string();
    // A name ending in "/" names a folder; keep the mark.
    if (!name.empty() && name.back() == '/' && joined.back() != '/') joined += '/';
    return joined;
}

std::string Setting(std::string_view key) { return DeploymentSettings::Load().Get(key); }

}  // namespace

std::string GameDataConstant::StreamingAssetsTWLogDBPath() {
    return ShippedFolder() + "/" + std::string(TWLogDBName);
}
std::string GameDataConstant::LocalTWLogDBPath() { return DataFolder() + "/" + std::string(TWLogDBName); }
std::string GameDataConstant::StreamingAssetsStageImagesZipPath() {
    return ShippedFolder() + "/stage_images.zip";
}
std::string GameDataConstant::StreamingAssetsStageImagesChecksumFilePath() {
    return ShippedFolder() + "/stage_images_checksum";
}
std::string GameDataConstant::LocalStageImagesZipPath() { return DataFolder() + "/stage_images_temp.zip"; }
// The data folder itself is the extraction target, so the archive's own entries decide what
// appears beneath it.
std::string GameDataConstant::LocalStageImagesAfterUnZipFolderPath() { return DataFolder(); }
std::string GameDataConstant::StreamingAssetsLevelDetailsJSONsZipPath() {
    return ShippedFolder() + "/level_details.zip";
}
std::string GameDataConstant::StreamingAssetsLevelDetailsVersionFilePath() {
    return ShippedFolder() + "/level_details_version";
}
std::string GameDataConstant::StreamingAssetsLevelDetailsChecksumFilePath() {
    return ShippedFolder() + "/level_details_leveldetails_checksum";
}
std::string GameDataConstant::StreamingAssetsQuestionsByStageChecksumFilePath() {
    return ShippedFolder() + "/level_details_questionsbystage_checksum";
}
std::string GameDataConstant::StreamingAssetsTNCPPZipPath() { return PathJoin(ShippedFolder(), "tncpp.zip"); }
std::string GameDataConstant::StreamingAssetsTNCPPChecksumFilePath() {
    return PathJoin(ShippedFolder(), "tncpp_version_and_checksum");
}
std::string GameDataConstant::LocalTNCPPAfterUnZipFolderPath() { return DataFolder(); }
std::string GameDataConstant::LocalTNCPPFolderPath() { return PathJoin(DataFolder(), "tncpp"); }
std::string GameDataConstant::WebGLAssetsBaseFolderPath() { return ShippedFolder(); }
std::string GameDataConstant::WebGLStageImagesResourcesFolderPath() {
    return PathJoin(ShippedFolder(), "Resources/");
}
std::string GameDataConstant::WebGLLevelDetailsJSONFolderPath() {
    return PathJoin(ShippedFolder(), "JSON/LevelDetails/");
}

// Has no leading slash because it follows a language segment, as in
// "/zh_hk/general/forgot_password". The key goes in unescaped, so it must hold only characters
// that are valid in a query.
std::string GameDataConstant::ForgetPasswordSuffix() {
    return "general/forgot_password?productKey=" + Setting(Key::ProductKey) + "&platform=mobile";
}

std::string GameDataConstant::HOCGetCertURL() {
    return GameManager::JoinUrl(Setting(Key::HocCertUrl), "api/hour/finish");
}
std::string GameDataConstant::TwGetCertDEVURLBase() { return Setting(Key::TwCertDevUrlBase); }
std::string GameDataConstant::TwGetCertPRODURLBase() { return Setting(Key::TwCertProdUrlBase); }
// Plain concatenation, unlike HOCGetCertURL: the configured address must not end in a slash, or
// the result would contain two.
std::string GameDataConstant::GetAllLevelURL() { return Setting(Key::LevelEditorUrl) + "/levels"; }
std::string GameDataConstant::GetLevelURL() { return Setting(Key::LevelEditorUrl) + "/level?level="; }
std::string GameDataConstant::CREATIVE_SPACE_QRCODE_BASEURL_DEV() {
    return Setting(Key::CreativeSpaceQrCodeDev);
}
std::string GameDataConstant::CREATIVE_SPACE_QRCODE_BASEURL_PROD() {
    return Setting(Key::CreativeSpaceQrCodeProd);
}
std::string GameDataConstant::CREATIVE_SPACE_QRCODE_URL() {
    return GameDataCtx::Current().CreativeSpaceQRCodeBaseURL + "?qid=";
}

std::string GameDataConstant::APIBaseURL() {
    const std::optional<CollaborationCourseDetails>& course =
        GameDataCtx::Current().selectedCollaborationCourseDetails;
    // The order matters: the optional is tested before it is dereferenced, and a classroom with an
    // empty baseUrl falls through to the configured server instead of yielding a bare "/api/".
    if (Tamblewood::Core::AccountStoreView::IsUseIntranetLogin() && course && !course->baseUrl.empty()) {
        return course->baseUrl + "/api/";
    }
    return GameConfig::BaseURL() + "/api/";
}

std::string GameDataConstant::AboutUsUrl() { return GameManager::ConstructOrbwickWebURL("", true); }
std::string GameDataConstant::GetSupportUrl() {
    return GameManager::ConstructOrbwickWebURL("contact-us", true);
}
// Passing false leaves the language segment out, since one picture serves all languages.
std::string GameDataConstant::arTrackerImageUrl() {
    return GameManager::ConstructOrbwickWebURL("resources/ar_tracker.png", false);
}
std::string GameDataConstant::ForgotPasswordUrl() { return GameManager::GetForgetPasswordWebURL(); }

const std::vector<std::string>& GameDBUpdateDetails::GameDBUpdateSQLFileNameList() {
    // Entry i upgrades version i to i + 1, so order and completeness matter: seven entries mean
    // version 7, and appending a script raises it to 8. Built on first use and kept until exit, so
    // the returned reference stays valid.
    static const std::vector<std::string> names = {
        "update_from_0_to_1.sql", "update_from_1_to_2.sql", "update_from_2_to_3.sql",
        "update_from_3_to_4.sql", "update_from_4_to_5.sql", "update_from_5_to_6.sql",
        "update_from_6_to_7.sql",
    };
    return names;
}

}  // namespace tw::core

/*
 * Builds each path by adding to one of the running engine's two root folders, so a derived getter
 * such as the staging folder goes through the temp folder and then the data folder on each call.
 * Nothing is cached here. Without a current engine both root getters return an empty string.
 */
#include "core/files/FrameworkConstant.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Engine.h"

namespace Tamblewood::Core {
namespace {

// Puts in exactly one slash and does not look for one already there, so folder must come without a
// trailing slash: "W" and "Temp" give "W/Temp".
std::string Join(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

}  // namespace

std::string FrameworkConstant::PersistentDataPath() {
    auto* engine = tw::engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().persistentData.string() : std::string();
}

std::string FrameworkConstant::StreamingAssetsPath() {
    auto* engine = tw::engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().shipped.string() : std::string();
}

std::string FrameworkConstant::LocalJSONFileFolderPath() { return Join(PersistentDataPath(), "JSON"); }
std::string FrameworkConstant::LocalTempFolderPath() { return Join(PersistentDataPath(), "Temp"); }
std::string FrameworkConstant::LocalTempFilePath_Template() {
    // The "{1}" goes out as literal text; nothing here fills it in.
    return Join(LocalTempFolderPath(), "file_{1}.zip");
}
std::string FrameworkConstant::LocalStagingFolderPath() { return Join(LocalTempFolderPath(), "Staging"); }
std::string FrameworkConstant::QuestionSavedPath() { return PersistentDataPath() + "/Questions"; }
std::string FrameworkConstant::LocalAssetBundleFileFolderPath() {
    return Join(PersistentDataPath(), "AssetBundles");
}

std::string FrameworkConstant::UserAgent() {
    using tw::device::DeviceInfo;
    // The parts are separated by single spaces, so a model name with spaces cannot be split off
    // again reliably.
    return DeviceInfo::TypeName() + " " + DeviceInfo::Model() + " " + DeviceInfo::OperatingSystem() + " v" +
           tw::device::DeviceSettings::VersionName();
}

}  // namespace Tamblewood::Core

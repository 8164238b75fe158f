/*
 * Spreads a chosen configuration set over separate preference entries and answers later reads from
 * those entries, so the preference store is the only state. Texts are stored as strings;
 * enumerations and the bundle switch are stored as integers. The two SetRuntime functions write
 * different fields, so applying a full set takes both, in either order. The last functions turn
 * the stored platform and edition, and in one case the selected program, into text tags.
 */
#include "core/GameConfig.h"

#include "core/AccountStoreView.h"
#include "core/GameConfigSet.h"
#include "core/GameDataConstant.h"
#include "core/PreferenceAccess.h"

namespace tw::core {

using Tamblewood::Core::PreferenceAccess;

namespace {

// An absent key reads as 0, so the enumerator numbered 0 acts as the default: Dev for Environment,
// Brisklark for GameMode. The cast checks no range, so a switch over the result needs a path for
// numbers that have no enumerator.
template <class E>
E ReadEnum(std::string_view key) {
    return static_cast<E>(PreferenceAccess::GetInt(key, 0));
}

// Stores the enumerator's number, not its name: GameMode::Classroom is kept as 4. Renumbering an
// enumeration would therefore change the meaning of values already stored.
template <class E>
void WriteEnum(std::string_view key, E value) {
    PreferenceAccess::SetInt(key, static_cast<int>(value));
}

}  // namespace

std::string GameConfig::OverrideBundleId() { return PreferenceAccess::GetString(OverrideBundleIdKey, ""); }
GameConfigEnum::Environment GameConfig::Environment() {
    return ReadEnum<GameConfigEnum::Environment>(EnvironmentKey);
}
std::string GameConfig::BaseURL() { return PreferenceAccess::GetString(BaseURLKey, ""); }
std::string GameConfig::TWLogURL() { return PreferenceAccess::GetString(TWLogURLKey, ""); }
GameConfigEnum::AnalyticsType GameConfig::AnalyticsType() {
    return ReadEnum<GameConfigEnum::AnalyticsType>(AnalyticsTypeKey);
}
GameConfigEnum::AndroidAppPlatform GameConfig::AndroidAppPlatform() {
    return ReadEnum<GameConfigEnum::AndroidAppPlatform>(AndroidAppPlatformKey);
}
bool GameConfig::IsUseAssetBundle() { return PreferenceAccess::GetInt(IsUseAssetBundleKey, 0) == 1; }
GameConfigEnum::GameMode GameConfig::GameMode() { return ReadEnum<GameConfigEnum::GameMode>(GameModeKey); }
std::string GameConfig::OrbwickWebBaseURL() { return PreferenceAccess::GetString(OrbwickWebBaseURLKey, ""); }
std::string GameConfig::SocketURL() { return PreferenceAccess::GetString(SocketURLKey, ""); }
std::string GameConfig::QuillspaceURL() { return PreferenceAccess::GetString(QuillspaceURLKey, ""); }
GameConfigEnum::SocketTransportType GameConfig::SocketTransportType() {
    return ReadEnum<GameConfigEnum::SocketTransportType>(SocketTransportTypeKey);
}
GameConfigEnum::Region GameConfig::Region() { return ReadEnum<GameConfigEnum::Region>(RegionKey); }

void GameConfig::SetOverrideBundleId(std::string_view value) {
    PreferenceAccess::SetString(OverrideBundleIdKey, value);
}
void GameConfig::SetEnvironment(GameConfigEnum::Environment value) { WriteEnum(EnvironmentKey, value); }
void GameConfig::SetBaseURL(std::string_view value) { PreferenceAccess::SetString(BaseURLKey, value); }
void GameConfig::SetTWLogURL(std::string_view value) { PreferenceAccess::SetString(TWLogURLKey, value); }
void GameConfig::SetAnalyticsType(GameConfigEnum::AnalyticsType value) { WriteEnum(AnalyticsTypeKey, value); }
void GameConfig::SetAndroidAppPlatform(GameConfigEnum::AndroidAppPlatform value) {
    WriteEnum(AndroidAppPlatformKey, value);
}
void GameConfig::SetIsUseAssetBundle(bool value) {
    PreferenceAccess::SetInt(IsUseAssetBundleKey, value ? 1 : 0);
}
void GameConfig::SetGameMode(GameConfigEnum::GameMode value) { WriteEnum(GameModeKey, value); }
void GameConfig::SetOrbwickWebBaseURL(std::string_view value) {
    PreferenceAccess::SetString(OrbwickWebBaseURLKey, value);
}
void GameConfig::SetSocketURL(std::string_view value) { PreferenceAccess::SetString(SocketURLKey, value); }
void GameConfig::SetQuillspaceURL(std::string_view value) {
    PreferenceAccess::SetString(QuillspaceURLKey, value);
}
void GameConfig::SetSocketTransportType(GameConfigEnum::SocketTransportType value) {
    WriteEnum(SocketTransportTypeKey, value);
}
void GameConfig::SetRegion(GameConfigEnum::Region value) { WriteEnum(RegionKey, value); }

// Empty texts are written like any others, so a set with an empty overrideBundleId clears the one
// left by an earlier set.
void GameConfig::SetRuntimeTWGameConfig(const GameConfigSet& set) {
    SetOverrideBundleId(set.overrideBundleId);
    SetEnvironment(set.environment);
    SetBaseURL(set.baseURL);
    SetTWLogURL(set.twLogURL);
    SetAnalyticsType(set.analyticsType);
    SetAndroidAppPlatform(set.androidAppPlatform);
    SetIsUseAssetBundle(set.isUseAssetBundle);
}

// Covers the fields that GameConfigSet adds to its base class; the inherited ones are left to
// SetRuntimeTWGameConfig.
void GameConfig::SetRuntimeGameConfig(const GameConfigSet& set) {
    SetGameMode(set.gameMode);
    SetOrbwickWebBaseURL(set.orbwickWebBaseURL);
    SetSocketURL(set.socketURL);
    SetSocketTransportType(set.socketTransportType);
    SetRegion(set.region);
    // The only conditional write in the two functions. To clear the stored root, SetQuillspaceURL
    // has to be called directly with an empty text.
    if (!set.quillspaceURL.empty()) SetQuillspaceURL(set.quillspaceURL);
}

std::string GameConfig::GetAndroidAppPlatformString(GameConfigEnum::AndroidAppPlatform platform) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when one is added. A stored number such as 7 matches no case and reaches the empty
    // return below.
    switch (platform) {
        case GameConfigEnum::AndroidAppPlatform::GooglePlay:
            return "aos_google";
        case GameConfigEnum::AndroidAppPlatform::SJ_QQ:
            return "aos_baidu";
        case GameConfigEnum::AndroidAppPlatform::Amazon:
            return "aos_amazon";
    }
    return "";
}

std::string GameConfig::GetCurrentAndroidAppPlatformString() {
    return GetAndroidAppPlatformString(AndroidAppPlatform());
}

// Works in two stages. The edition alone decides the tag unless it is LearningCenter, whose break
// leads on to the second switch. A stored mode of 1 gives "dunra" without consulting the account
// store, while 2 with the Explorer program gives "lc-explorer-program".
std::string GameConfig::GetRuntimeGameModeStringForAPI() {
    switch (GameMode()) {
        case GameConfigEnum::GameMode::DUNRA:
            return "dunra";
        case GameConfigEnum::GameMode::LearningCenter:
            break;
        default:
            // Brisklark, KVQ, Classroom and unlisted numbers end here. So does an absent mode key,
            // because it reads as 0.
            return "";
    }
    switch (Tamblewood::Core::AccountStoreView::LCSelectedProgramType()) {
        case LCEnum::ProgramType::Explorer:
            return "lc-explorer-program";
        case LCEnum::ProgramType::HourOfCode:
            return "lc-hour-of-code";
        case LCEnum::ProgramType::LearningKit:
            return "lc-learning-kit";
        case LCEnum::ProgramType::Pebblerun:
            return "pebble-run";
        case LCEnum::ProgramType::Tinkerweek:
            return std::string(GameDataConstant::tinkerweekKey2019);
        default:
            // A program type without its own case gets the general tag, so a newly added one is
            // sent as "lc" until a case is written for it.
            return "lc";
    }
}

std::string GameConfig::GetRuntimeSourceTagForExternalURLCallLog() {
    // Depends on the edition alone; the selected program plays no part, unlike in the API tag
    // above.
    return GameMode() == GameConfigEnum::GameMode::LearningCenter ? "orbwick-app" : "";
}

}  // namespace tw::core

// The runtime configuration: the edition, server addresses and feature switches of the chosen
// configuration set, each under its own preference key. Every getter reads the current engine's
// preference store on every access and keeps no copy; every setter writes it at once. Static;
// main thread only. Without a running engine getters give their defaults and setters do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/GameConfigEnum.h"

namespace tw::core {

class GameConfigSet;

class GameConfig {
public:
    // Preference keys.
    static constexpr std::string_view OverrideBundleIdKey = "TW_OVERRIDE_BUNDLE_ID";
    static constexpr std::string_view EnvironmentKey = "TW_ENVIRONMENT";
    static constexpr std::string_view BaseURLKey = "TW_BASE_URL";
    static constexpr std::string_view TWLogURLKey = "TW_TWLOG_URL";
    static constexpr std::string_view AnalyticsTypeKey = "TW_ANALYTICS_TYPE";
    static constexpr std::string_view AndroidAppPlatformKey = "TW_ANDROID_APP_PLATFORM";
    static constexpr std::string_view IsUseAssetBundleKey = "IS_USE_ASSET_BUNDLE";
    static constexpr std::string_view GameModeKey = "GAME_CONFIG_GAME_MODE";
    static constexpr std::string_view OrbwickWebBaseURLKey = "ORBWICK_WEB_BASE_URL";
    static constexpr std::string_view SocketURLKey = "SOCKET_URL";
    static constexpr std::string_view QuillspaceURLKey = "QUILLSPACE_URL";
    static constexpr std::string_view SocketTransportTypeKey = "SOCKET_TRANSPORT_TYPE";
    static constexpr std::string_view RegionKey = "GAME_CONFIG_REGION";

    GameConfig() = delete;

    // Getters: an absent key gives "" for texts, 0 for enumerations, false for the bundle switch.
    // A stored integer outside its enumeration is returned as is.
    static std::string OverrideBundleId();
    static GameConfigEnum::Environment Environment();
    static std::string BaseURL();
    static std::string TWLogURL();
    static GameConfigEnum::AnalyticsType AnalyticsType();
    static GameConfigEnum::AndroidAppPlatform AndroidAppPlatform();
    static bool IsUseAssetBundle();  // true only when the stored value is 1
    static GameConfigEnum::GameMode GameMode();
    static std::string OrbwickWebBaseURL();
    static std::string SocketURL();
    static std::string QuillspaceURL();
    static GameConfigEnum::SocketTransportType SocketTransportType();
    static GameConfigEnum::Region Region();

    static void SetOverrideBundleId(std::string_view value);
    static void SetEnvironment(GameConfigEnum::Environment value);
    static void SetBaseURL(std::string_view value);
    static void SetTWLogURL(std::string_view value);
    static void SetAnalyticsType(GameConfigEnum::AnalyticsType value);
    static void SetAndroidAppPlatform(GameConfigEnum::AndroidAppPlatform value);
    static void SetIsUseAssetBundle(bool value);
    static void SetGameMode(GameConfigEnum::GameMode value);
    static void SetOrbwickWebBaseURL(std::string_view value);
    static void SetSocketURL(std::string_view value);
    static void SetQuillspaceURL(std::string_view value);
    static void SetSocketTransportType(GameConfigEnum::SocketTransportType value);
    static void SetRegion(GameConfigEnum::Region value);

    // Writes the framework's fields of the set, in order: bundle id, environment, API root, log
    // root, analytics, store, bundle switch.
    static void SetRuntimeTWGameConfig(const GameConfigSet& set);
    // Writes edition, web root, realtime endpoint, transport, region and, only when the set's is
    // non-empty, the classroom-platform root (an empty one keeps the address of an earlier run).
    static void SetRuntimeGameConfig(const GameConfigSet& set);

    // "aos_google", "aos_baidu", "aos_amazon"; "" for a value outside the enumeration.
    static std::string GetAndroidAppPlatformString(GameConfigEnum::AndroidAppPlatform platform);
    static std::string GetCurrentAndroidAppPlatformString();
    // The product tag the request converters send: by edition and, in LearningCenter, by the
    // program the user entered.
    static std::string GetRuntimeGameModeStringForAPI();
    // "orbwick-app" in the LearningCenter edition, "" otherwise.
    static std::string GetRuntimeSourceTagForExternalURLCallLog();
};

}  // namespace tw::core

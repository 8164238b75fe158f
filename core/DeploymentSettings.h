// Deployment values that must not be built in: the server address of every role of the
// configuration sets, the three application ids, the product key, the outside service addresses,
// the developer credential and the Google sign-in client. Built-in defaults point the development roles at
// the local game server; a settings file, then environment variables, then the app's --server flag override
// them, so a deployment never needs a rebuild. Plain value; Load() on the main thread.
//
// Sources, later ones winning:
//   1. defaults: development roles derive from "server_url" (http://127.0.0.1:8765), the others are
//      placeholders under the reserved .example domain, except Google's public authorisation page;
//   2. the JSON object in the file named by env TW_SETTINGS_FILE, else <persistent data>/settings.json,
//      whose members are setting keys with text values: {"server_url": "...", "api_lc_staging": "..."};
//   3. env TW_<KEY> for any key, upper-cased ("TW_SERVER_URL", "TW_API_LC_STAGING");
//   4. SetServerOverride (the app's --server URL), which replaces "server_url".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblewood::Core {

class DeploymentSettings {
public:
    // Setting keys. The development roles default to the local game server root ("server_url").
    struct Key {
        static constexpr std::string_view ServerUrl = "server_url";
        // API servers
        static constexpr std::string_view ApiLcDev = "api_lc_dev";
        static constexpr std::string_view ApiLcStaging = "api_lc_staging";
        static constexpr std::string_view ApiLcProd = "api_lc_prod";
        static constexpr std::string_view ApiPartnerDev = "api_partner_dev";
        static constexpr std::string_view ApiPartnerStaging = "api_partner_staging";
        static constexpr std::string_view ApiPartnerProd = "api_partner_prod";
        static constexpr std::string_view ApiChinaStaging = "api_china_staging";
        static constexpr std::string_view ApiChinaProd = "api_china_prod";
        static constexpr std::string_view ApiClassroomDev = "api_classroom_dev";
        static constexpr std::string_view ApiClassroomProd = "api_classroom_prod";
        // product web sites
        static constexpr std::string_view WebDev = "web_dev";
        static constexpr std::string_view WebStaging = "web_staging";
        static constexpr std::string_view WebGlobal = "web_global";
        static constexpr std::string_view WebChinaStaging = "web_china_staging";
        static constexpr std::string_view WebChina = "web_china";
        // realtime endpoints, each ending in "/socket.io/"
        static constexpr std::string_view SocketLcDev = "socket_lc_dev";
        static constexpr std::string_view SocketLcStaging = "socket_lc_staging";
        static constexpr std::string_view SocketLcProd = "socket_lc_prod";
        static constexpr std::string_view SocketPartnerDev = "socket_partner_dev";
        static constexpr std::string_view SocketPartnerStaging = "socket_partner_staging";
        static constexpr std::string_view SocketPartnerProd = "socket_partner_prod";
        static constexpr std::string_view SocketChinaStaging = "socket_china_staging";
        static constexpr std::string_view SocketChinaProd = "socket_china_prod";
        static constexpr std::string_view SocketClassroomDev = "socket_classroom_dev";
        static constexpr std::string_view SocketClassroomProd = "socket_classroom_prod";
        // usage-log services
        static constexpr std::string_view LogDev = "log_dev";
        static constexpr std::string_view LogStaging = "log_staging";
        static constexpr std::string_view LogProd = "log_prod";
        static constexpr std::string_view LogChina = "log_china";  // written with a trailing "/"
        // classroom platforms
        static constexpr std::string_view PlatformDev = "platform_dev";
        static constexpr std::string_view PlatformStaging = "platform_staging";
        static constexpr std::string_view PlatformGlobal = "platform_global";
        static constexpr std::string_view PlatformChinaStaging = "platform_china_staging";  // host only
        static constexpr std::string_view PlatformChina = "platform_china";
        // application ids of the editions
        static constexpr std::string_view AppIdGlobal = "app_id_global";
        static constexpr std::string_view AppIdPartner = "app_id_partner";
        static constexpr std::string_view AppIdChina = "app_id_china";
        // other services and values
        static constexpr std::string_view ProductKey = "product_key";  // 45 letters and digits
        static constexpr std::string_view HocCertUrl = "hoc_cert_url";
        static constexpr std::string_view TwCertDevUrlBase = "tw_cert_dev_url_base";
        static constexpr std::string_view TwCertProdUrlBase = "tw_cert_prod_url_base";
        static constexpr std::string_view LevelEditorUrl = "level_editor_url";
        static constexpr std::string_view CreativeSpaceQrCodeDev = "creative_space_qrcode_dev";
        static constexpr std::string_view CreativeSpaceQrCodeProd = "creative_space_qrcode_prod";
        static constexpr std::string_view EdmodoApiUrl = "edmodo_api_url";  // the sign-in provider's API root
        // The developer question list's authorization value; no default, never logged.
        static constexpr std::string_view DeveloperAuthorization = "developer_authorization";
        // Google sign-in: the product's web client id (no default: without it the sign-in is not
        // offered) and the authorisation page the desktop's system browser opens.
        static constexpr std::string_view GoogleClientId = "google_client_id";
        static constexpr std::string_view GoogleAuthorizationUrl = "google_authorization_url";
        // The intranet classroom: the UDP port and local address its announcements are heard on,
        // and the password every student signs in to the teacher's application with (never logged).
        static constexpr std::string_view IntranetUdpPort = "intranet_udp_port";
        static constexpr std::string_view IntranetBindAddress = "intranet_bind_address";
        static constexpr std::string_view IntranetStudentPassword = "intranet_student_password";
        // The classroom edition's trade-show demo gate: its user name and password (no defaults, never
        // logged; without both nobody passes the gate).
        static constexpr std::string_view ZorvLoginUsername = "zorv_login_username";
        static constexpr std::string_view ZorvLoginPassword = "zorv_login_password";
    };

    static constexpr std::string_view DefaultServerUrl = "http://127.0.0.1:8765";
    static constexpr std::string_view DefaultGoogleAuthorizationUrl =
        "https://accounts.google.com/o/oauth2/v2/auth";
    static constexpr std::string_view SettingsFileName = "settings.json";
    static constexpr std::string_view SettingsFileEnvironmentVariable = "TW_SETTINGS_FILE";

    // Reads the settings file (if any) beside the current engine's persistent data folder, the
    // environment and the server override. A missing file is normal; an unreadable or malformed one,
    // or a member that is not text or not a known key, is reported and skipped.
    static DeploymentSettings Load();
    // As Load, with the persistent data folder given (empty: no default settings file).
    static DeploymentSettings Load(const std::filesystem::path& persistentDataFolder);

    // The app's --server URL: the local game server every development role uses. Kept by the
    // current engine, set at start-up; an empty text removes the override.
    static void SetServerOverride(std::string_view url);
    static std::optional<std::string> ServerOverride();

    // The value of a key; "" for an unknown key or a key without a value.
    std::string Get(std::string_view key) const;
    // Only for keys that have no default (the developer credential): none when not configured.
    std::optional<std::string> Find(std::string_view key) const;
    // Every key, in declaration order.
    static const std::vector<std::string_view>& Keys();

private:
    void ApplyDefaults();
    void ApplyFile(const std::filesystem::path& file, bool required);
    void ApplyEnvironment();
    void Set(std::string_view key, std::string value, std::string_view source);
    void DeriveDevelopmentRoles();

    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, bool, std::less<>> explicitlySet;  // keys given by a file, env or flag
};

}  // namespace Tamblewood::Core

/*
 * Builds a settings object by writing layers into one map, where a later layer replaces the value
 * an earlier one left under the same key. Defaults go straight into the map; file, environment and
 * override values pass through Set, which checks the key and records it as given explicitly. The
 * final step reads that record to compute the development roles nobody set, so it must follow all
 * the others. The key list ties this together: it decides both what Set accepts and which
 * environment variables are looked up.
 */
#include "core/DeploymentSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"
#include "platform/json/JsonParse.h"

namespace Tamblewood::Core {
namespace {

using Key = DeploymentSettings::Key;

// Hands out the slot itself rather than a copy, so an assignment or reset through the reference is
// what a later Load finds.
std::optional<std::string>& ServerOverrideSlot() {
    return tw::engine::PerEngine<std::optional<std::string>>::Get("DeploymentSettings server override");
}

// Development roles follow the local game server unless set on their own; the suffix is added
// to the server root.
struct DevelopmentRole {
    std::string_view key;
    // Appended as it stands, with no separator inserted, so a path suffix must begin with its own
    // slash: root "host:9000" and "/level-editor" give "host:9000/level-editor".
    std::string_view suffix;
};
constexpr DevelopmentRole kDevelopmentRoles[] = {
    {Key::ApiLcDev, ""},
    {Key::ApiPartnerDev, ""},
    {Key::ApiClassroomDev, ""},
    {Key::WebDev, ""},
    {Key::SocketLcDev, "/socket.io/"},
    {Key::SocketPartnerDev, "/socket.io/"},
    {Key::SocketClassroomDev, "/socket.io/"},
    {Key::LogDev, ""},
    {Key::PlatformDev, ""},
    {Key::TwCertDevUrlBase, "/cert/?uid="},
    {Key::LevelEditorUrl, "/level-editor"},
    {Key::CreativeSpaceQrCodeDev, "/creativespace/"},
};

// Placeholders under the reserved .example domain: they never resolve, so a deployment that
// forgot its settings fails loudly instead of talking to somebody's server. C = cleartext, T = TLS,
// as each role is published.
struct Placeholder {
    std::string_view key;
    std::string_view value;
};
constexpr Placeholder kPlaceholders[] = {
    {Key::ApiLcStaging, "https://lc-api.staging.tamblewood.example"},
    {Key::ApiLcProd, "https://lc-api.tamblewood.example"},
    {Key::ApiPartnerStaging, "http://partner-api.staging.tamblewood.example"},
    {Key::ApiPartnerProd, "https://partner-api.tamblewood.example"},
    {Key::ApiChinaStaging, "http://api.staging.tamblewood-cn.example"},
    {Key::ApiChinaProd, "https://api.tamblewood-cn.example"},
    {Key::ApiClassroomProd, "https://classroom-api.tamblewood.example"},
    {Key::WebStaging, "http://www.staging.tamblewood.example"},
    {Key::WebGlobal, "https://www.tamblewood.example"},
    {Key::WebChinaStaging, "http://www.staging.tamblewood-cn.example"},
    {Key::WebChina, "https://www.tamblewood-cn.example"},
    {Key::SocketLcStaging, "https://lc-rt.staging.tamblewood.example/socket.io/"},
    {Key::SocketLcProd, "https://lc-rt.tamblewood.example/socket.io/"},
    {Key::SocketPartnerStaging, "https://partner-rt.staging.tamblewood.example/socket.io/"},
    {Key::SocketPartnerProd, "https://partner-rt.tamblewood.example/socket.io/"},
    {Key::SocketChinaStaging, "https://rt.staging.tamblewood-cn.example/socket.io/"},
    {Key::SocketChinaProd, "https://rt.tamblewood-cn.example/socket.io/"},
    {Key::SocketClassroomProd, "https://classroom-rt.tamblewood.example/socket.io/"},
    {Key::LogStaging, "http://log.staging.tamblewood.example"},
    {Key::LogProd, "https://log.tamblewood.example"},
    {Key::LogChina, "https://log.tamblewood-cn.example/"},
    {Key::PlatformStaging, "http://quillspace.staging.tamblewood.example"},
    {Key::PlatformGlobal, "https://quillspace.tamblewood.example"},
    {Key::PlatformChinaStaging, "quillspace.staging.tamblewood-cn.example"},
    {Key::PlatformChina, "https://quillspace.tamblewood-cn.example"},
    {Key::AppIdGlobal, "com.tamblewood.codinggame"},
    {Key::AppIdPartner, "com.dunrapublisher.codinggame"},
    {Key::AppIdChina, "cn.tamblewood.codinggame"},
    {Key::ProductKey, "DevelopmentProductKey000000000000000000000000"},
    {Key::HocCertUrl, "https://hour-of-code-certificates.example"},
    {Key::TwCertProdUrlBase, "https://www.tamblewood.example/cert/tinker-week-2019/?uid="},
    {Key::CreativeSpaceQrCodeProd, "https://play.tamblewood.example/"},
    {Key::EdmodoApiUrl, "https://api.edmodo-signin.example"},
};

// Values that are no addresses: the intranet classroom's defaults, the student password being
// the local game server's.
constexpr Placeholder kIntranetDefaults[] = {
    {Key::IntranetUdpPort, "18475"},
    {Key::IntranetBindAddress, "0.0.0.0"},
    {Key::IntranetStudentPassword, "plumtree"},
};

// The cast to unsigned char is needed because toupper is undefined for negative char values.
// "web_dev" becomes "TW_WEB_DEV".
std::string EnvironmentName(std::string_view key) {
    std::string name = "TW_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Removes every trailing slash, so "host:9000//" becomes "host:9000". Without this, suffixes that
// begin with a slash would produce a double slash in the derived addresses.
std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

const std::vector<std::string_view>& DeploymentSettings::Keys() {
    // Built once, on the first call. The views stay valid because they refer to string literals. A
    // key left out of this list is refused by Set and its environment variable is never read.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> all{Key::ServerUrl};
        for (const DevelopmentRole& role : kDevelopmentRoles) all.push_back(role.key);
        for (const Placeholder& placeholder : kPlaceholders) all.push_back(placeholder.key);
        for (const Placeholder& fixed : kIntranetDefaults) all.push_back(fixed.key);
        // These keys stand in none of the tables above, so they have to be added by hand to be
        // accepted.
        all.push_back(Key::DeveloperAuthorization);
        all.push_back(Key::GoogleClientId);
        all.push_back(Key::GoogleAuthorizationUrl);
        all.push_back(Key::ZorvLoginUsername);
        all.push_back(Key::ZorvLoginPassword);
        return all;
    }();
    return keys;
}

void DeploymentSettings::SetServerOverride(std::string_view url) {
    // An empty text must clear the slot: stored as a value, it would make Load overwrite the
    // server root from the file or environment with "".
    if (url.empty()) {
        ServerOverrideSlot().reset();
    } else {
        ServerOverrideSlot() = std::string(url);
    }
}

std::optional<std::string> DeploymentSettings::ServerOverride() { return ServerOverrideSlot(); }

DeploymentSettings DeploymentSettings::Load() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    // With no engine the path is empty, which skips the default settings file; a file named by the
    // environment variable is still read.
    return Load(engine ? engine->GetFolders().persistentData : std::filesystem::path{});
}

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& persistentDataFolder) {
    DeploymentSettings settings;
    settings.ApplyDefaults();
    // A named file takes the place of the default one instead of adding to it: even when it does
    // not exist, the file in the data folder is not tried.
    if (const char* named = std::getenv(SettingsFileEnvironmentVariable.data()); named && *named) {
        settings.ApplyFile(named, true);
    } else if (!persistentDataFolder.empty()) {
        settings.ApplyFile(persistentDataFolder / SettingsFileName, false);
    }
    settings.ApplyEnvironment();
    if (std::optional<std::string> server = ServerOverride())
        settings.Set(Key::ServerUrl, *server, "--server");
    // Runs last because it needs the final server root. If the file gives one root and the
    // environment another, the roles follow the environment's.
    settings.DeriveDevelopmentRoles();
    return settings;
}

// Writes to the map directly instead of through Set, so that defaults are not recorded as
// explicitly given. The development roles get no value here.
void DeploymentSettings::ApplyDefaults() {
    values[std::string(Key::ServerUrl)] = std::string(DefaultServerUrl);
    values[std::string(Key::GoogleAuthorizationUrl)] = std::string(DefaultGoogleAuthorizationUrl);
    for (const Placeholder& placeholder : kPlaceholders)
        values[std::string(placeholder.key)] = placeholder.value;
    for (const Placeholder& fixed : kIntranetDefaults) values[std::string(fixed.key)] = fixed.value;
}

void DeploymentSettings::ApplyFile(const std::filesystem::path& file, bool required) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, error)) {
        if (required) {
            tw::engine::Console::Error("Settings: the file '" + file.string() + "' named by " +
                                       std::string(SettingsFileEnvironmentVariable) +
                                       " does not exist; using the built-in addresses.");
        }
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream, not the text stream: a failed open marks `in`, whereas copying an
    // empty file marks only `text`.
    if (!in) {
        tw::engine::Console::Error("Settings: cannot read '" + file.string() +
                                   "'; using the built-in addresses.");
        return;
    }
    tw::Result<nlohmann::json> parsed = tw::json::Parse(text.str());
    // Checked before any member is applied, so a malformed file changes nothing. A valid array or
    // bare number is refused too, since it has no keys.
    if (!parsed.Ok() || !parsed.Value().is_object()) {
        tw::engine::Console::Error("Settings: '" + file.string() + "' is not a JSON object (" +
                                   (parsed.Ok() ? std::string("wrong kind") : parsed.Message()) +
                                   "); using the built-in addresses.");
        return;
    }
    for (const auto& [key, value] : parsed.Value().items()) {
        // Numbers need quotes as well: "intranet_udp_port": "18475" is taken, while a bare 18475
        // is skipped with a warning and the remaining members still apply.
        if (!value.is_string()) {
            tw::engine::Console::Warning("Settings: '" + key + "' in '" + file.string() +
                                         "' must be a text; it is ignored.");
            continue;
        }
        Set(key, value.get<std::string>(), file.string());
    }
}

void DeploymentSettings::ApplyEnvironment() {
    for (std::string_view key : Keys()) {
        // An empty variable counts as not set and keeps the earlier value. A file member with an
        // empty text, by contrast, does replace it.
        if (const char* value = std::getenv(EnvironmentName(key).c_str()); value && *value) {
            Set(key, value, EnvironmentName(key));
        }
    }
}

void DeploymentSettings::Set(std::string_view key, std::string value, std::string_view source) {
    const std::vector<std::string_view>& keys = Keys();
    // The warning names the key and its source but leaves out the value.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        tw::engine::Console::Warning("Settings: unknown key '" + std::string(key) + "' from " +
                                     std::string(source) + " is ignored.");
        return;
    }
    // Done here so that file, environment and override are treated alike. Other keys keep their
    // text exactly, including a trailing slash.
    if (key == Key::ServerUrl) value = WithoutTrailingSlashes(std::move(value));
    values[std::string(key)] = std::move(value);
    // Recorded even when the value is empty, so a role set to "" in the file stays empty instead
    // of being derived.
    explicitlySet[std::string(key)] = true;
}

void DeploymentSettings::DeriveDevelopmentRoles() {
    const std::string server = values[std::string(Key::ServerUrl)];
    for (const DevelopmentRole& role : kDevelopmentRoles) {
        // Presence in the record is what counts. If only "web_dev" was given, it keeps its value
        // while the other roles are built from the server root.
        if (explicitlySet.contains(role.key)) continue;
        values[std::string(role.key)] = server + std::string(role.suffix);
    }
}

std::string DeploymentSettings::Get(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // temporary string.
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

std::optional<std::string> DeploymentSettings::Find(std::string_view key) const {
    auto it = values.find(key);
    // Treats a missing key and an empty value alike, so a caller that gets a result has a
    // non-empty text.
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace Tamblewood::Core

/*
 * Fills the manager's named set fields from one constant table, turning each row's setting keys
 * into addresses through the deployment settings. Construction does all the building: row i is
 * made into a set, stored in field i and copied into the list that the base class receives,
 * followed by the production pick. The staging pick stays empty until SetStgGameConfigSet() is
 * called. Settings are read only during construction, so sets already built don't follow later
 * changes to them.
 */
#include "core/GameConfigSetManager.h"

#include <type_traits>

namespace tw::core {

using Tamblewood::Core::DeploymentSettings;

namespace {

using Env = GameConfigEnum::Environment;
using Mode = GameConfigEnum::GameMode;
using Analytics = GameConfigEnum::AnalyticsType;
using Store = GameConfigEnum::AndroidAppPlatform;
using Transport = GameConfigEnum::SocketTransportType;
using Region = GameConfigEnum::Region;
using Key = DeploymentSettings::Key;

// One row of the built-in table; addresses are setting keys (empty: no address).
struct SetRow {
    const char* name;
    // A setting key, not the id itself. MakeSet looks it up without the check for an empty key
    // that the addresses get, so a row has to name one.
    std::string_view appId;
    Env environment;
    // Rows may share a key: Classroom Staging uses ApiLcStaging just as Rirudadi Zoriva Staging
    // does, so changing that one setting moves both sets.
    std::string_view api;
    std::string_view web;
    std::string_view socket;
    std::string_view log;
    Analytics analytics;
    Store store;
    Mode mode;
    // Independent of the socket key: Classroom Staging has transport None and still carries a
    // socket address.
    Transport transport;
    // Empty in the Dunra and Classroom rows, which leaves quillspaceURL empty in their sets.
    std::string_view platform;
    // Stated per row because the application id doesn't settle it: Classroom China Staging
    // combines AppIdGlobal with Region::China.
    Region region;
};

// In chooser order. No built-in set uses asset bundles.
constexpr SetRow kRows[] = {
    {"Rirudadi Zoriva DEV", Key::AppIdGlobal, Env::Dev, Key::ApiLcDev, Key::WebDev, Key::SocketLcDev,
     Key::LogDev, Analytics::HostedTracking, Store::GooglePlay, Mode::LearningCenter, Transport::Polling,
     Key::PlatformDev, Region::Global},
    {"Rirudadi Zoriva Staging", Key::AppIdGlobal, Env::Staging, Key::ApiLcStaging, Key::WebStaging,
     Key::SocketLcStaging, Key::LogStaging, Analytics::HostedTracking, Store::GooglePlay,
     Mode::LearningCenter, Transport::Polling, Key::PlatformStaging, Region::Global},
    {"Rirudadi Zoriva Production", Key::AppIdGlobal, Env::Prod, Key::ApiLcProd, Key::WebGlobal,
     Key::SocketLcProd, Key::LogProd, Analytics::HostedTracking, Store::GooglePlay, Mode::LearningCenter,
     Transport::WebSocket, Key::PlatformGlobal, Region::Global},
    {"Dunra Publisher DEV", Key::AppIdPartner, Env::Dev, Key::ApiPartnerDev, Key::WebGlobal,
     Key::SocketPartnerDev, Key::LogDev, Analytics::HostedTracking, Store::GooglePlay, Mode::DUNRA,
     Transport::Polling, "", Region::Global},
    {"Dunra Publisher Staging", Key::AppIdPartner, Env::Staging, Key::ApiPartnerStaging, Key::WebGlobal,
     Key::SocketPartnerStaging, Key::LogStaging, Analytics::HostedTracking, Store::GooglePlay, Mode::DUNRA,
     Transport::Polling, "", Region::Global},
    {"Dunra Publisher Production", Key::AppIdPartner, Env::Prod, Key::ApiPartnerProd, Key::WebGlobal,
     Key::SocketPartnerProd, Key::LogProd, Analytics::HostedTracking, Store::GooglePlay, Mode::DUNRA,
     Transport::Polling, "", Region::Global},
    {"China Staging", Key::AppIdChina, Env::Staging, Key::ApiChinaStaging, Key::WebChinaStaging,
     Key::SocketChinaStaging, Key::LogChina, Analytics::None, Store::SJ_QQ, Mode::LearningCenter,
     Transport::Polling, Key::PlatformChinaStaging, Region::China},
    {"China Production", Key::AppIdChina, Env::Prod, Key::ApiChinaProd, Key::WebChina, Key::SocketChinaProd,
     Key::LogChina, Analytics::None, Store::SJ_QQ, Mode::LearningCenter, Transport::Polling,
     Key::PlatformChina, Region::China},
    {"Classroom DEV", Key::AppIdGlobal, Env::Dev, Key::ApiClassroomDev, Key::WebDev, Key::SocketClassroomDev,
     Key::LogDev, Analytics::None, Store::GooglePlay, Mode::Classroom, Transport::Polling, "",
     Region::Global},
    // The Rirudadi Zoriva edition against the Classroom development API and the LC realtime endpoint.
    {"Classroom DEV QR Scanner", Key::AppIdGlobal, Env::Dev, Key::ApiClassroomDev, Key::WebDev,
     Key::SocketLcDev, Key::LogDev, Analytics::None, Store::GooglePlay, Mode::LearningCenter,
     Transport::Polling, "", Region::Global},
    {"Classroom Staging", Key::AppIdGlobal, Env::Staging, Key::ApiLcStaging, Key::WebStaging,
     Key::SocketLcStaging, Key::LogStaging, Analytics::None, Store::GooglePlay, Mode::Classroom,
     Transport::None, "", Region::Global},
    {"Classroom Production", Key::AppIdGlobal, Env::Prod, Key::ApiClassroomProd, Key::WebGlobal,
     Key::SocketClassroomProd, Key::LogProd, Analytics::None, Store::GooglePlay, Mode::Classroom,
     Transport::None, "", Region::Global},
    {"Classroom China Staging", Key::AppIdGlobal, Env::Staging, Key::ApiChinaStaging, Key::WebChinaStaging,
     Key::SocketChinaStaging, Key::LogChina, Analytics::None, Store::GooglePlay, Mode::Classroom,
     Transport::None, "", Region::China},
};

// Resolves one row into a finished set. The constructor takes its arguments by position and
// several neighbours are strings, so two swapped addresses would still compile; the order here has
// to follow the constructor's, not the row's.
GameConfigSet MakeSet(const SetRow& row, const DeploymentSettings& settings) {
    // An empty key means the set has no such address and gives an empty string without asking the
    // settings.
    auto address = [&settings](std::string_view key) {
        return key.empty() ? std::string() : settings.Get(key);
    };
    // The literal false is the asset bundle switch, which sits between the transport and the
    // platform address.
    return GameConfigSet(row.name, settings.Get(row.appId), row.environment, address(row.api),
                         address(row.web), address(row.socket), address(row.log), row.analytics, row.store,
                         row.mode, row.transport, false, address(row.platform), row.region);
}

}  // namespace

// The loaded settings have to last only for this call, since the constructor it delegates to uses
// them up before returning.
GameConfigSetManager::GameConfigSetManager() : GameConfigSetManager(DeploymentSettings::Load()) {}

GameConfigSetManager::GameConfigSetManager(const DeploymentSettings& settings) { BuildSets(settings); }

void GameConfigSetManager::BuildSets(const DeploymentSettings& settings) {
    // Entry i receives row i, so this order has to match kRows. Two swapped entries would compile
    // and put, for example, the staging addresses in the development field.
    GameConfigSet* fields[] = {
        &gameConfigSet_LC_Dev_GooglePlay,
        &gameConfigSet_LC_Staging_GooglePlay,
        &gameConfigSet_LC_Prod_GooglePlay,
        &gameConfigSet_DUNRA_Dev_GooglePlay,
        &gameConfigSet_DUNRA_Staging_GooglePlay,
        &gameConfigSet_DUNRA_Prod_GooglePlay,
        &gameConfigSet_China_Staging_MyApp,
        &gameConfigSet_China_Prod_MyApp,
        &gameConfigSet_Classroom_Dev,
        &gameConfigSet_Classroom_Dev_QR_Scanner,
        &gameConfigSet_Classroom_Staging,
        &gameConfigSet_Classroom_Prod,
        &gameConfigSet_Classroom_China_Staging,
    };
    // Catches a row added without a field, or the reverse, at compile time; it can't notice a
    // wrong order.
    static_assert(std::size(kRows) == std::extent_v<decltype(fields)>);
    std::vector<GameConfigSet> sets;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        *fields[i] = MakeSet(kRows[i], settings);
        // The list gets its own copy, so changing a named field later leaves the chooser's entry
        // as it was.
        sets.push_back(*fields[i]);
    }
    SetAllGameConfigSets(sets);
    // Has to follow the loop, because the pick is copied from the field as it stands now.
    SetProductionGameConfigSet(gameConfigSet_LC_Prod_GooglePlay);
}

// Copies the named field as it is at the time of the call. The one-argument overload belongs to
// the base class and would be hidden by this one without the using-declaration in the class.
void GameConfigSetManager::SetStgGameConfigSet() { SetStgGameConfigSet(gameConfigSet_LC_Staging_GooglePlay); }

}  // namespace tw::core

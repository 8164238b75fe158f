// The few account-store values that the layers below the account subsystem read: the product tag
// and the API root (core), the session values every server request carries (net), the chosen
// level, gender and player number by which the stage and its characters look (world), and the two
// content versions that the content installer and updater (net) also write. The account store
// keeps every value straight in the preference store under these keys, with no cache, so reading
// the key is reading the store; the account subsystem uses the same constants. Static; main
// thread only. Without a running engine the defaults are returned and writes are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LCEnum.h"

namespace Tamblewood::Core {

class AccountStoreView {
public:
    static constexpr std::string_view LCSelectedProgramTypeKey = "LC_SELECTED_PROGRAM_TYPE";
    static constexpr std::string_view IsUseIntranetLoginKey = "IS_USE_INTRANET_LOGIN";
    static constexpr std::string_view TokenKey = "USER_TOKEN";
    static constexpr std::string_view UniqueIdKey = "UNIQUE_ID";
    static constexpr std::string_view IsFirstInstallKey = "IS_FIRST_INSTALL";
    static constexpr std::string_view ChosenLevelIdKey = "USER_LEVEL_ID";
    static constexpr std::string_view ChosenLevelKeyKey = "USER_LEVEL";
    static constexpr std::string_view UserGenderKey = "USER_GENDER";
    static constexpr std::string_view PlayerNumberKey = "PLAYER_NUMBER";
    static constexpr std::string_view CachedTNCPPVersionKey = "CACHED_TNCPP_VERSION";
    static constexpr std::string_view InitialLevelDetailsVersionKey = "INITIAL_LEVEL_DETAILS_VERSION";

    AccountStoreView() = delete;

    // Undefined (0) when never set; a stored value outside the enumeration is returned as is.
    static tw::core::LCEnum::ProgramType LCSelectedProgramType();
    // True while the device works with a classroom server on the local network (stored 1).
    static bool IsUseIntranetLogin();
    // The session token of the guest or account; "" when there is no session.
    static std::string Token();
    // The install id from the first version reply; none before one was stored.
    static std::optional<std::string> UniqueId();
    // The stored number itself (1 until the first successful version check); readers compare with 1.
    static int IsFirstInstall();
    // The server id of the chosen level; -1 when none was chosen.
    static int ChosenLevelId();
    // The key of the chosen level; -1 when none was chosen.
    static int ChosenLevelKey();
    // Undefined -1, male 0, female 1; a stored value outside these is returned as is.
    static int UserGender();
    // The local player's number in a multi-player game; 0 when there is none.
    static int PlayerNumber();

    // The version of the installed terms pages; none before any was installed.
    static std::optional<std::string> CachedTNCPPVersion();
    static void SetCachedTNCPPVersion(std::string_view version);
    // The version of the shipped level details last installed; "" before the first install.
    static std::string InitialLevelDetailsVersion();
    static void SetInitialLevelDetailsVersion(std::string_view version);
};

}  // namespace Tamblewood::Core

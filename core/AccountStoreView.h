// The few account-store values the core reads (the product tag for the server and the API root).
// The account store keeps every value straight in the preference store under these keys, with no
// cache, so reading the key is reading the store; the account subsystem uses the same constants.
// Static; main thread only. Without a running engine the defaults are returned.
#pragma once

#include <string_view>

#include "core/LCEnum.h"

namespace Tamblewood::Core {

class AccountStoreView {
public:
    static constexpr std::string_view LCSelectedProgramTypeKey = "LC_SELECTED_PROGRAM_TYPE";
    static constexpr std::string_view IsUseIntranetLoginKey = "IS_USE_INTRANET_LOGIN";

    AccountStoreView() = delete;

    // Undefined (0) when never set; a stored value outside the enumeration is returned as is.
    static LCEnum::ProgramType LCSelectedProgramType();
    // True while the device works with a classroom server on the local network (stored 1).
    static bool IsUseIntranetLogin();
};

}  // namespace Tamblewood::Core

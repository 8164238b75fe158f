// The account store's one failure code of every server call, shared by the account layer and the
// UI panels that report its answers. Plain type; any thread.
#pragma once

namespace tw::core {

// NetworkError is never read from a reply: it stands for a request that got no reply at all.
enum class AccountErrorType {
    None = -1,
    NetworkError = 0,
    TokenExpired = 1,
    OtherDeviceLoggedIn = 2,
    TokenInvalid = 3,
    EdmodoStudentLoginBlocked = 4,
    IncorrectUsernameOrPassword = 5,
    EmailAlreadyUsed = 8,
    UsernameAlreadyUsed = 9,
    UsernameContainsSpaceSpecial = 10,
    UsernameStartWithNumAndSpecial = 11,
    GeneralError = 999,
};

}  // namespace tw::core

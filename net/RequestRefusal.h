// How a server call that cannot be served (no converter in this edition, or an operation the
// converter does not offer) still calls exactly one of its callbacks: the reason is logged and the
// failure callback receives a general error on the next frame, after the call has returned, as
// with a request that was sent. Static; main thread.
#pragma once

#include <functional>
#include <string_view>

#include "net/RequestCallbacks.h"

namespace Tamblewood::Networking {

class RequestRefusal {
public:
    // ErrorResponse::type of a refused call; a transport failure leaves the type empty.
    static constexpr std::string_view GeneralErrorType = "GeneralError";

    RequestRefusal() = delete;

    // result false, type GeneralErrorType, the operation and the reason in the message.
    static ErrorResponse MakeError(std::string_view operation, std::string_view reason);
    static void Refuse(std::string_view operation, std::string_view reason, OnDownloadFailure onFailure);
    // For the few calls whose one callback takes no ErrorResponse: `deliver` calls it with "none".
    static void RefuseAndCall(std::string_view operation, std::string_view reason,
                              std::function<void()> deliver);
};

}  // namespace Tamblewood::Networking

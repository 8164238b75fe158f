#include "net/RequestRefusal.h"

#include <string>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace Tamblewood::Networking {

ErrorResponse RequestRefusal::MakeError(std::string_view operation, std::string_view reason) {
    ErrorResponse error;
    error.result = false;
    error.type = std::string(GeneralErrorType);
    error.message = std::string(operation) + " was not sent: " + std::string(reason);
    return error;
}

void RequestRefusal::Refuse(std::string_view operation, std::string_view reason,
                            OnDownloadFailure onFailure) {
    ErrorResponse error = MakeError(operation, reason);
    RefuseAndCall(operation, reason, [onFailure = std::move(onFailure), error = std::move(error)] {
        if (onFailure) onFailure(error);
    });
}

void RequestRefusal::RefuseAndCall(std::string_view operation, std::string_view reason,
                                   std::function<void()> deliver) {
    tw::engine::Console::Warning(std::string(operation) + " was not sent: " + std::string(reason) +
                                 "; its failure callback gets a general error.");
    if (tw::engine::Engine* engine = tw::engine::Engine::TryCurrent()) {
        engine->Queue().Post(std::move(deliver));
    } else if (deliver) {
        deliver();
    }
}

}  // namespace Tamblewood::Networking

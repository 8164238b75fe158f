// What the partner edition's level map, stage map and developer list read from the server: the
// envelope of a list reply sorted into its three outcomes, a question's description record, and
// the scene's loading screen and token popup that both maps use the same way. Plain functions and
// values; main thread only.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "net/RequestCallbacks.h"

namespace Tamblewood::Networking {
class APICallHandler;
}

namespace tw::screens {
namespace PartnerMaps {

// One line of a question's description: a picture path and its caption, each absent when the
// server left it out (an empty text counts as given).
struct ImagesAndText {
    std::optional<std::string> image;
    std::optional<std::string> text;
};

// The description of one question ("info" of a stage-list entry).
struct StageInfo {
    std::string objective;
    std::vector<ImagesAndText> imagesAndText;

    // Reads the members it knows of an object; anything else gives an empty description.
    static StageInfo Read(const nlohmann::json& node);
};

// How a list reply came back.
struct MapReply {
    enum class Kind {
        Good,     // "success" true; `result` holds "result"
        NoBody,   // nothing readable came back: show the general error message
        Refused,  // "success" false; `errors` is the text of "errors"
    };
    Kind kind = Kind::NoBody;
    nlohmann::json result;
    std::string errors;

    static MapReply From(const Tamblewood::Networking::ServerResponse& reply);
    // The refusal names the token: the account layer's token-expired popup leads back to login.
    bool IsTokenRefusal() const { return kind == Kind::Refused && errors.find("Token") != std::string::npos; }
};

// The application-wide loading screen, when one exists.
void ShowLoadingScreen();
void HideLoadingScreen();
// The account layer's token-expired popup.
void ShowTokenExpiredPopup();

// Sends one of the facade's list requests (&APICallHandler::GetLevelList, ...): a good reply goes
// to `show`, a refusal naming the token to the token-expired popup, anything else (nothing
// readable, another refusal, a failed call) to `showGeneralError`. Nothing is sent without the
// facade; a reply that comes after `isLive` turns false is dropped.
using ListRequest = void (Tamblewood::Networking::APICallHandler::*)(
    Tamblewood::Networking::OnDownloadSuccess, Tamblewood::Networking::OnDownloadFailure);
void RequestList(ListRequest request, std::function<bool()> isLive,
                 std::function<void(const nlohmann::json&)> show, std::function<void()> showGeneralError);

}  // namespace PartnerMaps

}  // namespace tw::screens

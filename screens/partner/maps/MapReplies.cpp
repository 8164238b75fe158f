/*
 * Sends the maps' list requests and sorts each reply into one of three outcomes before a screen
 * sees it. RequestList wraps the screen's callbacks, MapReply::From reads the envelope, and the
 * outcome decides between showing the result, the token popup and the general error.
 * StageInfo::Read separately turns a question's description into plain values, keeping a missing
 * text apart from an empty one.
 */
#include "screens/partner/maps/MapReplies.h"

#include "account/AccountManager.h"
#include "core/ServerResponse.h"
#include "net/APICallHandler.h"
#include "platform/json/JsonRead.h"
#include "ui/GeneralLoadingScreen.h"

namespace tw::screens {
namespace PartnerMaps {
namespace {

std::optional<std::string> OptionalText(const nlohmann::json& node, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(node, key);
    if (!member || member->is_null()) return std::nullopt;
    // A member that is present but cannot be read as text becomes empty text and so still counts
    // as given.
    return tw::json::AsString(*member).value_or("");
}

}  // namespace

StageInfo StageInfo::Read(const nlohmann::json& node) {
    StageInfo info;
    if (!node.is_object()) return info;
    info.objective = tw::json::ReadString(node, "objective");
    const nlohmann::json& lines = tw::json::Member(node, "imagesAndText");
    if (!lines.is_array()) return info;
    // Lines that are not objects are dropped and the rest keep their order, which matters because
    // the description panel shows the first one.
    for (const nlohmann::json& line : lines) {
        if (!line.is_object()) continue;
        info.imagesAndText.push_back({OptionalText(line, "image"), OptionalText(line, "text")});
    }
    return info;
}

MapReply MapReply::From(const Tamblewood::Networking::ServerResponse& reply) {
    MapReply outcome;
    if (!reply.serverResponseCode) return outcome;
    // Parsing is told not to throw. Malformed text gives a discarded value, which is not an
    // object, so the outcome stays NoBody.
    const nlohmann::json body = nlohmann::json::parse(*reply.serverResponseCode, nullptr, false);
    if (!body.is_object()) return outcome;
    if (tw::json::ReadBool(body, "success")) {
        outcome.kind = Kind::Good;
        outcome.result = tw::json::Member(body, "result");
        return outcome;
    }
    outcome.kind = Kind::Refused;
    const nlohmann::json& errors = tw::json::Member(body, "errors");
    // Errors in any other form are kept as JSON text, so IsTokenRefusal can still search them: the
    // array ["Token expired"] is found just like the plain string.
    outcome.errors = errors.is_string() ? errors.get<std::string>() : errors.dump();
    return outcome;
}

void ShowLoadingScreen() {
    if (ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance()) screen->ShowLoadingScreen();
}

void HideLoadingScreen() {
    if (ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance()) screen->HideLoadingScreen();
}

void ShowTokenExpiredPopup() {
    if (account::AccountManager* accounts = account::AccountManager::Instance())
        accounts->ShowTokenExpiredAlertPopup();
}

void RequestList(ListRequest request, std::function<bool()> isLive,
                 std::function<void(const nlohmann::json&)> show, std::function<void()> showGeneralError) {
    auto* facade = Tamblewood::Networking::APICallHandler::Instance();
    if (!facade) return;
    (facade->*request)(
        [isLive, show, showGeneralError](const Tamblewood::Networking::ServerResponse& reply) {
            // Asked before anything else, because the callbacks belong to a screen that may have
            // closed while the request was under way.
            if (!isLive()) return;
            const MapReply outcome = MapReply::From(reply);
            if (outcome.kind == MapReply::Kind::Good) {
                show(outcome.result);
            } else if (outcome.IsTokenRefusal()) {
                // On this path neither of the screen's callbacks runs, so the loading screen has
                // to be taken down here before the popup appears.
                HideLoadingScreen();
                ShowTokenExpiredPopup();
            } else {
                showGeneralError();
            }
        },
        [isLive, showGeneralError](const Tamblewood::Networking::ErrorResponse&) {
            if (isLive()) showGeneralError();
        });
}

}  // namespace PartnerMaps

}  // namespace tw::screens

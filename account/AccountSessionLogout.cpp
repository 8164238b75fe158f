// The session flows that carry the queued attempt logs (the logout, the progress request) or move
// the session: the forced logout, the Edmodo flag and the switch to and from an intranet classroom
// server.
#include <nlohmann/json.hpp>
#include <vector>

#include "account/AccountSession.h"
#include "account/AccountUpload.h"
#include "account/LCLevelManagerBase.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonRead.h"

namespace tw::account {

using Tamblewood::Networking::APICallHandler;
using Replies = AccountReplies;
using Store = AccountStore;
using ServerResponse = AccountReplies::ServerResponse;
using engine::Console;
using EntireTrial = AccountUpload::EntireTrial;
using Finisher = AccountUpload::Finisher;
using SendOutcome = AccountUpload::SendOutcome;

namespace {

// Sends the queued attempt logs with the logout and the progress request, and moves the session
// when it ends or changes server. Logout and UpdateUserProgress get the trials and a finisher from
// AccountUpload, build a success and a failure handler and pass them to the API facade. Each
// handler settles the logs as Sent or NotSent before it turns to the session or the caller.
// ForceLogout and ToggleIntranet carry no logs and act without waiting for a reply. Scene changes
// go through LoadScene, which does nothing when there is no GameUtil.
void LoadScene(core::SceneMapping::Scene scene) {
    if (Tamblewood::Core::GameUtil* gameUtil = Tamblewood::Core::GameUtil::Instance())
        gameUtil->LoadScene(scene);
}

}  // namespace

// Ends the local session only after the server has accepted the logout, so a failed try can be
// repeated with the same session. A silent logout reports its failure in Direct mode, any other in
// the mode with popups.
void AccountSession::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    AccountUpload* upload = AccountUpload::Instance();
    if (!upload) {
        CallIfGiven(onFailure, ErrorType::GeneralError);  // the application is quitting
        return;
    }
    engine::Ref<AccountSession> self(this);
    upload->SendWithQueuedLogs("logout", [self, onSuccess, onFailure, isSilentLogout](
                                             const std::vector<EntireTrial>& trials, Finisher finishUpload) {
        ReplyHandlers handlers = Replies::MakeOutcomeHandlers(
            [self, finishUpload, onSuccess](const ServerResponse&, const nlohmann::json&) {
                Console::Log("Logout Success.");
                finishUpload(SendOutcome::Sent);
                // The reply can come after the session object is gone. Then only the socket and
                // the reset are skipped, while the logs are already settled and the caller still
                // gets its success.
                if (AccountSession* session = self.Get()) {
                    if (session->peers.logoutSocketUser) session->peers.logoutSocketUser();
                    session->InitAfterLogout(false);
                }
                CallIfGiven(onSuccess);
            },
            [finishUpload, onFailure, isSilentLogout](ErrorType errorType, const ServerResponse*) {
                Console::Warning("Logout Failed. ErrorType = " + Replies::ErrorTypeName(errorType));
                // The session stays as it was; the logs wait in the queue for the next try.
                finishUpload(SendOutcome::NotSent);
                Replies::FailWith(
                    errorType,
                    isSilentLogout ? Replies::FailureMode::Direct : Replies::FailureMode::WithPopups,
                    onFailure);
            });
        // The handlers are moved out only once there is a facade, because FacadeOrFail needs them
        // whole.
        if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
            facade->UserLogout(trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
        }
    });
}

// Sends the logs as Logout does, but keeps the session open and stores what the reply says about
// it. Its failures are always reported in the mode with popups.
void AccountSession::UpdateUserProgress(Action onSuccess, ErrorCallback onFailure) {
    AccountUpload* upload = AccountUpload::Instance();
    if (!upload) {
        CallIfGiven(onFailure, ErrorType::GeneralError);  // the application is quitting
        return;
    }
    engine::Ref<AccountSession> self(this);
    upload->SendWithQueuedLogs("UpdateUserProgress", [self, onSuccess, onFailure](
                                                         const std::vector<EntireTrial>& trials,
                                                         Finisher finishUpload) {
        // The reply describes the session that asked; a session opened since must not take it over.
        const std::string askingToken = Store::Token();
        ReplyHandlers handlers = Replies::MakeOutcomeHandlers(
            [self, finishUpload, askingToken, onSuccess](const ServerResponse&, const nlohmann::json& body) {
                Console::Log("UpdateUserProgress Success.");
                finishUpload(SendOutcome::Sent);
                AccountSession* session = self.Get();
                // If token A asked and the player has logged in with token B since, the two differ
                // and the result is not stored. The logs still count as sent and onSuccess still
                // runs, because the server did accept the request.
                if (session && Store::Token() == askingToken) {
                    session->StoreProgressReply(tw::json::Member(body, "result"));
                } else if (session) {
                    Console::Warning(
                        "UpdateUserProgress: the session changed while the request was out; its "
                        "reply is not stored.");
                }
                CallIfGiven(onSuccess);
            },
            [finishUpload, onFailure](ErrorType errorType, const ServerResponse* reply) {
                // The warning is written only when a reply exists; the logs and the caller are
                // dealt with either way.
                if (reply) Console::Warning("UpdateUserProgress Failed");
                finishUpload(SendOutcome::NotSent);
                Replies::FailWith(errorType, Replies::FailureMode::WithPopups, onFailure);
            });
        if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
            facade->PostUserProgress(trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
        }
    });
}

// Updates the user's data first and the level states second. When levels is not an array, is
// empty, or there is no level manager, the level states are not touched.
void AccountSession::StoreProgressReply(const nlohmann::json& result) {
    UpdateLoggedInUserInfo(result, false);
    const nlohmann::json& levels = tw::json::Member(result, "levels");
    if (levels.is_array() && !levels.empty() && levelManager_LC) {
        levelManager_LC->UpdateStatus(levels, Store::LCSelectedProgramType());
    }
}

// Takes the same local steps as a successful Logout, in the same order, but asks no server and has
// no callback to report to.
void AccountSession::ForceLogout() {
    Console::Log("Force Logout");
    if (peers.logoutSocketUser) peers.logoutSocketUser();
    InitAfterLogout(false);
}

// Lowers the flag alone; the token and the stored login method stay, so the session goes on.
void AccountSession::EdmodoLogout() { Store::SetIsEdmodoLogin(false); }

void AccountSession::ToggleIntranet(bool isEnable,
                                    const std::optional<core::CollaborationCourseDetails>& selectedDetails) {
    core::GameDataCtx& context = core::GameDataCtx::Current();
    if (isEnable) {
        // Checked before anything changes, so a refused switch leaves the socket, the stored flag
        // and the scene as they were.
        if (!selectedDetails) {
            Console::Error("Course is not selected properly!");
            return;
        }
        context.selectedCollaborationCourseDetails = selectedDetails;
        if (peers.closeSocket) peers.closeSocket();
        Store::SetIsUseIntranetLogin(true);
        context.isNeedToResetCollabClassroomSocketManager = true;
        LoadScene(core::SceneMapping::Scene::CollaborativeClassroom);
        return;
    }
    Store::SetIsUseIntranetLogin(false);
    if (peers.closeSocket) peers.closeSocket();
    // Cleared before the scene load is requested, so the next scene finds neither the intranet
    // flag nor a selected classroom.
    context.selectedCollaborationCourseDetails.reset();
    LoadScene(core::SceneMapping::Scene::VerifyAppData);
}

}  // namespace tw::account

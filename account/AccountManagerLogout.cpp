// The session flows that close a session or move it: the logout with its upload of the queued
// attempt logs, the forced logout, the Edmodo flag and the switch to and from an intranet
// classroom server.
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/AccountManagerRecords.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"

using Tamblewood::Networking::APICallHandler;
using tw::engine::Console;

namespace {

using AccountRecords::CallIfGiven;

bool IsLearningCenter() { return GameConfig::GameMode() == GameConfigEnum::GameMode::LearningCenter; }

void LoadScene(SceneMapping::Scene scene) {
    if (Tamblewood::Core::GameUtil* gameUtil = Tamblewood::Core::GameUtil::Instance())
        gameUtil->LoadScene(scene);
}

}  // namespace

void AccountManager::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    StartRoutine(LogoutRoutine(std::move(onSuccess), std::move(onFailure), isSilentLogout));
}

tw::engine::Routine AccountManager::LogoutRoutine(Action onSuccess, ErrorCallback onFailure,
                                                  bool isSilentLogout) {
    // Only the Rirudadi Zoriva edition queues attempt logs, so only it takes part in the upload flags.
    const bool withQueuedLogs = IsLearningCenter();
    QueuedRows rows;
    if (withQueuedLogs) {
        co_await WaitForRunningUpload("logout");
        rows = BeginWaitedUpload();
    }
    tw::engine::Ref<AccountManager> self(this);
    auto finishUpload = UploadFinisher(rows, withQueuedLogs);
    ReplyHandlers handlers = MakeOutcomeHandlers(
        [self, finishUpload, onSuccess](const ServerResponse&, const nlohmann::json&) {
            Console::Log("Logout Success.");
            finishUpload(SendOutcome::Sent);
            if (AccountManager* manager = self.Get()) {
                if (manager->peers.logoutSocketUser) manager->peers.logoutSocketUser();
                manager->InitAfterLogout(false);
            }
            CallIfGiven(onSuccess);
        },
        [finishUpload, onFailure, isSilentLogout](ErrorType errorType, const ServerResponse*) {
            Console::Warning("Logout Failed. ErrorType = " + ErrorTypeName(errorType));
            // The session stays as it was; the logs wait in the queue for the next try.
            finishUpload(SendOutcome::NotSent);
            FailWith(errorType, isSilentLogout ? FailureMode::Direct : FailureMode::WithPopups, onFailure);
        });
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->UserLogout(rows.trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountManager::ForceLogout() {
    Console::Log("Force Logout");
    if (peers.logoutSocketUser) peers.logoutSocketUser();
    InitAfterLogout(false);
}

void AccountManager::EdmodoLogout() { SetIsEdmodoLogin(false); }

void AccountManager::ToggleIntranet(bool isEnable,
                                    const std::optional<CollaborationCourseDetails>& selectedDetails) {
    GameDataCtx& context = GameDataCtx::Current();
    if (isEnable) {
        if (!selectedDetails) {
            Console::Error("Course is not selected properly!");
            return;
        }
        context.selectedCollaborationCourseDetails = selectedDetails;
        if (peers.closeSocket) peers.closeSocket();
        SetIsUseIntranetLogin(true);
        context.isNeedToResetCollabClassroomSocketManager = true;
        LoadScene(SceneMapping::Scene::CollaborativeClassroom);
        return;
    }
    SetIsUseIntranetLogin(false);
    if (peers.closeSocket) peers.closeSocket();
    context.selectedCollaborationCourseDetails.reset();
    LoadScene(SceneMapping::Scene::VerifyAppData);
}

// The home scene's controller: it prepares the device and the session before the player picks a
// program. In order: the shipped content installed (both databases first), the usage logging and
// the periodic upload started, the version checked with the server and its configuration read,
// the app and content update decided, the stored token checked once per process, then the main
// panel, with the terms forced when the installed ones are newer than the accepted. A failing
// request shows the network popup, whose retry repeats the step named by currentAPIType; a failed
// preparation of the device's data shows the error screen with a retry. It also handles the
// program buttons, the login panel's success, the optional buttons and the classroom discovery's
// calls. A component of the home scene beside its view; main thread only.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "account/AccountReplies.h"
#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "screens/home/HomeSceneLinks.h"

namespace Tamblewood::Networking {
class ServerResponse;
}
namespace tw::screens {

class ProgramButtonController;
class TNCPanelManager;
class VerifyAppDataUIManager;

class VerifyAppData : public engine::Component, public IntranetClassroomButtons {
public:
    // The request the network popup's retry repeats. UpdateNeedUpdateItems is never set.
    enum class APIType {
        CheckVersionUpdate = 0,
        VerifyTokenAndUpdateUserProgress = 1,
        PlayAsGuest = 2,
        UpdateNeedUpdateItems = 3
    };
    using ProgramType = core::LCEnum::ProgramType;
    using Action = std::function<void()>;

    static constexpr engine::SceneInstance<VerifyAppData> instance{};
    static VerifyAppData* Instance() { return instance.Get(); }

    // --- Handlers bound in the scene -------------------------------------------------------
    void OnLoginBtnClick();
    void OnIntranetCollabBtnClick();
    void SetSelectCollaborativeClassroomPanelActive(bool isActive);
    void OnInAppReportBtnClick();
    void TinkerweekProgramBtnClicked();
    void PebblerunBtnClicked();
    // The retry of the start-up's network popups.
    void OnAPITryAgainBtnClick(bool isSwitchToLoadingPage);
    // The error screen's buttons: prepare the device's data again, or leave the application.
    void OnPreparationRetryBtnClick();
    // Sets the files that could not be updated aside (kept, renamed with the time) and prepares
    // fresh ones; a file that cannot be moved shows the error screen again with why.
    void OnPreparationStartFreshBtnClick();
    void OnQuitBtnClick();

    // --- The classroom discovery's calls ----------------------------------------------------
    void SetIntranetCollabButtonActive(bool isActive) override;
    void SetIntranetCollabButtonBadgeActive(bool isActive) override;

    // --- Events --------------------------------------------------------------------------------
    // After a login on the login panel: the main panel without the terms check, and the report button.
    void OnLoginSuccess();
    void OnProgramBtnClick(ProgramType programType);

    // The main panel with the login button or the account's details; the terms check after it when asked.
    void ShowMainPanel(bool isCheckAndShowTNC);
    void RefreshInAppReportButton();

    // Scene settings, set by the builder before the first frame.
    engine::Ref<VerifyAppDataUIManager> uiManager;
    engine::Ref<TNCPanelManager> tncPanelManager;
    engine::Ref<ProgramButtonController> programBtn_Full;
    engine::Ref<ProgramButtonController> programBtn_EP;
    engine::Ref<ProgramButtonController> programBtn_HOC;
    engine::Ref<ProgramButtonController> programBtn_LK;
    engine::Ref<ProgramButtonController> programBtn_PBRN;
    engine::Ref<ClassroomListPanel> selectCollaborativeClassroomPanelController;
    bool isBypassStreamingAssets = false;  // development: no content installation or update

    // Set by the code.
    APIType currentAPIType = APIType::CheckVersionUpdate;
    ProgramType selectedProgramType = ProgramType::Undefined;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The steps of the start-up, in order.
    void InstallContent();
    void AfterContentInstalled(bool isSuccess);
    void StartUsageLogging();
    void ShowPreparationFailure();
    void CheckVersion();
    void OnVersionReply(const Tamblewood::Networking::ServerResponse& reply);
    void OnVersionCheckUnanswered();
    void ApplyVersionReply(const nlohmann::json& result);
    void AfterUpdate(bool isSuccess);
    void CheckToken();
    void VerifyStoredToken();
    void OnTokenCheckFailed(account::AccountReplies::ErrorType errorType);
    void CheckAndShowTNC();

    // Program choice.
    void EnterProgram(ProgramType programType);
    // Logs in as a guest, then enters selectedProgramType.
    void PlayAsGuest();

    // Hides the loading panel and the overlay, then the network popup: "TRY_AGAIN" runs onRetry,
    // "CLOSE" is there when canClose, and "QUIT" when canQuit.
    void HideLoadingAndPopupNetworkErrorMessage(Action onRetry, bool canClose, bool canQuit = false);
    Action Retry(bool isSwitchToLoadingPage, void (VerifyAppData::*step)());

    int loginSuccessListener = 0;
    int programClickListener = 0;
};

}  // namespace tw::screens

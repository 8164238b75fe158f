// The home scene's choices: a program entered (as a guest first without a session), the progress
// report, the log-in button and the intranet classroom list.
#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "account/AccountTracking.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "screens/home/VerifyAppData.h"
#include "screens/home/VerifyAppDataUIManager.h"

namespace tw::screens {

using engine::Console;
using Tamblewood::Core::GameUtil;

namespace {

using ProgramType = core::LCEnum::ProgramType;

// The usage record and the tracker event of a program choice; Tinkerweek and Pebblerun have none.
void RecordChoice(ProgramType programType) {
    // Stays null only on the paths that return from the switch, so Track below always gets a name.
    const char* tracker = nullptr;
    switch (programType) {
        case ProgramType::FullVersion:
            tracker = "tap_full_ver";
            break;
        case ProgramType::Explorer:
            tracker = "tap_explorer";
            break;
        case ProgramType::HourOfCode:
            tracker = "tap_hoc";
            break;
        case ProgramType::LearningKit:
            // Tracked here and returned from, so this choice adds no usage record.
            account::AccountTracking::Track("tap_lk");
            return;
        default:
            return;
    }
    if (auto* usage = analytics::MicroBehaviourManager::instance())
        usage->AddSelectLCProgramTypeLog(programType);
    account::AccountTracking::Track(tracker);
}

}  // namespace

// Entry point for the button event and for the two scene handlers below. The choice is recorded
// before the session is looked at, so it counts even if the guest login then fails.
void VerifyAppData::OnProgramBtnClick(ProgramType programType) {
    switch (programType) {
        case ProgramType::FullVersion:
        case ProgramType::Explorer:
        case ProgramType::HourOfCode:
        case ProgramType::LearningKit:
        case ProgramType::Tinkerweek:
        case ProgramType::Pebblerun:
            RecordChoice(programType);
            // Every program's scene asks the server for the child's progress, which needs a
            // session: without one the child plays as a guest first.
            if (account::AccountStore::GetHasToken()) {
                EnterProgram(programType);
            } else {
                // Kept in a member because the login answers later: its success callback and a
                // retry both read the program from here.
                selectedProgramType = programType;
                PlayAsGuest();
            }
            return;
        // Undefined, which a button left without a program announces, ends here without a record
        // or a scene change.
        default:
            return;
    }
}

void VerifyAppData::TinkerweekProgramBtnClicked() { OnProgramBtnClick(ProgramType::Tinkerweek); }

void VerifyAppData::PebblerunBtnClicked() { OnProgramBtnClick(ProgramType::Pebblerun); }

void VerifyAppData::EnterProgram(ProgramType programType) {
    selectedProgramType = programType;
    // Stored before the scene is loaded, since several programs share the LearningCenterLevel
    // scene and the scene alone does not tell which was chosen.
    account::AccountStore::SetLCSelectedProgramType(programType);
    const core::SceneMapping::Scene scene = programType == ProgramType::LearningKit
                                                ? core::SceneMapping::Scene::LearningKit
                                                : core::SceneMapping::Scene::LearningCenterLevel;
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

// Logs in as a guest and enters the remembered program on success. On failure it shows a popup
// that can be closed, and whose retry comes back here through currentAPIType.
void VerifyAppData::PlayAsGuest() {
    Console::Log("Play as guest");
    currentAPIType = APIType::PlayAsGuest;
    // The retry of a failed guest login enters the Rirudadi Zoriva level scene, as the Hour of Code does.
    if (selectedProgramType == ProgramType::Undefined) selectedProgramType = ProgramType::HourOfCode;
    engine::Ref<VerifyAppData> self(this);
    HomeSceneLinks::GuestLogin(
        [self](const nlohmann::json&) {
            // Done before checking whether this component still exists: the loading overlay
            // belongs to GameUtil and has to go either way.
            if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
            if (VerifyAppData* home = self.Get()) home->EnterProgram(home->selectedProgramType);
        },
        [self](account::AccountReplies::ErrorType errorType) {
            if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
            using ErrorType = account::AccountReplies::ErrorType;
            // These results end without the network popup, since trying the same request again is
            // no answer to a session error.
            if (errorType == ErrorType::None || errorType == ErrorType::TokenExpired ||
                errorType == ErrorType::OtherDeviceLoggedIn || errorType == ErrorType::TokenInvalid)
                return;
            VerifyAppData* home = self.Get();
            if (!home) return;
            // Passing true adds the way out: the player can close the popup and stay on the main
            // panel. The retry passes false, so the view is not switched to Loading.
            home->HideLoadingAndPopupNetworkErrorMessage(
                engine::IfAlive(self, [](VerifyAppData& again) { again.OnAPITryAgainBtnClick(false); }),
                true);
        });
}

void VerifyAppData::OnLoginBtnClick() { HomeSceneLinks::OpenLoginPanel(); }

void VerifyAppData::OnInAppReportBtnClick() {
    // Read before LoadScene, while the home scene is still the current one.
    core::GameDataCtx::Current().IAREntryScene = GameUtil::GetCurrentSceneMappingScene();
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(core::SceneMapping::Scene::InAppReport);
}

// Opening the list counts as having seen it, so the badge is cleared at the same time.
void VerifyAppData::OnIntranetCollabBtnClick() {
    SetSelectCollaborativeClassroomPanelActive(true);
    SetIntranetCollabButtonBadgeActive(false);
}

void VerifyAppData::SetSelectCollaborativeClassroomPanelActive(bool isActive) {
    if (ClassroomListPanel* list = selectCollaborativeClassroomPanelController.Get()) {
        list->SetPanelActive(isActive);
        return;
    }
    // Only a request to open is worth a warning; closing a list that does not exist changes
    // nothing.
    if (isActive) Console::Warning("VerifyAppData : no list of intranet classrooms in this build.");
}

// Called by the classroom discovery through IntranetClassroomButtons. This and the badge call are
// passed straight to the view, and dropped if there is none.
void VerifyAppData::SetIntranetCollabButtonActive(bool isActive) {
    if (VerifyAppDataUIManager* view = uiManager.Get()) view->SetIntranetCollabButtonActive(isActive);
}

void VerifyAppData::SetIntranetCollabButtonBadgeActive(bool isActive) {
    if (VerifyAppDataUIManager* view = uiManager.Get()) view->SetIntranetCollabButtonBadgeActive(isActive);
}

}  // namespace tw::screens

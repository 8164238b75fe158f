// The session state: waking with the catalogue's progress store, the session reset after a logout,
// the event cache, and a reply's user object stored with the room socket's login.
#include "account/AccountSession.h"

#include <nlohmann/json.hpp>

#include "account/LCLevelManagerBase.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"

namespace tw::account {

using Store = AccountStore;

namespace {

// InitAfterLogout walks this list to empty the progress of each program, so a program added to the
// enum but not here could keep its progress after a logout.
constexpr core::LCEnum::ProgramType EveryProgram[] = {
    core::LCEnum::ProgramType::Undefined,   core::LCEnum::ProgramType::FullVersion,
    core::LCEnum::ProgramType::Explorer,    core::LCEnum::ProgramType::HourOfCode,
    core::LCEnum::ProgramType::LearningKit, core::LCEnum::ProgramType::Tinkerweek,
    core::LCEnum::ProgramType::Pebblerun,
};

}  // namespace

// Returned by reference, so that InstallLevelManagerFactory assigns into the same slot that Awake
// reads.
AccountSession::LevelManagerFactory& AccountSession::levelManagerFactory() {
    return engine::PerEngine<LevelManagerFactory>::Get("AccountManager level manager factory");
}

void AccountSession::InstallLevelManagerFactory(LevelManagerFactory factory) {
    levelManagerFactory() = std::move(factory);
}

void AccountSession::Awake() {
    // A store already handed over through SetLevelManager_LC is kept. With no factory installed by
    // now the pointer stays null, and ClearProgress works on the stored values instead.
    if (!levelManager_LC && levelManagerFactory()) levelManager_LC = levelManagerFactory()();
}

void AccountSession::ClearProgress(ProgramType programType) {
    if (levelManager_LC) {
        levelManager_LC->ClearAllStatus(true, programType);
        return;
    }
    // Without the catalogue there is no progress in memory; the stored one must still go.
    Store::SetStagesStatus(programType, std::nullopt);
    Store::SetQuestionsStatus(programType, std::nullopt);
}

void AccountSession::ReportLoginType() {
    if (peers.updateUserLoginType) peers.updateUserLoginType(Store::UserLoginMethod());
}

void AccountSession::CheckAndClearTinkerweekCacheForNewEvent() {
    // Tests whether the flag was ever written, not its value. ClearTinkerweekCache writes it, so a
    // second call leaves the cache and its progress alone.
    if (!Store::IsShowEnrollTinkerweekPanelWritten()) ClearTinkerweekCache();
}

void AccountSession::ClearTinkerweekCache() {
    Store::SetIsShowEnrollTinkerweekPanel(true);
    Store::SetTinkerweekEnrollSchoolName(std::nullopt);
    Store::SetTinkerweekEnrollStudentName(std::nullopt);
    Store::SetLastSentTinkerweekGADate(Store::MinDate);
    Store::SetIsNeedToLogGetTWCert(true);
    ClearProgress(ProgramType::Tinkerweek);
    Store::SetLCHasShownCanGetTWCertMessage(false);
}

void AccountSession::InitAfterLogout(bool isForLoginFromGuest) {
    const bool isFullLogout = !isForLoginFromGuest;
    Store::SetToken("");
    Store::SetDisplayName("");
    Store::SetUserId(0);
    Store::SetUserGender(Store::Gender::Undefined);
    Store::SetLoginUserRole(Store::UserRole::Undefined);
    Store::SetDefaultLevelId(-1);
    // Stands outside the game mode check below, so the Tinkerweek progress is emptied in every
    // mode, not just in LearningCenter.
    ClearTinkerweekCache();
    // Must come before ReportLoginType, which reads the method back from the store: a full logout
    // then reports None.
    Store::SetUserLoginMethod(LoginMethodType::None);
    if (isFullLogout) {
        Store::SetChosenLevelId(-1);
        Store::SetChosenLevelKey(-1);
        Store::SetChosenChapterId(-1);
        // 0, not the default 1: no question is chosen after a logout.
        Store::SetChosenStageId(0);
        Store::SetChosenQuestionId_PBRN(-1);
    }
    Store::SetIsGuestAccount(isFullLogout ? 1 : 0);
    // The flag has to be read before it is cleared below. StoreAccountLogin relies on this: when a
    // guest signs in with Google it lowers the flag before the reset and raises it afterwards, so
    // this line does not sign the new account out.
    if (Store::IsGoogleLogin() && peers.googleSignOut) peers.googleSignOut();
    // A guest's upgrade skips the report, because StoreAccountLogin goes on to
    // UpdateLoggedInUserInfo, which reports the new method.
    if (isFullLogout) ReportLoginType();
    Store::SetIsEdmodoLogin(false);
    Store::SetIsGoogleLogin(false);
    Store::SetUuId("");
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::LearningCenter) {
        for (ProgramType program : EveryProgram) ClearProgress(program);
        Store::SetLCHasShownCanGetHOCCertMessage(false);
    }
    if (core::GameManager* gameManager = core::GameManager::Instance()) {
        gameManager->StopCounterCoroutine(core::GameManager::CounterType::ResendEmail);
    }
}

void AccountSession::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket) {
    if (const tw::Status stored = Store::StoreUserObject(userObject); !stored.Ok()) {
        engine::Console::Warning("AccountManager.UpdateLoggedInUserInfo: " + stored.Message());
        return;
    }
    // The guest logins pass false here; the account logins, the sign-up and the token check pass
    // true.
    if (isNeedToLoginSocket) StartSocketAndLogin();
}

void AccountSession::StartSocketAndLogin() {
    if (peers.startSocketAndLogin) peers.startSocketAndLogin();
}

void AccountSession::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                            LoginMethodType loginMethodType) {
    UpdateLoggedInUserInfo(userObject, isNeedToLoginSocket);
    // Stored before the report, which takes the method from the store. VerifyToken passes the
    // method already stored, so a token check leaves it unchanged.
    Store::SetUserLoginMethod(loginMethodType);
    ReportLoginType();
}

}  // namespace tw::account

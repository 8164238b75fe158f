// The session side of the store: waking, the session reset after a logout, the event cache, and
// storing the user object of a reply.
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/AccountPreferences.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"
#include "platform/json/JsonRead.h"

namespace {

constexpr LCEnum::ProgramType EveryProgram[] = {
    LCEnum::ProgramType::Undefined,  LCEnum::ProgramType::FullVersion, LCEnum::ProgramType::Explorer,
    LCEnum::ProgramType::HourOfCode, LCEnum::ProgramType::LearningKit, LCEnum::ProgramType::Tinkerweek,
    LCEnum::ProgramType::Pebblerun,
};

// A member the user object carries with a value of the expected kind; none when it lacks it.
std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsString(*member) : std::nullopt;
}

std::optional<int> IntMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsInt(*member) : std::nullopt;
}

std::optional<bool> BoolMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsBool(*member) : std::nullopt;
}

// "female" is tested first because every such text also contains "male".
std::optional<AccountManager::Gender> GenderOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    if (text->find("female") != std::string::npos) return AccountManager::Gender::Female;
    if (text->find("male") != std::string::npos) return AccountManager::Gender::Male;
    return std::nullopt;
}

std::optional<AccountManager::UserRole> RoleOf(const std::optional<std::string>& text) {
    if (text == "teacher") return AccountManager::UserRole::Teacher;
    if (text == "student") return AccountManager::UserRole::Student;
    return std::nullopt;
}

}  // namespace

AccountManager::LevelManagerFactory& AccountManager::levelManagerFactory() {
    return tw::engine::PerEngine<LevelManagerFactory>::Get("AccountManager level manager factory");
}

void AccountManager::InstallLevelManagerFactory(LevelManagerFactory factory) {
    levelManagerFactory() = std::move(factory);
}

void AccountManager::Awake() {
    if (!levelManager_LC && levelManagerFactory()) levelManager_LC = levelManagerFactory()();
}

void AccountManager::ClearProgress(ProgramType programType) {
    if (levelManager_LC) {
        levelManager_LC->ClearAllStatus(true, programType);
        return;
    }
    // Without the catalogue there is no progress in memory; the stored one must still go.
    SetStagesStatus(programType, std::nullopt);
    SetQuestionsStatus(programType, std::nullopt);
}

void AccountManager::ReportLoginType() {
    if (peers.updateUserLoginType) peers.updateUserLoginType(UserLoginMethod());
}

void AccountManager::ClearTinkerweekCache() {
    SetIsShowEnrollTinkerweekPanel(true);
    SetTinkerweekEnrollSchoolName(std::nullopt);
    SetTinkerweekEnrollStudentName(std::nullopt);
    SetLastSentTinkerweekGADate(MinDate);
    SetIsNeedToLogGetTWCert(true);
    ClearProgress(ProgramType::Tinkerweek);
    SetLCHasShownCanGetTWCertMessage(false);
}

void AccountManager::InitAfterLogout(bool isForLoginFromGuest) {
    const bool isFullLogout = !isForLoginFromGuest;
    SetToken("");
    SetDisplayName("");
    SetUserId(0);
    SetUserGender(Gender::Undefined);
    SetLoginUserRole(UserRole::Undefined);
    SetDefaultLevelId(-1);
    ClearTinkerweekCache();
    SetUserLoginMethod(LoginMethodType::None);
    if (isFullLogout) {
        SetChosenLevelId(-1);
        SetChosenLevelKey(-1);
        SetChosenChapterId(-1);
        // 0, not the default 1: no question is chosen after a logout.
        SetChosenStageId(0);
        SetChosenQuestionId_PBRN(-1);
    }
    SetIsGuestAccount(isFullLogout ? 1 : 0);
    if (IsGoogleLogin() && peers.googleSignOut) peers.googleSignOut();
    if (isFullLogout) ReportLoginType();
    SetIsEdmodoLogin(false);
    SetIsGoogleLogin(false);
    SetUuId("");
    if (GameConfig::GameMode() == GameConfigEnum::GameMode::LearningCenter) {
        for (ProgramType program : EveryProgram) ClearProgress(program);
        SetLCHasShownCanGetHOCCertMessage(false);
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->StopCounterCoroutine(GameManager::CounterType::ResendEmail);
    }
}

void AccountManager::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket) {
    if (!userObject.is_object()) {
        tw::engine::Console::Warning(
            "AccountManager.UpdateLoggedInUserInfo: the reply's user object is not a JSON "
            "object; the account store is left as it was.");
        return;
    }
    // Read everything first, then write, so the store never holds half of one object.
    const std::optional<std::string> token = TextMember(userObject, "userToken");
    const std::optional<std::string> displayName = TextMember(userObject, "displayName");
    const std::optional<std::string> userName = TextMember(userObject, "username");
    const std::optional<int> userId = IntMember(userObject, "userId");
    const std::optional<int> zebId = IntMember(userObject, "zeb_user_id");
    const std::optional<int> preferredLevel = IntMember(userObject, "preferredLevel");
    const std::optional<std::string> uuid = TextMember(userObject, "uuid");
    const std::optional<std::string> email = TextMember(userObject, "email");
    const std::optional<bool> isEmailVerified = BoolMember(userObject, "isEmailVerified");
    const std::optional<Gender> gender = GenderOf(TextMember(userObject, "gender"));
    const std::optional<UserRole> role = RoleOf(TextMember(userObject, "role"));

    if (token) SetToken(*token);
    if (displayName) SetDisplayName(*displayName);
    if (userName) SetUserName(*userName);
    if (userId) SetUserId(*userId);
    if (zebId) SetZebId(*zebId);
    if (preferredLevel) SetDefaultLevelId(*preferredLevel);
    if (uuid) SetUuId(*uuid);
    if (email) SetUserEmail(*email);
    if (isEmailVerified) SetHasVerifiedEmail(*isEmailVerified);
    if (gender) SetUserGender(*gender);
    if (role) SetLoginUserRole(*role);

    if (isNeedToLoginSocket) StartSocketAndLogin();
}

void AccountManager::StartSocketAndLogin() {
    if (peers.startSocketAndLogin) peers.startSocketAndLogin();
}

void AccountManager::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                            LoginMethodType loginMethodType) {
    UpdateLoggedInUserInfo(userObject, isNeedToLoginSocket);
    SetUserLoginMethod(loginMethodType);
    ReportLoginType();
}

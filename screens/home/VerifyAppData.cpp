// The home scene's start-up, step by step: content, usage logging and uploads, version check,
// update decision, token check, main panel and the terms check; and the popups and the error
// screen the steps fall back on.
#include "screens/home/VerifyAppData.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/database/DBCommonManager.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "net/StreamingAssetsHandler.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/json/JsonRead.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/home/ProgramButtonController.h"
#include "screens/home/VerifyAppDataUIManager.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"

namespace tw::screens {

using engine::Console;
using Tamblewood::Core::GameUtil;
using Tamblewood::Networking::ServerResponse;

namespace {

// The usage-log service's settings: the sending period in seconds.
constexpr int kUsageLogFrequency = 10;

// The error_code overload keeps a missing or unreadable path from throwing; such a path simply
// counts as no folder.
bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

// --- Life ----------------------------------------------------------------------------------------

void VerifyAppData::Awake() {
    // Registered in Awake, before Start begins the start-up, so the instance and both listeners
    // are in place when the first step runs. The listener ids are kept for OnDestroy.
    instance.Set(*this);
    engine::Ref<VerifyAppData> self(this);
    loginSuccessListener = HomeSceneLinks::Hooks().loginSuccessEvent.AddListener(
        engine::WeakCallback(self, &VerifyAppData::OnLoginSuccess));
    programClickListener = ProgramButtonController::BtnClickEvent().AddListener(
        engine::WeakCallback(self, &VerifyAppData::OnProgramBtnClick));
}

// Undoes Awake: both listeners are removed by their stored ids, then the scene instance is
// cleared.
void VerifyAppData::OnDestroy() {
    // Find() can return null, unlike the Hooks() reference used in Awake, so a teardown without
    // the links object skips the removal.
    if (HomeSceneLinks* links = engine::PerEngine<HomeSceneLinks>::Find())
        links->loginSuccessEvent.RemoveListener(loginSuccessListener);
    ProgramButtonController::BtnClickEvent().RemoveListener(programClickListener);
    instance.Clear(*this);
}

// Readies the view and the sound services, each only if present, then hands over to
// InstallContent. From there each step starts the next one, directly or through a callback.
void VerifyAppData::Start() {
    if (VerifyAppDataUIManager* view = uiManager.Get()) view->Init();
    if (ui::SoundManager* sounds = ui::SoundManager::Instance()) sounds->StartSoundManager();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance())
        music->StartBackgroundSoundManager();
    InstallContent();
}

// --- Content and usage logging -------------------------------------------------------------------

void VerifyAppData::InstallContent() {
    // The bypass skips only the installation: it goes on as if that had succeeded, so the version
    // is still requested. OnVersionReply tests the same flag to skip the update.
    if (isBypassStreamingAssets) {
        AfterContentInstalled(true);
        return;
    }
    // Leftovers in the temporary folder are removed before each installation, including one
    // repeated from the error screen.
    GameUtil::DeleteAllFilesInFolder(Tamblewood::Core::FrameworkConstant::LocalTempFolderPath());
    using Tamblewood::Networking::StreamingAssetsHandler;
    // A retry runs this method again on the same object, so the handler of the first attempt is
    // reused instead of adding a second component.
    StreamingAssetsHandler* installer = Owner().GetComponent<StreamingAssetsHandler>();
    if (!installer) installer = &Owner().AddComponent<StreamingAssetsHandler>();
    engine::Ref<VerifyAppData> self(this);
    // The weak callback does nothing once this component is gone, so leaving the scene during the
    // installation is allowed. The other asynchronous steps follow the same pattern.
    installer->HandleStreamingAssets(engine::WeakCallback(self, &VerifyAppData::AfterContentInstalled));
}

void VerifyAppData::AfterContentInstalled(bool isSuccess) {
    // Logging starts before the result is looked at, so it also runs when the preparation failed.
    // After a retry this line is reached again.
    StartUsageLogging();
    if (!isSuccess) {
        ShowPreparationFailure();
        return;
    }
    if (account::AccountManager* accounts = account::AccountManager::Instance())
        accounts->InitSyncDataToServer();
    // Forgets the program of an earlier visit; EnterProgram stores the new choice.
    account::AccountManager::SetLCSelectedProgramType(ProgramType::Undefined);
    RefreshInAppReportButton();
    if (auto* usage = analytics::MicroBehaviourManager::instance()) usage->CheckAndSendLogsToServer(false);
    CheckVersion();
}

// Can run more than once in a process, through a retry or a reload of the scene. The facade is
// initialised each time, while the splash entry is guarded by a flag in GameDataCtx, which
// outlives this component.
void VerifyAppData::StartUsageLogging() {
    if (auto* facade = analytics::TWLogManager::Instance()) {
        facade->initWithUserInfo(GameUtil::GetRuntimeBundleId(), GameUtil::GetVersionNumberString(false), "",
                                 "", kUsageLogFrequency);
    }
    auto* usage = analytics::MicroBehaviourManager::instance();
    core::GameDataCtx& context = core::GameDataCtx::Current();
    if (usage && !context.HasAddedSplashLog) {
        usage->AddViewSplashLog();
        // Set only once the entry was really added: if the usage manager is absent now, a later
        // run can still add it.
        context.HasAddedSplashLog = true;
    }
}

// Reports why the start-up stopped. If the databases have no failure recorded, the log blames the
// content installation instead. The view also learns whether outdated databases exist, as these
// are what OnPreparationStartFreshBtnClick can set aside.
void VerifyAppData::ShowPreparationFailure() {
    using Tamblewood::Database::DBCommonManager;
    const tw::Status databases = DBCommonManager::GetPreparationFailure();
    Console::Error("VerifyAppData : the device's data could not be prepared" +
                   (databases.Ok() ? std::string(" (the shipped content was not installed)")
                                   : " (" + databases.Message() + ")") +
                   "; the error screen offers to try again.");
    if (VerifyAppDataUIManager* view = uiManager.Get())
        view->ShowPreparationFailure(HomeSceneLinks::Hooks().logFilePath,
                                     !DBCommonManager::GetOutdatedDBs().empty());
}

void VerifyAppData::OnPreparationStartFreshBtnClick() {
    using Tamblewood::Database::DBCommonManager;
    // The outdated files must be out of the way before the retry, or the preparation would meet
    // them again. On failure nothing is retried and the error screen returns.
    if (tw::Status setAside = DBCommonManager::SetAsideOutdatedDBs(); !setAside.Ok()) {
        Console::Error("VerifyAppData : " + setAside.Message());
        if (VerifyAppDataUIManager* view = uiManager.Get())
            view->ShowPreparationFailure(HomeSceneLinks::Hooks().logFilePath);
        return;
    }
    OnPreparationRetryBtnClick();
}

// Puts the view back to Loading before the installation restarts. Everything after InstallContent
// then runs again as on a first start.
void VerifyAppData::OnPreparationRetryBtnClick() {
    if (VerifyAppDataUIManager* view = uiManager.Get()) {
        view->HidePreparationFailure();
        view->SwitchPanel(VerifyAppDataUIManager::ShowPanel::Loading);
    }
    InstallContent();
}

void VerifyAppData::OnQuitBtnClick() {
    Console::Log("Leaving the application from the home scene.");
    engine::Engine::Current().RequestQuit();
}

// --- Version check and update ----------------------------------------------------------------------

void VerifyAppData::CheckVersion() {
    Console::Log("Check Update");
    // An intranet session does not carry over into this check: the account is reset as after a
    // logout. Clearing the flag afterwards keeps a retry of this step from resetting the account
    // again.
    if (account::AccountManager::IsUseIntranetLogin()) {
        if (account::AccountManager* accounts = account::AccountManager::Instance())
            accounts->InitAfterLogout(false);
        account::AccountManager::SetIsUseIntranetLogin(false);
    }
    // Recorded before the request goes out, because OnAPITryAgainBtnClick reads it to decide which
    // step to repeat.
    currentAPIType = APIType::CheckVersionUpdate;
    auto* requests = Tamblewood::Networking::APICallHandler::Instance();
    // Without a request handler the step counts as unanswered, so a device that already has its
    // content can still go on offline.
    if (!requests) {
        OnVersionCheckUnanswered();
        return;
    }
    engine::Ref<VerifyAppData> self(this);
    requests->VersionCheck(
        engine::WeakCallback(self, &VerifyAppData::OnVersionReply),
        engine::IfAlive(self, [](VerifyAppData& home, const Tamblewood::Networking::ErrorResponse&) {
            home.OnVersionCheckUnanswered();
        }));
}

// Handles a reply that arrived; a request without one ends in OnVersionCheckUnanswered. Replies
// without a code or without success show a popup that can only be retried, and they do not fall
// back on offline content. A good reply has its settings applied before the update is decided.
void VerifyAppData::OnVersionReply(const ServerResponse& reply) {
    if (!reply.serverResponseCode) {
        Console::Warning("UpdateUserProgress Failed. serverResponse.serverResponseCode = null");
        HideLoadingAndPopupNetworkErrorMessage(Retry(true, &VerifyAppData::CheckVersion), false);
        return;
    }
    if (!reply.success) {
        Console::Log("version check API error");
        HideLoadingAndPopupNetworkErrorMessage(Retry(true, &VerifyAppData::CheckVersion), false);
        return;
    }
    ApplyVersionReply(reply.result);
    if (isBypassStreamingAssets) {
        AfterUpdate(true);
        return;
    }
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        // Without an account manager there is nobody to run the update, so it is reported as
        // failed and the player gets the retry popup.
        AfterUpdate(false);
        return;
    }
    engine::Ref<VerifyAppData> self(this);
    accounts->UpdateContentAndApp(reply.result, engine::WeakCallback(self, &VerifyAppData::AfterUpdate));
}

void VerifyAppData::ApplyVersionReply(const nlohmann::json& result) {
    // The server's id is taken only on the first install. The flag must be read here, before it is
    // cleared below, or the id would never be stored.
    if (account::AccountManager::IsFirstInstall() == 1) {
        if (std::optional<std::string> uniqueId = tw::json::AsString(tw::json::Member(result, "uniqueID")))
            account::AccountManager::SetUniqueId(uniqueId);
    }
    account::AccountManager::SetIsFirstInstall(0);

    const nlohmann::json* learningCentre =
        tw::json::FindMember(tw::json::Member(result, "configuration"), "learningCentre");
    // Each setting is applied only when present and readable as a boolean. For example, a reply
    // with showExternalLink alone changes that one and leaves the report button as it was.
    if (learningCentre && learningCentre->is_object()) {
        if (std::optional<bool> show =
                tw::json::AsBool(tw::json::Member(*learningCentre, "showInAppReportButton"))) {
            core::GameDataCtx::Current().isShowInAppReportBtn = *show;
            // The button was already set from the old value in AfterContentInstalled, so it has to
            // be refreshed when the server changes it.
            RefreshInAppReportButton();
        }
        if (std::optional<bool> show =
                tw::json::AsBool(tw::json::Member(*learningCentre, "showExternalLink")))
            account::AccountManager::SetIsShowExternalLink(*show);
    }
    account::AccountManager::ApplyEdmodoSettings(result);

    bool isTinkerweekActive = false;
    const nlohmann::json& campaigns = tw::json::Member(result, "active_campaigns");
    // A missing or differently typed campaign list leaves the entry inactive.
    if (campaigns.is_array()) {
        for (const nlohmann::json& campaign : campaigns) {
            if (tw::json::AsString(campaign) == std::string(core::GameDataConstant::tinkerweekKey2019))
                isTinkerweekActive = true;
        }
    }
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (VerifyAppDataUIManager* view = uiManager.Get()) {
        // The condition groups as (active && language) ? word : empty. The entry can therefore be
        // active with an empty text when there is no language manager. An inactive entry is passed
        // on too, which hides one shown by an earlier reply.
        view->SetTinkerweekEntryActive(isTinkerweekActive, isTinkerweekActive && language
                                                               ? language->GetWord(kTinkerweekEntryKey)
                                                               : std::string());
    }
}

void VerifyAppData::AfterUpdate(bool isSuccess) {
    if (isSuccess) {
        CheckToken();
        return;
    }
    // The retry starts again from the version check, not from the update alone, so the update is
    // decided on a fresh reply. Passing false leaves out the switch to the Loading panel.
    HideLoadingAndPopupNetworkErrorMessage(Retry(false, &VerifyAppData::CheckVersion), false);
}

// The offline branch. An existing level folder is taken as enough to play with, so the start-up
// goes on to the token check; otherwise the popup offers QUIT and TRY_AGAIN.
void VerifyAppData::OnVersionCheckUnanswered() {
    Console::Warning("Network Error, Cannot Version Check");
    if (FolderExists(learning::LCLevelManager::GetJSONBaseFolderPath())) {
        CheckToken();
        return;
    }
    // Nothing to play offline yet: the child may wait for the network or leave.
    HideLoadingAndPopupNetworkErrorMessage(Retry(true, &VerifyAppData::CheckVersion), false, true);
}

// --- Token check and main panel ------------------------------------------------------------------

void VerifyAppData::CheckToken() {
    // From here on a retry through OnAPITryAgainBtnClick repeats the token check instead of the
    // version check.
    currentAPIType = APIType::VerifyTokenAndUpdateUserProgress;
    // Without a token, or with a guest's, there is nothing to verify, so the need for a check is
    // cleared and the main panel opens at once.
    if (!account::AccountManager::GetHasToken() || account::AccountManager::IsGuestAccount() == 1) {
        core::GameDataCtx::Current().IsNeedToVerifyToken = false;
        ShowMainPanel(true);
        return;
    }
    if (!account::AccountManager::IsGoogleLogin()) {
        VerifyStoredToken();
        return;
    }
    engine::Ref<VerifyAppData> self(this);
    // A Google account signs in silently first, and the stored token is verified only when that
    // calls back.
    HomeSceneLinks::GoogleLoginSilently(engine::WeakCallback(self, &VerifyAppData::VerifyStoredToken));
}

// Verifies the token unless an earlier check already cleared IsNeedToVerifyToken. That flag lives
// in GameDataCtx, so coming back to the home scene does not ask the server again.
void VerifyAppData::VerifyStoredToken() {
    engine::Ref<VerifyAppData> self(this);
    const auto succeeded = [self] {
        // Cleared before looking for the component: the result counts for the process even if the
        // scene was left while the request ran.
        core::GameDataCtx::Current().IsNeedToVerifyToken = false;
        if (VerifyAppData* home = self.Get()) home->ShowMainPanel(true);
    };
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!core::GameDataCtx::Current().IsNeedToVerifyToken || !accounts) {
        succeeded();
        return;
    }
    accounts->VerifyToken(succeeded, engine::WeakCallback(self, &VerifyAppData::OnTokenCheckFailed));
}

// Ends a failed check. Errors about the session itself stop here; others, such as a network
// failure, must not keep the player out, so the main panel opens. IsNeedToVerifyToken stays set,
// which is what makes the next start check again.
void VerifyAppData::OnTokenCheckFailed(account::AccountManager::ErrorType errorType) {
    using ErrorType = account::AccountManager::ErrorType;
    // The session popup is up; its confirmation reloads this scene.
    if (errorType == ErrorType::TokenExpired || errorType == ErrorType::OtherDeviceLoggedIn ||
        errorType == ErrorType::TokenInvalid)
        return;
    Console::Warning("VerifyAppData : the stored token could not be checked (" +
                     account::AccountManager::ErrorTypeName(errorType) +
                     "); the main panel opens and the next start checks again.");
    if (account::AccountManager::IsGoogleLogin()) device::GoogleSignIn::Client().SignOut();
    ShowMainPanel(true);
}

// Where the start-up ends. Start-up paths pass true to get the terms check; OnLoginSuccess passes
// false. The panel is switched first, so the terms appear over the main panel.
void VerifyAppData::ShowMainPanel(bool isCheckAndShowTNC) {
    if (VerifyAppDataUIManager* view = uiManager.Get())
        view->SwitchPanel(VerifyAppDataUIManager::ShowPanel::Main);
    Console::Log("VerifyAppData : the main panel is shown.");
    if (isCheckAndShowTNC) CheckAndShowTNC();
}

void VerifyAppData::CheckAndShowTNC() {
    const std::optional<std::string> installed = account::AccountManager::CachedTNCPPVersion();
    // With no known installed version there is nothing to compare, so the terms are not shown.
    if (!installed || installed->empty()) return;
    // The test is equality, not order: with "3" installed, an accepted "2" shows the terms, and so
    // would an accepted "4".
    if (account::AccountManager::UserAcceptedTNCPPVersion() == installed) return;
    if (TNCPanelManager* terms = tncPanelManager.Get()) terms->Show(true);
}

void VerifyAppData::OnLoginSuccess() {
    ShowMainPanel(false);
    RefreshInAppReportButton();
}

void VerifyAppData::RefreshInAppReportButton() {
    if (VerifyAppDataUIManager* view = uiManager.Get())
        view->SetInAppReportBtnActive(core::GameDataCtx::Current().isShowInAppReportBtn);
}

// --- Popups and retries --------------------------------------------------------------------------

VerifyAppData::Action VerifyAppData::Retry(bool isSwitchToLoadingPage, void (VerifyAppData::*step)()) {
    // Packs a step into an action that a popup can hold. It keeps a weak reference and the member
    // pointer, so pressing the button after the scene is gone does nothing. The Loading panel, if
    // asked for, is shown before the step runs.
    engine::Ref<VerifyAppData> self(this);
    return [self, isSwitchToLoadingPage, step] {
        VerifyAppData* home = self.Get();
        if (!home) return;
        if (isSwitchToLoadingPage) {
            if (VerifyAppDataUIManager* view = home->uiManager.Get())
                view->SwitchPanel(VerifyAppDataUIManager::ShowPanel::Loading);
        }
        (home->*step)();
    };
}

// Builds the retry action for the last recorded request and runs it at once. After a failed guest
// login, for example, currentAPIType is PlayAsGuest, so PlayAsGuest runs again with the same
// selectedProgramType.
void VerifyAppData::OnAPITryAgainBtnClick(bool isSwitchToLoadingPage) {
    switch (currentAPIType) {
        case APIType::VerifyTokenAndUpdateUserProgress:
            Retry(isSwitchToLoadingPage, &VerifyAppData::CheckToken)();
            return;
        case APIType::PlayAsGuest:
            Retry(isSwitchToLoadingPage, &VerifyAppData::PlayAsGuest)();
            return;
        // Covers CheckVersionUpdate and UpdateNeedUpdateItems: both start from the version check.
        default:
            Retry(isSwitchToLoadingPage, &VerifyAppData::CheckVersion)();
            return;
    }
}

void VerifyAppData::HideLoadingAndPopupNetworkErrorMessage(Action onRetry, bool canClose, bool canQuit) {
    // Both waiting displays go first, so neither covers the popup or keeps turning behind it.
    if (VerifyAppDataUIManager* view = uiManager.Get()) view->HideLoadingPanel();
    if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    // Without QUIT the shared network popup is enough. The return matters because onRetry has been
    // moved from and must not be used again below.
    if (!canQuit) {
        core::GameManager::PopupGeneralNetworkErrorPanel(canClose, true, std::move(onRetry));
        return;
    }
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    // Buttons are added in the order QUIT, CLOSE, TRY_AGAIN. The unanswered version check passes
    // canClose = false and canQuit = true, which gives QUIT and TRY_AGAIN.
    std::vector<AlertPopupButtonDetails> buttons;
    engine::Ref<VerifyAppData> self(this);
    buttons.emplace_back("QUIT", Style::GeneralWhite_LC, false, true,
                         engine::WeakCallback(self, &VerifyAppData::OnQuitBtnClick));
    if (canClose) buttons.emplace_back("CLOSE", Style::GeneralYellow_LC, false, true);
    buttons.emplace_back("TRY_AGAIN", Style::GeneralYellow_LC, true, true, std::move(onRetry));
    const auto details = Tamblewood::UI::AlertPopup::AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "", "SERVER_CONNECTION_FAILED", std::move(buttons));
    if (Tamblewood::Core::AlertPopupController* popup = GameUtil::CreateAlertPopupInstance(details))
        popup->Show();
}

}  // namespace tw::screens

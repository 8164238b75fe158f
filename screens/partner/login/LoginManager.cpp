/*
 * Carries a player from the scene's start to the level map as a chain of requests, where each
 * reply picks the next step. Start prepares the shipped data, then the version check leads to the
 * token check, and that leads to the level map or to the form. Steps that send a request first
 * record themselves in currentAPIType, which TryAgainCallAPI reads to know what to repeat. Reply
 * handlers hold a Ref to the scene, so a reply that arrives after the scene is gone changes
 * nothing. Failed requests and unreadable bodies meet in ShowErrorMessage.
 */
#include "screens/partner/login/LoginManager.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "account/AccountManager.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "net/DownloadManager.h"
#include "net/StreamingAssetsHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/json/JsonRead.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Ref;
using Tamblewood::Core::FrameworkConstant;
using Tamblewood::Core::GameUtil;
using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::DownloadManager;
using Tamblewood::Networking::ErrorResponse;
using Tamblewood::Networking::ServerResponse;

namespace {

// Compared with the code inside the reply body's "errors", not with the HTTP status.
constexpr int kNoDunraAccessCode = 403;
// Lower bound for both the HTTP status and the code in the body; see IsServerFault.
constexpr int kFirstServerFaultCode = 500;

// The handlers of one request, calling the scene's steps only while the scene lives.
struct Handlers {
    Tamblewood::Networking::OnDownloadSuccess onSuccess;
    Tamblewood::Networking::OnDownloadFailure onFailure;
};

// Takes a plain function pointer, so a caller can pass a lambda only if it captures nothing; the
// scene arrives as the argument instead. The failure handler ignores the error's details: whatever
// went wrong, the same panel with its retry appears.
Handlers Bind(LoginManager& manager, void (*onReply)(LoginManager&, const ServerResponse&)) {
    Ref<LoginManager> handle(&manager);
    return {
        engine::IfAlive(handle, onReply),
        engine::IfAlive(handle, [](LoginManager& live, const ErrorResponse&) { live.ShowErrorMessage(); })};
}

APICallHandler* Facade() { return APICallHandler::Instance(); }

// A field that is gone reads as empty text, so callers treat it like one left blank.
std::string InputText(const Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}

// A failure that says nothing of the account: the server broke, not the sign-in.
bool IsServerFault(const ServerResponse& reply, const nlohmann::json& body) {
    // The status is checked first: a reply with status 500 counts as a server fault even if its
    // body carries an ordinary refusal code.
    if (reply.statusCode >= kFirstServerFaultCode) return true;
    const std::optional<int> code =
        tw::json::AsInt(tw::json::Member(tw::json::Member(body, "errors"), "code"));
    // The upper bound matters because the service's own codes can be far larger: 502 is a server
    // fault, while 21001 is above 500 but not below 600 and so remains a refused sign-in. A body
    // without a code gives no reason to blame the account, so it counts as a fault too.
    return !code || (*code >= kFirstServerFaultCode && *code < 600);
}

}  // namespace

// The version text is set before the data is prepared, so it can be read even when that
// preparation fails and the scene goes no further.
void LoginManager::Start() {
    if (ui::TextLabel* label = serverText.Get()) {
        label->SetText("version " + GameUtil::GetVersionNumberString(false) + ", " +
                       core::GameConfig::BaseURL());
    }
    HandleStreamingAssetsAction();
}

// The result comes back through a weak callback, since the scene may be destroyed before the
// handler reports.
void LoginManager::HandleStreamingAssetsAction() {
    auto& handler = Owner().AddComponent<Tamblewood::Networking::StreamingAssetsHandler>();
    Ref<LoginManager> handle(this);
    handler.HandleStreamingAssets(engine::WeakCallback(handle, &LoginManager::AfterHandleStreamingAssets));
}

// The gate for the rest of the scene: the version request, both copies and the sound start here,
// so on failure none of them runs.
void LoginManager::AfterHandleStreamingAssets(bool isSuccess) {
    if (!isSuccess) {
        TWLOG_Important("The shipped data could not be prepared; the scene stays on its logo.",
                        Category::System);
        return;
    }
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    // The flag lives in the shared game context, not in this component, so loading the login scene
    // again does not log a second splash view.
    if (!ctx.HasAddedSplashLog) {
        if (auto* usage = analytics::MicroBehaviourManager::instance()) usage->AddViewSplashLog();
        ctx.HasAddedSplashLog = true;
    }
    CheckVersionUpdate();
    // Neither routine is waited for here; they run beside the version request, so a slow copy does
    // not hold up the sign-in.
    StartRoutine(UnzipLocalData());
    StartRoutine(CopyTWlogDB());
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->StartSoundManager();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance())
        music->StartBackgroundSoundManager();
}

engine::Routine LoginManager::UnzipLocalData() {
    // The folder's presence alone decides. Once it is there nothing is copied or unpacked, and
    // whatever it holds is kept.
    if (std::filesystem::exists(FrameworkConstant::PersistentDataPath() + "/Resources")) {
        TWLOG_Normal("exist", Category::System);
        co_return;
    }
    const std::string copy = core::GameDataConstant::LocalStageImagesZipPath();
    // The slot is shared between this routine and the copy's callback, so it stays valid for
    // whichever outlives the other. It starts empty, and an empty optional differs from Success,
    // so a copy that ends without reporting is treated as failed.
    auto result = std::make_shared<std::optional<DownloadManager::DownloadReturnType>>();
    // Suspends until the copy routine has ended; reading the slot earlier would find it empty.
    co_await engine::WaitRoutine{StartRoutine(DownloadManager::CopyLocalFolder(
        core::GameDataConstant::StreamingAssetsStageImagesZipPath(), copy,
        [result](DownloadManager::DownloadReturnType outcome) { *result = outcome; }))};
    if (*result != DownloadManager::DownloadReturnType::Success) {
        TWLOG_Important("Failed to initialize default game content", Category::System);
        co_return;
    }
    // The outcome goes to the log alone. The sign-in does not depend on it and no panel is shown.
    const tw::Result<int> unpacked =
        GameUtil::UnzipWithDelete(copy, core::GameDataConstant::LocalStageImagesAfterUnZipFolderPath());
    TWLOG_Normal(unpacked.Ok() ? "Finished initialize default game content"
                               : "Failed to initialize default game content",
                 Category::System);
}

engine::Routine LoginManager::CopyTWlogDB() {
    const std::string target = core::GameDataConstant::LocalTWLogDBPath();
    // A database already in place is left untouched, because copying over it would replace what it
    // holds with the shipped file.
    if (std::filesystem::exists(target)) co_return;
    auto result = std::make_shared<std::optional<DownloadManager::DownloadReturnType>>();
    co_await engine::WaitRoutine{StartRoutine(DownloadManager::CopyLocalFolder(
        core::GameDataConstant::StreamingAssetsTWLogDBPath(), target,
        [result](DownloadManager::DownloadReturnType outcome) { *result = outcome; }))};
    TWLOG_Normal(*result == DownloadManager::DownloadReturnType::Success
                     ? "TWLOG copied to persistent datapath success"
                     : "TWLOG failed to copied to persistent datapath",
                 Category::System);
}

// Shared first step for the replies. The member named serverResponseCode is parsed here as the
// body text; the HTTP status is the separate statusCode. A caller that gets nullopt must simply
// return, since the error panel is already up.
std::optional<nlohmann::json> LoginManager::ReadReplyOrShowError(const ServerResponse& reply) {
    if (reply.serverResponseCode) {
        // The last argument turns parse exceptions off: broken text, such as an HTML error page,
        // yields a discarded value, which fails is_object() just as an array or a number does.
        nlohmann::json body = nlohmann::json::parse(*reply.serverResponseCode, nullptr, false);
        if (body.is_object()) return body;
    }
    ShowErrorMessage();
    return std::nullopt;
}

void LoginManager::CheckVersionUpdate() {
    // Recorded before anything is sent, so the retry button repeats this check and not the token
    // check, which is the member's initial value.
    currentAPIType = APIType::VersionCheck;
    APICallHandler* facade = Facade();
    if (!facade) return;
    Handlers handlers = Bind(*this, [](LoginManager& self, const ServerResponse& reply) {
        if (std::optional<nlohmann::json> body = self.ReadReplyOrShowError(reply)) self.OnVersionReply(*body);
    });
    facade->VersionCheck(std::move(handlers.onSuccess), std::move(handlers.onFailure));
}

// A refused reply returns before any account data is touched, so the first-install flag survives
// for the retry.
void LoginManager::OnVersionReply(const nlohmann::json& body) {
    if (!tw::json::ReadBool(body, "success")) {
        TWLOG_Important("version check API error", Category::Network);
        ShowErrorMessage();
        return;
    }
    const nlohmann::json& result = tw::json::Member(body, "result");
    // Must be read before SetIsFirstInstall(0) below; in the other order the condition would fail
    // and the install's unique id would not be stored.
    if (account::AccountManager::IsFirstInstall() == 1) {
        account::AccountManager::SetUniqueId(tw::json::AsString(tw::json::Member(result, "uniqueID")));
    }
    account::AccountManager::SetIsFirstInstall(0);
    // The key is looked up exactly as spelled, with three e's; changing it would read a different
    // field.
    if (!tw::json::ReadBool(result, "neeedToUpdate")) {
        VerifyToken();
        return;
    }
    appUpdateURL = tw::json::ReadString(result, "appUrl");
    // Skipping is offered when isForce is 0. Any other value hides the button and leaves the
    // update button as the panel's way on.
    SetActive(versionSkipButton, tw::json::ReadInt(result, "isForce") == 0);
    ShowVersionUpdatePanel();
}

void LoginManager::ShowVersionUpdatePanel() {
    SetActive(logoUI, false);
    SetActive(versionCheckPanel, true);
}

void LoginManager::UpdateAppVersion() {
    // Without an address nothing opens and the panel stays as it is.
    if (appUpdateURL.empty()) return;
    core::GameManager::OpenURL(appUpdateURL, false, false, {}, true, "");
}

void LoginManager::OnVersionSkipBtnClick() {
    // Set before the request goes out, so a double tap sends one token check. The flag is not
    // reset, but a retry after a failure calls VerifyToken directly and is not held back by it.
    if (isClickedSkipVersionUpdateBtn) return;
    isClickedSkipVersionUpdateBtn = true;
    VerifyToken();
}

void LoginManager::VerifyToken() {
    currentAPIType = APIType::VerifyToken;
    APICallHandler* facade = Facade();
    if (!facade) return;
    Handlers handlers = Bind(*this, [](LoginManager& self, const ServerResponse& reply) {
        if (std::optional<nlohmann::json> body = self.ReadReplyOrShowError(reply)) self.OnProfileReply(*body);
    });
    facade->GetUserProfile(std::move(handlers.onSuccess), std::move(handlers.onFailure));
}

// Closes the update offer first, as this reply may follow a skip. A refusal here is an ordinary
// outcome, unlike in OnVersionReply: the player becomes a guest and gets the form, not the error
// panel.
void LoginManager::OnProfileReply(const nlohmann::json& body) {
    SetActive(versionCheckPanel, false);
    if (!tw::json::ReadBool(body, "success")) {
        account::AccountManager::SetIsGuestAccount(1);
        ShowUI();
        return;
    }
    const nlohmann::json& result = tw::json::Member(body, "result");
    account::AccountManager::SetIsGuestAccount(0);
    account::AccountManager::SetZebId(tw::json::ReadInt(result, "zeb_user_id"));
    account::AccountManager::SetDisplayName(tw::json::ReadString(result, "displayName"));
    GoToLevelMap();
}

void LoginManager::ShowUI() {
    SetActive(logoUI, false);
    SetActive(loginUI, true);
}

void LoginManager::DunraQuillspaceLogin() {
    currentAPIType = APIType::Login;
    // The fields are read anew on each call, so a retry sends what they hold at that moment.
    const std::string username = InputText(usernameField);
    const std::string password = InputText(passwordField);
    // A blank field is answered on the spot with the incorrect-login message; no request is sent
    // and the loading overlay is not raised.
    if (username.empty() || password.empty()) {
        TWLOG_Normal(username.empty() ? "username cannot be blank" : "password cannot be blank",
                     Category::GUI);
        ShowLoginFailedMessage();
        return;
    }
    HideLoginFailedMessage();
    ShowLoadingOverlay();
    APICallHandler* facade = Facade();
    if (!facade) return;
    Handlers handlers = Bind(*this, [](LoginManager& self, const ServerResponse& reply) {
        if (reply.serverResponseCode) {
            self.LoginCallback(reply);
        } else {
            self.ShowErrorMessage();
        }
    });
    facade->UserLogin(username, password, chosenServer, std::move(handlers.onSuccess),
                      std::move(handlers.onFailure));
}

// Sorts the sign-in reply, stores the account and then decides by the gender whether the level map
// or the gender panel follows.
void LoginManager::LoginCallback(const ServerResponse& reply) {
    std::optional<nlohmann::json> body = ReadReplyOrShowError(reply);
    if (!body) return;
    if (!tw::json::ReadBool(*body, "success")) {
        // Needed before the branches because the access panel and the incorrect-login message do
        // not take the overlay down themselves.
        HideLoadingOverlay();
        const nlohmann::json& errors = tw::json::Member(*body, "errors");
        // Tested ahead of IsServerFault, so a 403 in the body wins even if the HTTP status is 500
        // or more.
        if (tw::json::ReadInt(errors, "code") == kNoDunraAccessCode) {
            ChangeDunraAccessPanelActive(true);
        } else if (IsServerFault(reply, *body)) {
            ShowErrorMessage();
        } else {
            ShowLoginFailedMessage();
        }
        return;
    }
    const nlohmann::json& result = tw::json::Member(*body, "result");
    // Stored before the gender is examined, so an account sent to the gender panel already has its
    // token and ids in place.
    account::AccountManager::SetToken(tw::json::ReadString(result, "userToken"));
    account::AccountManager::SetDisplayName(tw::json::ReadString(result, "displayName"));
    account::AccountManager::SetIsGuestAccount(0);
    account::AccountManager::SetUserId(tw::json::ReadInt(result, "userId"));
    account::AccountManager::SetZebId(tw::json::ReadInt(result, "zeb_user_id"));
    const std::string genderText = tw::json::ReadString(result, "gender");
    if (genderText.find("female") != std::string::npos || genderText.find("male") != std::string::npos) {
        // "female" contains "male", so a search for "male" matches both words and cannot tell them
        // apart; the longer word decides. "female" gives Female, "male" gives Male, and "" or
        // "robot" matches neither and falls through to the gender panel.
        const bool isFemale = genderText.find("female") != std::string::npos;
        account::AccountManager::SetUserGender(isFemale ? Gender::Female : Gender::Male);
        GoToLevelMap();
        return;
    }
    SetActive(loginUI, false);
    SetActive(chooseGenderUI, true);
    HideLoadingOverlay();
}

void LoginManager::ShowLoginFailedMessage() { SetActive(incorrectLoginMessage, true); }

void LoginManager::HideLoginFailedMessage() { SetActive(incorrectLoginMessage, false); }

void LoginManager::ChangeDunraAccessPanelActive(bool isActive) { SetActive(noDunraAccessPanel, isActive); }

// Changes the picked gender and the buttons' look; nothing is sent until the choice is confirmed.
// Pictures take the whole colour, captions just its alpha, so a caption keeps its own hue: the
// button not picked fades to 0.3 for the picture and 0.2 for the text.
void LoginManager::ChooseGender(Gender chosen) {
    gender = chosen;
    const bool isMale = chosen == Gender::Male;
    engine::Image* chosenImage = (isMale ? maleButtonImage : femaleButtonImage).Get();
    engine::Text* chosenText = (isMale ? maleButtonText : femaleButtonText).Get();
    engine::Image* otherImage = (isMale ? femaleButtonImage : maleButtonImage).Get();
    engine::Text* otherText = (isMale ? femaleButtonText : maleButtonText).Get();
    if (chosenImage) chosenImage->colour = trueShadeColorAlpha;
    if (chosenText) chosenText->colour.a = trueShadeColorAlpha.a;
    if (otherImage) otherImage->colour = lowerShadeAlphaForImage;
    if (otherText) otherText->colour.a = lowerShadeAlpha.a;
}

void LoginManager::ConfirmGenderAndNickname() {
    currentAPIType = APIType::ConfirmGenderAndNickname;
    const std::string nickname = InputText(nicknameField);
    if (nickname.empty()) {
        SetActive(errorObject, true);
        if (ui::TextLabel* label = errorMessage.Get()) {
            label->SetText(ui::LanguageManager::Instance()->GetWord("NICKNAME_CANNOT_BE_BLANK"));
        }
        return;
    }
    SetActive(errorObject, false);
    ShowLoadingOverlay();
    APICallHandler* facade = Facade();
    if (!facade) return;
    // Copied because the member can change while the request is under way; the reply must store
    // the gender that was sent. These captures are also why Bind cannot build this handler.
    const Gender chosen = gender;
    Ref<LoginManager> handle(this);
    facade->UpdateGenderAndName(
        chosen == Gender::Female ? "female" : "male", nickname,
        [handle, chosen, nickname](const ServerResponse& reply) {
            LoginManager* live = handle.Get();
            if (!live) return;
            std::optional<nlohmann::json> body = live->ReadReplyOrShowError(reply);
            if (!body) return;
            if (!tw::json::ReadBool(*body, "success")) {
                live->ShowErrorMessage();
                return;
            }
            // The account takes the new name and gender only after the server has accepted them,
            // and uses the values sent, not ones read from the reply.
            account::AccountManager::SetDisplayName(nickname);
            account::AccountManager::SetUserGender(chosen);
            live->GoToLevelMap();
        },
        engine::IfAlive(handle, [](LoginManager& live, const ErrorResponse&) { live.ShowErrorMessage(); }));
}

// Callers that come from a reply store the account first, because the socket login starts here,
// ahead of the scene change.
void LoginManager::GoToLevelMap() {
    if (core::GameDataConstant::useSocket) {
        if (account::AccountManager* accounts = account::AccountManager::Instance())
            accounts->StartSocketAndLogin();
    }
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(core::SceneMapping::Scene::LevelMap);
}

// Takes down the overlay and the update offer so that neither competes with the panel. The form
// and the gender panel are left alone, so what was typed is still there for a retry.
void LoginManager::ShowErrorMessage() {
    HideLoadingOverlay();
    SetActive(versionCheckPanel, false);
    SetActive(errorMessagePanel, true);
}

void LoginManager::TryAgainCallAPI() {
    // Closed before the request is repeated, since a new failure opens the panel again.
    SetActive(errorMessagePanel, false);
    // There is no default branch, so a new APIType needs its own case here or its retry would just
    // close the panel.
    switch (currentAPIType) {
        case APIType::VersionCheck:
            CheckVersionUpdate();
            break;
        case APIType::VerifyToken:
            VerifyToken();
            break;
        case APIType::ConfirmGenderAndNickname:
            ConfirmGenderAndNickname();
            break;
        case APIType::Login:
            DunraQuillspaceLogin();
            break;
    }
}

// An object that is missing or already destroyed is skipped, so steps can run whichever parts of
// the scene exist.
void LoginManager::SetActive(const Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

void LoginManager::ShowLoadingOverlay() {
    if (GameUtil* util = GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
}

void LoginManager::HideLoadingOverlay() {
    if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

}  // namespace tw::screens

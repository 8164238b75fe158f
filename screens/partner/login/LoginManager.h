// The partner publisher's login scene ("Login"): it prepares the shipped data, checks the
// application version (with its update offer), checks the stored token and otherwise shows the
// user name and password form; an account without a gender yet picks one with a nickname. Every
// good path ends in the level map. The scene reads the reply bodies of its four requests itself;
// each request ends in exactly one of its callbacks, and the connection error panel's retry
// repeats the request that failed. A scene component built by LoginScene; main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "account/AccountStore.h"
#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "platform/engine/render/Colour.h"
#include "ui/Theme.h"

namespace Tamblewood::Networking {
class ServerResponse;
}
namespace tw::engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LoginManager : public Tamblewood::LogableMonoBahaviour {
public:
    // The request the retry button repeats. VersionCheck is this scene's own addition: a failed
    // version check is retried as itself, so a forced update cannot be passed by a retry.
    enum class APIType { VerifyToken = 0, ConfirmGenderAndNickname = 1, Login = 2, VersionCheck = 3 };
    using Gender = account::AccountStore::Gender;

    static constexpr engine::Colour trueShadeColorAlpha = ui::theme::Untinted;
    static constexpr engine::Colour lowerShadeAlphaForImage = ui::theme::WithAlpha(ui::theme::Untinted, 0.3f);
    static constexpr engine::Colour lowerShadeAlpha = ui::theme::WithAlpha(ui::theme::Untinted, 0.2f);

    static constexpr engine::SceneInstance<LoginManager> instance{};
    static LoginManager* Instance() { return instance.Get(); }

    // --- Button handlers ---------------------------------------------------------------------
    void OnLoginBtnClick() { DunraQuillspaceLogin(); }
    void OnRetryBtnClick() { TryAgainCallAPI(); }
    void OnVersionUpdateBtnClick() { UpdateAppVersion(); }
    // The token check, the first time only.
    void OnVersionSkipBtnClick();
    void OnCloseDUNRAAccessOPanelBtnClick() { ChangeDunraAccessPanelActive(false); }
    void OnConfirmGenderAndNicknameBtnClick() { ConfirmGenderAndNickname(); }
    void OnMaleBtnClick() { ChooseMale(); }
    void OnFemaleBtnClick() { ChooseFemale(); }
    // The token check without the once-only guard.
    void SkipVersionUpdate() { VerifyToken(); }
    void RedirectToChooseLevel() { GoToLevelMap(); }
    void ChangeDunraAccessPanelActive(bool isActive);

    // --- Steps ---------------------------------------------------------------------------------
    void HandleStreamingAssetsAction();
    void AfterHandleStreamingAssets(bool isSuccess);
    void CheckVersionUpdate();
    // Routines on this object, resumed once a frame by the engine until their copy reported; they
    // stop with the scene.
    engine::Routine UnzipLocalData();
    engine::Routine CopyTWlogDB();
    void VerifyToken();
    void ShowVersionUpdatePanel();
    void UpdateAppVersion();
    void ShowErrorMessage();
    void ShowUI();
    void DunraQuillspaceLogin();
    // The sign-in reply: 403 shows the partner access panel; a server fault (a status or code of
    // 500 or more, or a failure without a code) the connection error panel; any other refusal the
    // incorrect-login message.
    void LoginCallback(const Tamblewood::Networking::ServerResponse& reply);
    void ShowLoginFailedMessage();
    void HideLoginFailedMessage();
    void ChooseMale() { ChooseGender(Gender::Male); }
    void ChooseFemale() { ChooseGender(Gender::Female); }
    void ConfirmGenderAndNickname();
    void GoToLevelMap();
    void TryAgainCallAPI();

    APIType CurrentAPIType() const { return currentAPIType; }
    Gender ChosenGender() const { return gender; }
    const std::string& AppUpdateURL() const { return appUpdateURL; }

    // The login type sent with the sign-in.
    std::string chosenServer = "dunrapass";
    engine::Ref<engine::InputField> usernameField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::InputField> nicknameField;
    engine::Ref<engine::GameObject> logoUI;
    engine::Ref<engine::GameObject> loginUI;
    engine::Ref<engine::GameObject> chooseGenderUI;
    engine::Ref<engine::GameObject> versionCheckPanel;
    engine::Ref<engine::GameObject> versionSkipButton;
    engine::Ref<engine::GameObject> errorMessagePanel;
    engine::Ref<engine::GameObject> incorrectLoginMessage;
    engine::Ref<engine::GameObject> noDunraAccessPanel;
    engine::Ref<engine::GameObject> errorObject;
    engine::Ref<ui::TextLabel> errorMessage;
    engine::Ref<ui::TextLabel> serverText;
    // Each gender button's picture and caption.
    engine::Ref<engine::Image> maleButtonImage;
    engine::Ref<engine::Text> maleButtonText;
    engine::Ref<engine::Image> femaleButtonImage;
    engine::Ref<engine::Text> femaleButtonText;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override { instance.Clear(*this); }

private:
    // The reply body as a JSON object; none, after the connection error panel, for a reply without
    // a body or with one that is not an object.
    std::optional<nlohmann::json> ReadReplyOrShowError(const Tamblewood::Networking::ServerResponse& reply);
    void OnVersionReply(const nlohmann::json& body);
    void OnProfileReply(const nlohmann::json& body);
    void ChooseGender(Gender chosen);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive);
    static void ShowLoadingOverlay();
    static void HideLoadingOverlay();

    Gender gender = Gender::Male;
    APIType currentAPIType = APIType::VerifyToken;
    std::string appUpdateURL;
    bool isClickedSkipVersionUpdateBtn = false;
};

}  // namespace tw::screens

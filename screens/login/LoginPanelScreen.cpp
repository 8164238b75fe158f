// The login panel: over a dimmed screen, a board with the close button, the user-name and password
// fields, the incorrect-login line, the login button, the forgotten-password link, a separator
// and the external sign-in area ("Log in with" over the Google and Edmodo buttons, centred in a
// row whatever is shown).
#include <string>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/gates/AgeGateManager.h"
#include "screens/gates/GateScreens.h"
#include "screens/login/LCLoginManager.h"
#include "screens/login/LCLoginUIManager.h"
#include "screens/login/LoginScreens.h"
#include "ui/CustomBtnBase.h"
#include "ui/GateWidgets.h"
#include "ui/TextLabel.h"

using namespace GateWidgets;

namespace {

constexpr int kSortingOrder = 350;  // over the menus and the settings panel, under the terms panel
constexpr Colour kFieldColour = Colour::FromHex(0xFFFFFF);
constexpr Colour kFailedInk = Colour::FromHex(0xD2432C);
constexpr Colour kLinkInk = Colour::FromHex(0x2F6FB8);
constexpr Colour kRuleColour = Colour::FromHex(0xD8C9A8);
constexpr Colour kGoogleMark = Colour::FromHex(0x4285F4);
constexpr Colour kEdmodoColour = Colour::FromHex(0x3D8BE0);
constexpr Vec2 kFieldSize{500, 72};

// A field of the form, of the form's width.
FieldParts Field(const std::string& name, GameObject& board, float y,
                 tw::engine::InputField::ContentType type) {
    return GateWidgets::Field(name, board, kFieldSize, {0, y}, type);
}

void BuildForm(LCLoginManager& manager, LCLoginUIManager& view, GameObject& board) {
    using ContentType = tw::engine::InputField::ContentType;
    const FieldParts username = Field("UsernameField", board, 200, ContentType::Standard);
    const FieldParts password = Field("PasswordField", board, 112, ContentType::Password);
    tw::ui::TextLabel& failed = Label("LoginFailedMessage", board, {580, 40}, {0, 52}, 22);
    failed.GetText().colour = kFailedInk;
    failed.Owner().SetActive(false);
    ButtonParts login = Button("LoginButton", board, {300, 76}, {0, -18}, kButtonColour,
                               Call<LCLoginManager>(manager, &LCLoginManager::OnLoginBtnClick));
    login.label.GetText().fontSize = 30;
    ButtonParts forgot = Button("ForgotPasswordButton", board, {340, 44}, {0, -82}, {0, 0, 0, 0},
                                Call<LCLoginManager>(manager, &LCLoginManager::OnForgotPasswordBtnClick));
    forgot.label.GetText().colour = kLinkInk;
    forgot.label.GetText().fontSize = 22;
    // Not offered, though its handler stays bound.
    forgot.object.SetActive(false);

    view.usernameField = tw::engine::Ref(&username.field);
    view.passwordField = tw::engine::Ref(&password.field);
    view.usernamePlaceholder = tw::engine::Ref(&username.placeholder);
    view.passwordPlaceholder = tw::engine::Ref(&password.placeholder);
    view.usernameText = tw::engine::Ref(&username.text);
    view.passwordText = tw::engine::Ref(&password.text);
    view.loginFailedMessageObject = tw::engine::Ref(&failed.Owner());
    view.loginFailedText = tw::engine::Ref(&failed);
    view.loginBtnText = tw::engine::Ref(&login.label);
    view.forgotPasswordText = tw::engine::Ref(&forgot.label);
}

void BuildExternalLogin(LCLoginManager& manager, LCLoginUIManager& view, GameObject& board) {
    GameObject& rule = Panel("OrLine", board, {540, 3}, {0, -128}, kRuleColour);
    GameObject& area = Widget("ExternalLogin", board, {580, 140}, {0, -210}).Owner();
    tw::ui::TextLabel& loginWith = Label("LoginWithText", area, {560, 36}, {0, 44}, 24);
    tw::engine::RectTransform& row = Widget("ExternalButtons", area, {580, 72}, {0, -20});
    auto& layout = row.Owner().AddComponent<tw::engine::HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.childAlignment = tw::engine::TextAnchor::MiddleCentre;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;

    ButtonParts google = Button("GoogleLoginButton", row.Owner(), {250, 68}, {0, 0}, kFieldColour,
                                Call<LCLoginManager>(manager, &LCLoginManager::OnGoogleLoginBtnClick));
    google.label.SetText("Google");
    google.label.GetText().fontSize = 28;
    Panel("Mark", google.object, {12, 44}, {-105, 0}, kGoogleMark)
        .GetComponent<tw::engine::Image>()
        ->raycastTarget = false;
    ButtonParts edmodo = Button("EdmodoLoginButton", row.Owner(), {250, 68}, {0, 0}, kEdmodoColour,
                                Call<LCLoginManager>(manager, &LCLoginManager::OnEdmodoLoginBtnClick));
    edmodo.label.SetText("Edmodo");
    edmodo.label.GetText().fontSize = 28;
    edmodo.label.GetText().colour = kFieldColour;

    view.orLineObject = tw::engine::Ref(&rule);
    view.externalLoginObject = tw::engine::Ref(&area);
    view.loginWithText = tw::engine::Ref(&loginWith);
    view.googleLoginObject = tw::engine::Ref(&google.object);
    view.edmodoLoginObject = tw::engine::Ref(&edmodo.object);
}

}  // namespace

LCLoginManager& LoginScreens::BuildLoginPanel() {
    tw::engine::Canvas& canvas = FittedCanvas(LoginPanelRootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<LCLoginManager>();
    auto& view = root.AddComponent<LCLoginUIManager>();
    manager.uiManager = tw::engine::Ref(&view);
    manager.ageGateManager = tw::engine::Ref(&GateScreens::BuildAgeGate());

    GameObject& panel = Blocker("LoginPanel", root, kDim);
    GameObject& board = Panel("Board", panel, {640, 620}, {0, 0}, kPanelColour);
    Button("CloseButton", board, {64, 64}, {288, 278}, kButtonColour,
           Call<LCLoginManager>(manager, &LCLoginManager::OnCloseLoginPanelBtnClick))
        .label.SetText("X");
    BuildForm(manager, view, board);
    BuildExternalLogin(manager, view, board);

    view.loginPanel = tw::engine::Ref(&panel);
    view.SetExternalLogin(false, false);
    panel.SetActive(false);
    return manager;
}

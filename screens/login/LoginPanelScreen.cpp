// The login panel: over a dimmed screen, a board with the close button, the user-name and password
// fields, the incorrect-login line, the login button, the forgotten-password link, a separator
// and the external sign-in area ("Log in with" over the Google and Edmodo buttons, centred in a
// row whatever is shown).
#include <string>

#include "net/WebViewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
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
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 350;  // over the menus and the settings panel, under the terms panel
constexpr Vec2 kFieldSize{500, 72};
constexpr const char* kGoogleMark = "Images/Home/Mark_Google";  // tools/images/make_home_pictures.py

// A field of the form, of the form's width.
FieldParts BoardField(const std::string& name, GameObject& board, float y,
                      engine::InputField::ContentType type) {
    return ui::FormField(name, board, kFieldSize, {0, y}, type);
}

// Builds the form from top to bottom and hands its widgets to the view. Offsets run from the
// board's centre: the fields, 72 high at 200 and 112, leave a gap of 16, and the message line at
// 52 spans 72 to 32, just under the password field's lower edge at 76.
void BuildForm(LCLoginManager& manager, LCLoginUIManager& view, GameObject& board) {
    using ContentType = engine::InputField::ContentType;
    const FieldParts username = BoardField("UsernameField", board, 200, ContentType::Standard);
    const FieldParts password = BoardField("PasswordField", board, 112, ContentType::Password);
    ui::TextLabel& failed = Label("LoginFailedMessage", board, {580, 40}, {0, 52}, 22);
    failed.GetText().colour = theme::FailedInk;
    // Hidden until ShowLoginFailed, yet it keeps its place, so the button below does not move when
    // it appears.
    failed.Owner().SetActive(false);
    ButtonParts login = TintedButton("LoginButton", board, {300, 76}, {0, -18}, theme::ButtonFace,
                                     WeakCallback(manager, &LCLoginManager::OnLoginBtnClick));
    login.label.GetText().fontSize = 30;
    ButtonParts forgot = TintedButton("ForgotPasswordButton", board, {340, 44}, {0, -82}, theme::ClearBlack,
                                      WeakCallback(manager, &LCLoginManager::OnForgotPasswordBtnClick));
    forgot.label.GetText().colour = theme::LinkInk;
    forgot.label.GetText().fontSize = 22;
    // Not offered, though its handler stays bound.
    forgot.object.SetActive(false);

    // From here on the view finds the widgets by these references. One left unset fails quietly:
    // its field reads as empty and its label gets no text.
    view.usernameField = engine::Ref(&username.field);
    view.passwordField = engine::Ref(&password.field);
    view.usernamePlaceholder = engine::Ref(&username.placeholder);
    view.passwordPlaceholder = engine::Ref(&password.placeholder);
    view.usernameText = engine::Ref(&username.text);
    view.passwordText = engine::Ref(&password.text);
    // The same widget is registered twice, as an object to show or hide and as a label to
    // translate.
    view.loginFailedMessageObject = engine::Ref(&failed.Owner());
    view.loginFailedText = engine::Ref(&failed);
    view.loginBtnText = engine::Ref(&login.label);
    view.forgotPasswordText = engine::Ref(&forgot.label);
}

// Builds the separator and the external area below the form. The area, 140 high at -210, spans
// -140 to -280, between the separator at -128 and the board's edge at -310.
void BuildExternalLogin(LCLoginManager& manager, LCLoginUIManager& view, GameObject& board) {
    GameObject& rule = ColourPanel("OrLine", board, {540, 3}, {0, -128}, theme::Rule);
    GameObject& area = PlacedRect("ExternalLogin", board, {580, 140}, {0, -210}).Owner();
    ui::TextLabel& loginWith = Label("LoginWithText", area, {560, 36}, {0, 44}, 24);
    engine::RectTransform& row = PlacedRect("ExternalButtons", area, {580, 72}, {0, -20});
    // The group places the buttons, so the {0, 0} they are created with is not their final
    // position. The two take 500 of the row's 580, leaving 80 for the spacing.
    auto& layout = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = theme::gap::ButtonRow;
    layout.childAlignment = engine::TextAnchor::MiddleCentre;
    // The group positions its children without resizing or stretching them, so each button keeps
    // its 250 by 68.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;

    ButtonParts google = TintedButton("GoogleLoginButton", row.Owner(), {250, 68}, {0, 0}, theme::FieldFace,
                                      WeakCallback(manager, &LCLoginManager::OnGoogleLoginBtnClick));
    // A brand name, set once here and absent from the view's language table, so a language change
    // leaves it alone. The same goes for the Edmodo label.
    google.label.SetText("Google");
    google.label.GetText().fontSize = 28;
    // The button reaches 125 to each side of its centre; the mark, 44 wide at -92, spans -114 to
    // -70, which leaves 11 at the left edge.
    ui::PictureBox("Mark", google.object, kGoogleMark, {44, 44}, {-92, 0});
    ButtonParts edmodo = TintedButton("EdmodoLoginButton", row.Owner(), {250, 68}, {0, 0}, theme::hue::Sky,
                                      WeakCallback(manager, &LCLoginManager::OnEdmodoLoginBtnClick));
    edmodo.label.SetText("Edmodo");
    edmodo.label.GetText().fontSize = 28;
    edmodo.label.GetText().colour = theme::FieldFace;

    // The separator is a child of the board, not of the area, so hiding the area would not hide
    // it; the view needs its own reference to switch it.
    view.orLineObject = engine::Ref(&rule);
    view.externalLoginObject = engine::Ref(&area);
    view.loginWithText = engine::Ref(&loginWith);
    view.googleLoginObject = engine::Ref(&google.object);
    view.edmodoLoginObject = engine::Ref(&edmodo.object);
}

}  // namespace

// Both components are added first, because the builders below bind buttons to the manager and fill
// in the view's references. They sit on the root, while showing and hiding applies to the
// LoginPanel child, so the manager's object stays active and can take the gate's answer with the
// panel closed.
LCLoginManager& LoginScreens::BuildLoginPanel() {
    engine::Canvas& canvas = FittedCanvas(LoginPanelRootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<LCLoginManager>();
    auto& view = root.AddComponent<LCLoginUIManager>();
    manager.uiManager = engine::Ref(&view);
    // Has to be set before the manager's Start, which subscribes to the gate just once.
    manager.ageGateManager = engine::Ref(&GateScreens::BuildAgeGate());

    GameObject& panel = TouchBlocker("LoginPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", panel, {640, 620}, {0, 0}, theme::Board);
    // Half the 640 by 620 board is 320 by 310; less half of the 64-wide button, that gives 288 and
    // 278, flush with the upper right corner.
    ui::ShowPicture(TintedButton("CloseButton", board, {64, 64}, {288, 278}, theme::ButtonFace,
                                 WeakCallback(manager, &LCLoginManager::OnCloseLoginPanelBtnClick))
                        .label,
                    ui::icon::Close);
    BuildForm(manager, view, board);
    BuildExternalLogin(manager, view, board);

    view.loginPanel = engine::Ref(&panel);
    // Starts with no external sign-in offered; OpenLoginPanel decides that each time, once the
    // gate has answered.
    view.SetExternalLogin(false, false);
    panel.SetActive(false);
    // The pages the panel opens (the Edmodo sign-in, the forgotten password) show in the scene's
    // web panel, above the board.
    Tamblewood::Networking::WebViewController::BuildForScene();
    // The manager belongs to the root object, so the caller must not delete it.
    return manager;
}

}  // namespace tw::screens

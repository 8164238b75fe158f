// The panels: boards over one dimming background; each form's warning lines sit under their
// fields in red, and the e-mail panel's resend button carries the countdown timer.
#include "screens/kit/LKBindingScreens.h"

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/kit/LKAccountBindingController.h"
#include "screens/kit/ResendEmailTimerController.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::Colour;
using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;
using Controller = LKAccountBindingController;
using ContentType = engine::InputField::ContentType;
using engine::Ref;

namespace {

constexpr int kSortingOrder = 340;  // over the kit's pages, under the login panel and the popups
constexpr Vec2 kBoardSize{680, 600};
constexpr Vec2 kFieldSize{520, 64};
constexpr const char* kGoogleMark = "Images/Home/Mark_Google";  // tools/images/make_home_pictures.py

// Builds one panel's parts and remembers which labels take which key.
class PanelBuilder {
public:
    explicit PanelBuilder(Controller& controller) : controller(controller) {}

    // Makes a board under the root and hides it before the caller adds any part to it. Children
    // are found by path through the board, as in LoginAndBindPanel/CloseButton, so boards may
    // repeat a child's name but must not share their own.
    GameObject& Board(const std::string& name, GameObject& root, void (Controller::*onClose)()) {
        GameObject& board = ColourPanel(name, root, kBoardSize, {0, 0}, theme::Board);
        // A null handler means no close button: the player can then leave only by a control the
        // caller adds. With the 680 x 600 board the button's centre is at (340 - 40, 300 - 40) =
        // (300, 260), and its 60-unit square ends 10 units inside the board's top right corner.
        if (onClose) {
            ui::ShowPicture(
                TintedButton("CloseButton", board, {60, 60}, {kBoardSize.x / 2 - 40, kBoardSize.y / 2 - 40},
                             theme::ButtonFace, WeakCallback(controller, onClose))
                    .label,
                ui::icon::Close);
        }
        board.SetActive(false);
        return board;
    }
    ui::TextLabel& Text(const std::string& name, GameObject& parent, const char* key, Vec2 position,
                        int fontSize, Vec2 size = {600, 44}) {
        ui::TextLabel& label = Label(name, parent, size, position, fontSize);
        Keyed(label, key);
        return label;
    }
    // The handler is bound weakly to the controller, so a press does not reach a controller that
    // has been destroyed. A null key leaves the button's wording to someone else, as the resend
    // button does.
    ButtonParts Press(const std::string& name, GameObject& parent, const char* key, Vec2 size, Vec2 position,
                      void (Controller::*handler)(), Colour colour = theme::ButtonFace) {
        ButtonParts parts =
            TintedButton(name, parent, size, position, colour, WeakCallback(controller, handler));
        Keyed(parts.label, key);
        return parts;
    }
    // The key words the placeholder, not the field's text, so what the player types stays apart
    // from the keyed wording. Every field is 520 x 64 and centred, and only its height on the
    // board varies.
    FieldParts Input(const std::string& name, GameObject& parent, const char* key, float y,
                     ContentType type) {
        FieldParts parts = FormField(name, parent, kFieldSize, {0, y}, type);
        Keyed(parts.placeholder, key);
        return parts;
    }
    // A red line under a field, hidden until its check fails.
    ui::TextLabel& Warning(const std::string& name, GameObject& parent, float y) {
        // Leaves the key to the caller: the sign-in line has one fixed message, while the sign-up
        // lines get theirs when a check or the server's answer names the fault.
        ui::TextLabel& label = Label(name, parent, {kFieldSize.x, 30}, {0, y}, 20);
        label.GetText().colour = theme::FailedInk;
        label.Owner().SetActive(false);
        return label;
    }

private:
    void Keyed(ui::TextLabel& label, const char* key) {
        if (key) controller.labelKeys.emplace_back(Ref(&label), key);
    }
    Controller& controller;
};

// Stacks the two account choices above a group for external sign-in. The controller keeps the
// group and the stack's layout as separate references, because it hides the group and changes the
// stack's spacing when no external sign-in is offered.
void BuildChooser(PanelBuilder& build, Controller& controller, GameObject& root) {
    GameObject& board =
        build.Board("BindingAccountPanel", root, &Controller::OnBindingAccountPanelCloseBtnClick);
    build.Text("BindWithText", board, "LK_BIND_WITH", {0, 230}, 32);
    // The box is 220 high and the two buttons take 2 x 76 = 152, which leaves 68 for the gap
    // between them and the margins. The gap itself is not set here; the controller sets it through
    // the layout.
    engine::RectTransform& accounts = PlacedRect("AccountButtons", board, {420, 220}, {0, 70});
    auto& layout = accounts.Owner().AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCentre;
    // With control and expansion off, the layout only places the buttons and leaves each at its
    // own 400 x 76. Turning either on would let it resize or spread them.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    build.Press("ExistingAccountButton", accounts.Owner(), "LK_EXISTING_ACCOUNT", {400, 76}, {0, 0},
                &Controller::OnExistingAccountBtnClick);
    build.Press("NewAccountButton", accounts.Owner(), "LK_NEW_ACCOUNT", {400, 76}, {0, 0},
                &Controller::OnNewAccountBtnClick);
    GameObject& external = PlacedRect("ExternalLogin", board, {600, 180}, {0, -170}).Owner();
    build.Text("AlsoBindWithText", external, "LK_ALSO_BIND_WITH", {0, 50}, 24);
    ButtonParts google = build.Press("GoogleLoginButton", external, "GOOGLE", {260, 68}, {0, -20},
                                     &Controller::OnGoogleLoginBtnClick, theme::hue::White);
    PictureBox("Mark", google.object, kGoogleMark, {44, 44}, {-97, 0});
    // Edmodo binding is not offered; the button is kept hidden.
    build
        .Press("EdmodoLoginButton", external, "EDMODO", {260, 68}, {0, -20},
               &Controller::OnEdmodoLoginBtnClick)
        .object.SetActive(false);
    controller.bindingAccountPanelObj = Ref(&board);
    controller.externalLoginObject = Ref(&external);
    controller.existingAccObjectVerticalLayoutGroup = Ref(&layout);
}

void BuildLoginForm(PanelBuilder& build, Controller& controller, GameObject& root) {
    GameObject& board = build.Board("LoginAndBindPanel", root, &Controller::OnLoginPanelCloseBtnClick);
    build.Text("LoginWithText", board, "LK_LOGIN", {0, 240}, 32);
    build.Text("BindLearningKitText", board, "LK_BIND_LEARNING_KIT", {0, 190}, 22);
    build.Text("AllowTransferText", board, "LK_ALLOW_TRANSFER", {0, 150}, 20);
    const FieldParts username =
        build.Input("UsernameField", board, "LK_LOGIN_USERNAME_FIELD", 80, ContentType::Standard);
    const FieldParts password = build.Input("PasswordField", board, "PASSWORD", -5, ContentType::Password);
    ui::TextLabel& failed = build.Warning("LoginFailMessage", board, -60);
    // An all-zero colour makes the button's face transparent, so only the link-coloured words show
    // and it reads as a link.
    build
        .Press("ForgotPasswordButton", board, "FORGOT_PASSWORD", {320, 40}, {0, -110},
               &Controller::OnForgetPasswordBtnClick, {0, 0, 0, 0})
        .label.GetText()
        .colour = theme::LinkInk;
    build.Press("LoginButton", board, "LK_LOGIN_AND_BIND", {360, 76}, {0, -200},
                &Controller::OnLoginBtnClick);
    // Keyed by hand because Warning records no key. The line has a single message, so the
    // controller only has to show or hide it.
    controller.labelKeys.emplace_back(Ref(&failed), "INCORRECT_LOGIN");
    controller.loginAndBindAccountPanelObj = Ref(&board);
    controller.logingUserName = Ref(&username.field);
    controller.logingPassword = Ref(&password.field);
    controller.loginFailObj = Ref(&failed.Owner());
}

// Each field has its own warning 48 below its centre, for example 150 and 102: the field ends at
// 150 - 32 = 118 and the line covers 117 to 87. The next field's top is at 72, so moving one row
// means moving its warning with it.
void BuildSignUpForm(PanelBuilder& build, Controller& controller, GameObject& root) {
    GameObject& board = build.Board("NewAccountPanel", root, &Controller::OnNewAccountPanelCloseBtnClick);
    build.Text("CreateAndBindText", board, "LK_SIGN_UP", {0, 240}, 32);
    const FieldParts username =
        build.Input("UsernameField", board, "LK_SIGN_UP_USERNAME_FIELD", 150, ContentType::Standard);
    ui::TextLabel& usernameWarning = build.Warning("UsernameWarning", board, 102);
    const FieldParts password =
        build.Input("PasswordField", board, "LK_SIGN_UP_PASSWORD_FIELD", 40, ContentType::Password);
    ui::TextLabel& passwordWarning = build.Warning("PasswordWarning", board, -8);
    const FieldParts confirm = build.Input("ConfirmPasswordField", board, "LK_SIGN_UP_CONFIRM_PASSWORD_FIELD",
                                           -70, ContentType::Password);
    ui::TextLabel& confirmWarning = build.Warning("ConfirmPasswordWarning", board, -118);
    build.Press("SignUpButton", board, "LK_SIGN_IN_AND_BIND", {360, 76}, {0, -210},
                &Controller::OnNewAccountPanelSignUpBtnClick);
    controller.newAccountPanelObj = Ref(&board);
    controller.newAccountUserName = Ref(&username.field);
    controller.newAccountPassword = Ref(&password.field);
    controller.newAccountConfirmPassword = Ref(&confirm.field);
    // Each warning is handed over twice: its owner to show or hide the line, and the label to word
    // it, since one line can carry different messages.
    controller.newAccountUsernameFailObj = Ref(&usernameWarning.Owner());
    controller.newAccountPasswordFailObj = Ref(&passwordWarning.Owner());
    controller.newAccountConfirmPasswordFailObj = Ref(&confirmWarning.Owner());
    controller.newAccountUsernameErrorTxt = Ref(&usernameWarning);
    controller.newAccountPasswordErrorTxt = Ref(&passwordWarning);
    controller.newAccountConfirmPasswordErrorTxt = Ref(&confirmWarning);
}

// The last panel of both the sign-in and the sign-up route. It has no close button, so the player
// leaves through the OK handler.
void BuildConfirmation(PanelBuilder& build, Controller& controller, GameObject& root) {
    GameObject& board = build.Board("BoundSuccessPanel", root, nullptr);
    build.Text("BoundSuccessText", board, "LK_BIND_SUCCESS", {0, 120}, 36);
    build.Text("HasBeenBoundText", board, "LK_HAS_BOUND", {0, 30}, 24, {600, 90});
    build.Press("OKButton", board, "OK", {300, 76}, {0, -160}, &Controller::OnBoundSuccessOKBtnClick);
    controller.boundSuccessPanelObj = Ref(&board);
}

void BuildSentEmail(PanelBuilder& build, Controller& controller, GameObject& root) {
    GameObject& board = build.Board("SentEmailPanel", root, &Controller::OnSentEmailCloseBtnClick);
    build.Text("HaveSentText", board, "LK_HAVE_SENT_EMAIL_TO", {0, 170}, 26);
    ui::TextLabel& address = Label("UserEmailText", board, {600, 50}, {0, 110}, 30);
    build.Text("PleaseFollowText", board, "LK_PLEASE_VERIFY_ACCOUNT", {0, 20}, 22, {600, 90});
    // No key here: the countdown owns this label and writes the seconds into it, so a pass over
    // the keyed labels must not overwrite it.
    ButtonParts resend = build.Press("ResendEmailButton", board, nullptr, {380, 76}, {0, -160},
                                     &Controller::OnSentEmailSendAgainBtnClick);
    auto& timer = resend.object.AddComponent<ResendEmailTimerController>();
    timer.resendEmailBtnObject = Ref(&resend.object);
    timer.resendEmailText = Ref(&resend.label);
    controller.sentEmailPanelObj = Ref(&board);
    controller.userEmailTxt = Ref(&address);
    controller.resendEmailTimerController = Ref(&timer);
}

}  // namespace

// Makes the controller before any control, because each handler is bound to it. The controller
// reaches the panels through the references filled in here, so a new panel needs both its parts
// and its field.
LKAccountBindingController& LKBindingScreens::BuildBindingPanels(GameObject& screen) {
    engine::Canvas& canvas = FittedCanvas(RootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& controller = root.AddComponent<LKAccountBindingController>();
    PanelBuilder build(controller);

    ButtonParts bind = build.Press(BindButtonName, screen, "LK_BIND_LEARNING_KIT", {300, 70}, {390, 300},
                                   &Controller::OnBindingAccountBtnClick);
    bind.label.GetText().fontSize = 22;
    bind.object.SetActive(false);
    // Made before the boards, since later siblings are drawn over earlier ones. Made after them,
    // it would cover the panels and take their touches.
    GameObject& background = TouchBlocker("BackgroundOverlay", root, theme::Dim);
    background.SetActive(false);
    BuildChooser(build, controller, root);
    BuildLoginForm(build, controller, root);
    BuildSignUpForm(build, controller, root);
    BuildConfirmation(build, controller, root);
    BuildSentEmail(build, controller, root);
    controller.bindingAndLoginBtn = Ref(&bind.object);
    controller.backgroundOverlayObj = Ref(&background);
    return controller;
}

}  // namespace tw::screens

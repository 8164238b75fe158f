/*
 * Builds the login scene's objects in code and gives the LoginManager a Ref to each part it has to
 * show, hide or read. Register stores the builder under the Login scene's name; when it runs,
 * Build makes the canvas and the manager, then passes both the root and the manager to one
 * function per panel. Those functions make widgets through the small helpers at the top, which
 * look captions up by key, and bind the buttons to manager methods. The form, the gender panel and
 * the dialogs are left hidden, so what appears after the logo is up to the manager.
 */
#include "screens/partner/login/LoginScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/partner/login/LoginManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;
using engine::Ref;

namespace {

constexpr int kSortingOrder = 10;

// The lookup happens once, while the scene is built. Labels receive the finished text and not the
// key, so nothing here translates them again after a language change.
std::string Word(const char* key) { return ui::LanguageManager::Instance()->GetWord(key); }

ui::TextLabel& WordLabel(const std::string& name, GameObject& parent, const char* key, Vec2 size,
                         Vec2 position, int fontSize) {
    ui::TextLabel& label = Label(name, parent, size, position, fontSize);
    label.SetText(Word(key));
    return label;
}

ButtonParts WordButton(const std::string& name, GameObject& parent, const char* key, Vec2 size, Vec2 position,
                       std::function<void()> onClick) {
    ButtonParts parts = TintedButton(name, parent, size, position, theme::ButtonFace, std::move(onClick));
    parts.label.SetText(Word(key));
    return parts;
}

// A white one-line field with its grey hint.
engine::InputField& Field(const std::string& name, GameObject& parent, const char* hintKey, Vec2 position,
                          engine::InputField::ContentType contentType) {
    const FieldParts parts = LineField(name, parent, position, contentType, 40);
    parts.placeholder.SetText(Word(hintKey));
    // The parts struct is local, but its field member refers to the component in the scene, so the
    // returned reference outlives this call.
    return parts.field;
}

// A board over a dimmed screen, hidden until its step shows it.
GameObject& Dialog(const std::string& name, GameObject& root, Vec2 size) {
    GameObject& panel = TouchBlocker(name, root, theme::Dim);
    // The board has to be the first child made under the panel, because Board() finds it by
    // position and not by name.
    ColourPanel("Board", panel, size, {0, 0}, theme::Board);
    panel.SetActive(false);
    return panel;
}

// Takes only an object made by Dialog. On an object without children, front() would be undefined
// behaviour.
GameObject& Board(GameObject& dialog) { return *dialog.Children().front(); }

void BuildLogo(GameObject& root, LoginManager& manager) {
    GameObject& logo = PlacedRect("LogoUI", root, {900, 300}, {0, 60}).Owner();
    WordLabel("Title", logo, "APP_NAME_DUNRA", {900, 120}, {0, 40}, 84).GetText().colour = theme::TitleInk;
    WordLabel("Loading", logo, "LOADING", {600, 60}, {0, -80}, 32).GetText().colour = theme::LightInk;
    // The logo is the one panel left active here, so it is what the scene shows while the others
    // are still hidden.
    manager.logoUI = Ref(&logo);
}

void BuildForm(GameObject& root, LoginManager& manager) {
    GameObject& form = ColourPanel("LoginUI", root, {620, 520}, {0, 0}, theme::Board);
    WordLabel("Title", form, "DUNRA_PASS", {560, 70}, {0, 200}, 48);
    manager.usernameField =
        Ref(&Field("UsernameField", form, "USERNAME", {0, 100}, engine::InputField::ContentType::Standard));
    manager.passwordField =
        Ref(&Field("PasswordField", form, "PASSWORD", {0, 10}, engine::InputField::ContentType::Password));
    ui::TextLabel& incorrect =
        WordLabel("IncorrectLoginMessage", form, "INCORRECT_LOGIN", {580, 60}, {0, -70}, 22);
    incorrect.GetText().colour = theme::WarningInk;
    // Hidden separately from the form, so showing the form later does not bring up the message
    // with it.
    incorrect.Owner().SetActive(false);
    // The manager gets the label's object and not the label, since the text is fixed here and only
    // its visibility changes.
    manager.incorrectLoginMessage = Ref(&incorrect.Owner());
    WordButton("LoginButton", form, "BTN_LOGIN", {300, 84}, {0, -175},
               WeakCallback(manager, &LoginManager::OnLoginBtnClick));
    form.SetActive(false);
    manager.loginUI = Ref(&form);
}

// A big picture button of one gender: the astronaut above its caption, tinted by the choice.
void GenderButton(const std::string& name, GameObject& parent, const char* key, const char* picture,
                  Vec2 position, void (LoginManager::*onClick)(), LoginManager& manager, bool isMale) {
    // The image, the button and the caption all hang on this one object. isMale only picks which
    // manager fields receive the Refs, while the click method comes in separately, so the two
    // arguments must name the same gender or a tap would act on the other button's picture.
    engine::RectTransform& rect = PlacedRect(name, parent, {220, 250}, position);
    auto& image = rect.Owner().AddComponent<engine::Image>(picture, LoginManager::trueShadeColorAlpha);
    image.preserveAspect = true;
    auto& button = rect.Owner().AddComponent<engine::Button>();
    // The binding is weak, so a click that comes after the manager is gone does not call into a
    // destroyed component.
    button.onClick.AddListener(WeakCallback(manager, onClick));
    // Offsets count from the parent's centre. The picture is 250 high, so its lower edge is at
    // -125; the caption is 50 high and centred at -150, so it runs from -125 to -175, directly
    // under the picture.
    ui::TextLabel& caption = WordLabel("Label", rect.Owner(), key, {220, 50}, {0, -150}, 34);
    (isMale ? manager.maleButtonImage : manager.femaleButtonImage) = Ref(&image);
    (isMale ? manager.maleButtonText : manager.femaleButtonText) = Ref(&caption.GetText());
}

void BuildGenderPanel(GameObject& root, LoginManager& manager) {
    GameObject& panel = ColourPanel("ChooseGenderUI", root, {760, 640}, {0, 0}, theme::Board);
    // With centres at -150 and 150 and a width of 220, the buttons cover -260 to -40 and 40 to
    // 260, which leaves a gap of 80 between them.
    GenderButton("MaleButton", panel, "MALE", "Images/Partner/Astronaut_Boy", {-150, 130},
                 &LoginManager::OnMaleBtnClick, manager, true);
    GenderButton("FemaleButton", panel, "FEMALE", "Images/Partner/Astronaut_Girl", {150, 130},
                 &LoginManager::OnFemaleBtnClick, manager, false);
    manager.nicknameField = Ref(
        &Field("NicknameField", panel, "TYPE_NICKNAME", {0, -100}, engine::InputField::ContentType::Name));
    // The message sits in an object of its own, so the manager can switch the whole line on and
    // off through errorObject and set its wording through errorMessage. It has no text until then.
    GameObject& error = PlacedRect("ErrorObject", panel, {600, 44}, {0, -160}).Owner();
    ui::TextLabel& message = Label("ErrorMessage", error, {600, 44}, {0, 0}, 22);
    message.GetText().colour = theme::WarningInk;
    error.SetActive(false);
    manager.errorObject = Ref(&error);
    manager.errorMessage = Ref(&message);
    WordButton("ConfirmButton", panel, "CONFIRM", {300, 84}, {0, -245},
               WeakCallback(manager, &LoginManager::OnConfirmGenderAndNicknameBtnClick));
    panel.SetActive(false);
    manager.chooseGenderUI = Ref(&panel);
    // Called last because the images and captions of both buttons are bound by now; any earlier,
    // some of those Refs would still be unset.
    manager.ChooseMale();  // the boy is picked until the child picks
}

void BuildVersionPanel(GameObject& root, LoginManager& manager) {
    GameObject& dialog = Dialog("VersionCheckPanel", root, {720, 420});
    GameObject& board = Board(dialog);
    WordLabel("Title", board, "NEW_VERSION_AVAILABLE", {660, 70}, {0, 140}, 40);
    WordLabel("Content", board, "UPDATE_VERSION_TEXT", {640, 140}, {0, 30}, 28);
    GameObject& skip = WordButton("SkipButton", board, "SKIP", {240, 80}, {-150, -140},
                                  WeakCallback(manager, &LoginManager::OnVersionSkipBtnClick))
                           .object;
    // Starts hidden, so the dialog offers only the update until the manager shows this button
    // through versionSkipButton.
    skip.SetActive(false);
    WordButton("UpdateButton", board, "UPDATE", {240, 80}, {150, -140},
               WeakCallback(manager, &LoginManager::OnVersionUpdateBtnClick));
    // The Ref is to the dialog and not its board, so one SetActive call covers the dimming and the
    // board together.
    manager.versionCheckPanel = Ref(&dialog);
    manager.versionSkipButton = Ref(&skip);
}

void BuildErrorPanels(GameObject& root, LoginManager& manager) {
    GameObject& error = Dialog("ErrorMessagePanel", root, {720, 380});
    // Widgets go on the board and not on the dialog, so their offsets count from the board's
    // centre.
    WordLabel("Content", Board(error), "SERVER_CONNECTION_FAILED", {640, 180}, {0, 60}, 30);
    WordButton("RetryButton", Board(error), "TRY_AGAIN", {300, 84}, {0, -120},
               WeakCallback(manager, &LoginManager::OnRetryBtnClick));
    manager.errorMessagePanel = Ref(&error);

    GameObject& access = Dialog("NoDunraAccessPanel", root, {720, 380});
    WordLabel("Content", Board(access), "NO_DUNRA_ACCESS", {640, 180}, {0, 60}, 30);
    WordButton("CloseButton", Board(access), "CLOSE", {300, 84}, {0, -120},
               WeakCallback(manager, &LoginManager::OnCloseDUNRAAccessOPanelBtnClick));
    manager.noDunraAccessPanel = Ref(&access);
}

}  // namespace

void LoginScene::Register(engine::SceneManager& scenes) {
    // Only stores the builder; no object exists until the scene manager runs it. The engine passed
    // in is ignored, as Build works in the current one, and the reference Build returns is
    // dropped.
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::Login),
                    [](engine::Engine&) { Build(); });
}

LoginManager& LoginScene::Build() {
    engine::Canvas& canvas = FittedCanvas(RootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    TouchBlocker("Background", root, theme::hue::Navy);
    // The manager must exist before the panel functions run, since they bind callbacks to it and
    // fill its Refs. It sits on the root, so hiding a panel does not deactivate it.
    auto& manager = root.AddComponent<LoginManager>();
    BuildLogo(root, manager);
    BuildForm(root, manager);
    BuildGenderPanel(root, manager);
    // Created without text, which is left to the manager. At -340 with a height of 30 it spans
    // -325 to -355, just inside the lower edge at -360 of the 720 high design.
    ui::TextLabel& server = Label("ServerText", root, {1200, 30}, {0, -340}, 16);
    server.GetText().colour = theme::hue::Periwinkle;
    manager.serverText = Ref(&server);
    BuildVersionPanel(root, manager);
    BuildErrorPanels(root, manager);
    return manager;
}

}  // namespace tw::screens

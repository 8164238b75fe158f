/*
 * Builds the classroom menu's object tree in code and wires it. Build makes the canvas, puts the
 * main components on one Screen object and hands them to one builder per area; the builders place
 * the widgets, store references to them in the components and connect the buttons to their
 * handlers. Panels that open later are built here as well and left hidden. The order of the
 * builder calls is also the stacking order. The scene is reached by name through Register, and
 * another module can supply the collaboration panel through Hooks.
 */
#include "screens/classroom/menu/ClassroomScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/classroom/menu/ClassroomLoginPanelController.h"
#include "screens/classroom/menu/ClassroomManager.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "screens/classroom/menu/ClassroomModeCommonUIObjectManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::WeakCallback;
using ui::TextLabel;
namespace theme = ui::theme;
using EntryType = CSClassroomSceneButtonBehaviour::ClassroomScnBtnType;
using Common = ClassroomModeCommonUIObjectManager;

// Folder prefix of the menu's pictures. It is a plain character pointer, so one side of each
// joining has to be made a std::string first.
constexpr const char* kPictures = "Images/Classroom/";

// Lets a label break its text into lines within its box, for descriptions whose length changes
// with the language. It returns the same label, so that it can wrap a ui::Label call inside
// Ref(&...).
TextLabel& Wrapped(TextLabel& label) {
    label.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    return label;
}

// --- The entries -------------------------------------------------------------------------------

struct EntryLook {
    EntryType type;
    const char* name;
    const char* picture;
    engine::Colour band;
    void (ClassroomManager::*onClick)();
};

// Lays the four cards out from left to right in the order of the table. The centres start at -462
// and step by 308, giving -462, -154, 154 and 462: a row centred on 0 with gaps of 18 between
// cards 290 wide. The outer edges lie at -607 and 607, inside the 1240 wide parent. A fifth row in
// the table would put a card at 770, beyond that parent, so the start and the step would have to
// change with it.
void BuildEntries(GameObject& screen, ClassroomManager& manager, ClassroomSceneUIManager& view) {
    const EntryLook looks[] = {
        {EntryType::Lesson, "Entry_Lesson", "Entry_Lesson", theme::hue::Cobalt,
         &ClassroomManager::OnInteractiveClassroomBtnClick},
        {EntryType::Collaboration, "Entry_Collaboration", "Entry_Collaboration", theme::hue::Grass,
         &ClassroomManager::OnCollaborationLessonsBtnClick},
        {EntryType::CreativeSpace, "Entry_CreativeSpace", "Entry_CreativeSpace", theme::hue::Grape,
         &ClassroomManager::OnCreativeSpaceBtnClick},
        {EntryType::Assignment, "Entry_Assignment", "Entry_Assignment", theme::hue::Tangerine,
         &ClassroomManager::OnAssignmentBtnClick},
    };
    GameObject& entries = ui::PlacedRect("Entries", screen, {1240, 420}, {0, 10}).Owner();
    float x = -462;
    for (const EntryLook& look : looks) {
        engine::Button& button = ui::PlainButton(look.name, entries, {290, 400}, {x, 0}, theme::CardPaper);
        GameObject& card = button.Owner();
        button.onClick.AddListener(WeakCallback(manager, look.onClick));
        // At 14 high and centred on 193 the band ends at 200, flush with the top of the 400 high
        // card. It is no raycast target, so it does not catch touches meant for the card.
        ui::ColourPanel("Band", card, {290, 14}, {0, 193}, look.band)
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        ui::PictureBox("Picture", card, kPictures + std::string(look.picture), {150, 150}, {0, 100});
        auto& entry = card.AddComponent<CSClassroomSceneButtonBehaviour>();
        // The type has to be set before the component starts, since its Labels() picks the keys
        // from it; left alone it would stay at Lesson and the card would carry the wrong texts.
        entry.btnType = look.type;
        entry.titleText = Ref(&ui::Label("Title", card, {270, 56}, {0, -10}, 32));
        entry.descText = Ref(&Wrapped(ui::Label("Description", card, {250, 120}, {0, -100}, 22)));
        if (look.type == EntryType::Assignment) {
            GameObject& ribbon = ui::ColourPanel("ComingSoon", card, {200, 40}, {0, 170}, theme::hue::Ember);
            ribbon.GetComponent<engine::Image>()->raycastTarget = false;
            // The ribbon's label goes to the menu's own view, because the card's component lists
            // just a title and a description. The view has one such reference, so one card can
            // carry the ribbon.
            view.comingSoonText = Ref(&ui::Label("Label", ribbon, {200, 40}, {0, 0}, 22, theme::LightInk));
        }
        x += 308;
    }
}

// --- The account corner ------------------------------------------------------------------------

void BuildPairAccountButton(GameObject& screen, Common& common) {
    engine::Button& button =
        ui::PlainButton("PairAccountButton", screen, {300, 72}, {-24, -20}, theme::hue::White, "", {1, 1});
    // The button is anchored to the screen's top right corner, and this pivot makes its own top
    // right corner the point that is placed. The offset {-24, -20} is then a plain margin. With a
    // centred pivot the button, 300 wide, would reach 126 past the right edge.
    button.Owner().GetComponent<engine::RectTransform>()->SetPivot({1, 1});
    button.onClick.AddListener(WeakCallback(common, &Common::OnPairAccountBtnClick));
    GameObject& face = button.Owner();
    ui::PictureBox("Icon", face, std::string(kPictures) + "Icon_PairAccount", {56, 56}, {-114, 0});
    common.buttonText = Ref(&ui::Label("Caption", face, {220, 60}, {30, 0}, 26, theme::hue::Cobalt));
    GameObject& dot =
        ui::PictureBox("RedDot", face, std::string(kPictures) + "RedDot", {20, 20}, {138, 24}).Owner();
    common.redDotObj = Ref(&dot);
    // Takes the same rectangle as the caption, as SetButtonTextByLoginStatus shows one or the
    // other. The name sits in an object of its own so that the two can be switched separately.
    GameObject& mask = ui::PlacedRect("NameMask", face, {220, 60}, {30, 0}).Owner();
    common.buttonDisplayNameText = Ref(&ui::Label("Name", mask, {220, 60}, {0, 0}, 26, theme::hue::Cobalt));
    common.buttonDisplayNameMaskObj = Ref(&mask);
}

void BuildProfilePopup(GameObject& screen, Common& common) {
    // A clear touch blocker: it keeps touches from the menu behind while the popup is open,
    // without dimming it and without the shared overlay.
    GameObject& popup = ui::TouchBlocker("ProfilePopup", screen, theme::Clear);
    GameObject& board = ui::ColourPanel("Board", popup, {360, 300}, {424, 90}, theme::Board);
    ui::PictureBox("Icon", board, std::string(kPictures) + "Icon_PairAccount", {72, 72}, {0, 90});
    common.profileUserDisplayNameText = Ref(&ui::Label("Name", board, {320, 50}, {0, 25}, 30));
    ui::ButtonParts logout = ui::TintedButton("LogoutButton", board, {260, 64}, {0, -45}, theme::ButtonFace,
                                              WeakCallback(common, &Common::OnLogoutBtnClick));
    common.profileLogoutBtnText = Ref(&logout.label);
    ui::ButtonParts group =
        ui::TintedButton("JoinGroupButton", board, {260, 56}, {0, -115}, theme::hue::Sky,
                         WeakCallback(common, &Common::OnProfileJoinEdmodoGroupBtnClick), 20);
    // This label is not among those the account corner's Relabel sets, so the popup carries a
    // small label view for it.
    popup.AddComponent<ClassroomKeyedLabels>().labels = {{Ref(&group.label), "CS_JOIN_OUR_EDMODO_GROUP"}};
    ui::RoundIconButton("CloseButton", board, {52, 52}, {160, 130}, ui::icon::Close,
                        WeakCallback(common, &Common::OnProfileCloseBtnClick));
    popup.SetActive(false);
    common.profilePopupObj = Ref(&popup);
}

void BuildLoginPanel(GameObject& screen, Common& common) {
    // A plain rectangle and not a touch blocker: the shared overlay lies behind it, and
    // SetLoginQRCodePanelActive switches the two together.
    GameObject& panel = ui::PlacedRect("LoginPanel", screen, {900, 560}, {0, 0}).Owner();
    // Hidden before the controller joins: its opening is what starts a sign-in.
    panel.SetActive(false);
    panel.AddComponent<engine::Image>("", theme::Board);
    auto& login = panel.AddComponent<ClassroomLoginPanelController>();
    // The panel and the account corner refer to each other: the corner opens the panel, and the
    // panel reaches the corner through this reference. Both exist before either link is made.
    login.commonUIManager = Ref(&common);
    login.titleText = Ref(&ui::Label("Title", panel, {820, 64}, {0, 230}, 42));
    login.descText = Ref(&Wrapped(ui::Label("Description", panel, {420, 90}, {-210, 150}, 24)));
    // Pointers to the three separate fields, so that the loop can fill them by index. The lines go
    // at 60, -10 and -80, and line i belongs to the field numbered i + 1.
    Ref<TextLabel>* functions[] = {&login.functionText1, &login.functionText2, &login.functionText3};
    float y = 60;
    for (int i = 0; i < 3; ++i) {
        GameObject& line =
            ui::PlacedRect("Function" + std::to_string(i + 1), panel, {420, 56}, {-210, y}).Owner();
        ui::PictureBox("Star", line, "Images/IAR/Star", {36, 36}, {-180, 0});
        TextLabel& text =
            ui::Label("Text", line, {340, 56}, {20, 0}, 24, theme::Ink, engine::TextAnchor::MiddleLeft);
        *functions[i] = Ref(&text);
        y -= 70;
    }
    GameObject& frame = ui::ColourPanel("CodeFrame", panel, {340, 340}, {220, 40}, theme::hue::White);
    // The code is 320 wide in a white frame of 340, which leaves a white margin of 10 on each side
    // of it.
    engine::RectTransform& code = ui::PlacedRect("Code", frame, {320, 320}, {0, 0});
    engine::Image& picture = code.Owner().AddComponent<engine::Image>("", theme::Untinted);
    picture.raycastTarget = false;
    login.qrCodeRawImage = Ref(&picture);
    // The picture starts hidden while the spinner below stays active, so a freshly built panel has
    // the look of one still waiting for its code.
    code.Owner().SetActive(false);
    GameObject& spinner = ui::PlacedRect("Spinner", frame, {96, 96}, {0, 0}).Owner();
    spinner.AddComponent<engine::Image>(std::string(kPictures) + "Spinner", theme::Untinted).raycastTarget =
        false;
    login.loadingIndicatorObj = Ref(&spinner);
    using Panel = ClassroomLoginPanelController;
    ui::ButtonParts back = ui::TintedButton("BackButton", panel, {220, 64}, {-300, -220}, theme::ButtonFace,
                                            WeakCallback(login, &Panel::OnLoginPanelBackBtnClick));
    // The back button's label has no field in the controller, so its key is set through a separate
    // label view on the same panel.
    panel.AddComponent<ClassroomKeyedLabels>().labels = {{Ref(&back.label), "BACK"}};
    ui::ButtonParts group =
        ui::TintedButton("JoinGroupButton", panel, {340, 64}, {220, -220}, theme::hue::Sky,
                         WeakCallback(login, &Panel::OnJoinEdmodoGroupBtnClick), 22);
    login.joinEdmodoGroupBtnText = Ref(&group.label);
    common.loginPanelCtrl = Ref(&login);
}

void BuildGroupDialogue(GameObject& screen, Common& common) {
    // Like the sign-in panel this has no blocker of its own and relies on the overlay that
    // SetJoinEdmodoGroupDialogueActive switches with it.
    GameObject& dialogue = ui::PlacedRect("GroupDialogue", screen, {760, 480}, {0, 0}).Owner();
    dialogue.AddComponent<engine::Image>("", theme::Board);
    common.joinEdmodoGroupTitleText = Ref(&ui::Label("Title", dialogue, {680, 60}, {0, 190}, 36));
    common.joinEdmodoGroupDescText =
        Ref(&Wrapped(ui::Label("Description", dialogue, {680, 80}, {0, 115}, 24)));
    common.joinEdmodoGroupDontHaveAppText =
        Ref(&Wrapped(ui::Label("NoApp", dialogue, {380, 80}, {-150, -20}, 22)));
    common.joinEdmodoGroupScanText = Ref(&Wrapped(ui::Label("Scan", dialogue, {380, 80}, {-150, -110}, 22)));
    ui::PictureBox("DownloadCode", dialogue, std::string(kPictures) + "Entry_Collaboration", {180, 180},
                   {220, -60});
    ui::RoundIconButton("CloseButton", dialogue, {56, 56}, {350, 210}, ui::icon::Close,
                        WeakCallback(common, &Common::OnJoinEdmodoGroupCloseBtnClick));
    // Hidden once it is complete. The reference stored next is what the account corner uses to
    // show it, and that works on a hidden object as well.
    dialogue.SetActive(false);
    common.joinEdmodoGroupDialogueObj = Ref(&dialogue);
}

// --- Panels of the entries -----------------------------------------------------------------------

void BuildAssignmentPanel(GameObject& screen, ClassroomManager& manager) {
    GameObject& panel = ui::TouchBlocker("AssignmentPanel", screen, theme::Dim);
    GameObject& board = ui::ColourPanel("Board", panel, {820, 520}, {0, 0}, theme::Board);
    auto& view = panel.AddComponent<CRAssignmentPanelUIManager>();
    // The manager must sit on the outer panel and not on the board: its Show and its close handler
    // switch their own object, and that has to take the dimming blocker away together with the
    // board.
    auto& assignment = panel.AddComponent<CRAssignmentPanelManager>();
    assignment.uiManager = Ref(&view);
    ui::PictureBox("Picture", board, std::string(kPictures) + "Entry_Assignment", {120, 120}, {-300, 170});
    view.titleText = Ref(&ui::Label("Title", board, {520, 64}, {40, 190}, 40));
    GameObject& ribbon = ui::ColourPanel("ComingSoon", board, {240, 44}, {40, 130}, theme::hue::Ember);
    view.comingSoonText = Ref(&ui::Label("Label", ribbon, {240, 44}, {0, 0}, 24, theme::LightInk));
    float y = 40;
    // The rows go at 40, -52 and -144, with gaps of 16 between rows 76 high; the last ends at
    // -182, inside the board's lower edge at -260. The index ties a row to its key in
    // CRAssignmentPanelUIManager::Labels(), so the count of three must agree there, here and in
    // the array.
    for (int i = 0; i < 3; ++i) {
        GameObject& line =
            ui::ColourPanel("Objective" + std::to_string(i + 1), board, {680, 76}, {0, y}, theme::hue::White);
        ui::PictureBox("Star", line, "Images/IAR/Star", {40, 40}, {-300, 0});
        view.objectiveTexts[i] =
            Ref(&ui::Label("Text", line, {580, 70}, {30, 0}, 26, theme::Ink, engine::TextAnchor::MiddleLeft));
        y -= 92;
    }
    ui::RoundIconButton("CloseButton", board, {60, 60}, {380, 230}, ui::icon::Close,
                        WeakCallback(assignment, &CRAssignmentPanelManager::OnCloseBtnClick));
    panel.SetActive(false);
    manager.cRAssignmentPanelManager = Ref(&assignment);
}

// The panel the collaboration entry opens when no hook supplies one: a board with a coming-soon
// text and a close button. It is returned hidden, for Build to store in the manager.
GameObject& BuildCollabStandIn(GameObject& screen) {
    GameObject& panel = ui::TouchBlocker("CollabQuestionSelectPanel", screen, theme::Dim);
    GameObject& board = ui::ColourPanel("Board", panel, {640, 360}, {0, 0}, theme::Board);
    ui::PictureBox("Picture", board, std::string(kPictures) + "Entry_Collaboration", {140, 140}, {0, 70});
    panel.AddComponent<ClassroomKeyedLabels>().labels = {
        {Ref(&ui::Label("ComingSoon", board, {560, 60}, {0, -60}, 34)), "COMING_SOON"}};
    // There is no component here whose method the close button could call, so the button gets a
    // lambda. It holds a Ref and not the local reference, and checks it on each press, as the
    // panel may have gone.
    Ref<GameObject> self(&panel);
    ui::RoundIconButton("CloseButton", board, {60, 60}, {290, 150}, ui::icon::Close, [self] {
        PlayClassroomConfirmSound();
        if (GameObject* live = self.Get()) live->SetActive(false);
    });
    panel.SetActive(false);
    return panel;
}

void BuildBottomBar(GameObject& screen, ClassroomManager& manager) {
    // Anchor and pivot are both the middle of the bottom edge, so the bar rests on the bottom of
    // the screen at offset 0. Its background takes no touches; the lock button on it does.
    engine::RectTransform& bar =
        ui::AnchoredRect("BottomBar", screen, {0.5f, 0}, {0.5f, 0}, {1280, 70}, {0, 0});
    bar.Owner().AddComponent<engine::Image>("", theme::WithAlpha(theme::hue::Night, 0.6f)).raycastTarget =
        false;
    auto& bottom = bar.Owner().AddComponent<ClassroomGeneralBottomBarManager>();
    bottom.logoSubtitleText = Ref(&ui::Label("LogoSubtitle", bar.Owner(), {700, 60}, {-250, 0}, 24,
                                             theme::LightInk, engine::TextAnchor::MiddleLeft));
    // The lock button runs the gate's logout, which clears the passed flag and brings the gate
    // back up.
    ui::RoundIconButton("DemoLockButton", bar.Owner(), {52, 52}, {600, 0}, ui::icon::Settings,
                        WeakCallback(manager, &ClassroomManager::OnZORVLogoutBtnClick));
}

// Builds the sign-in gate and gives the manager the four objects its login and logout handlers
// work on. Nothing is checked here: the fields merely hold the text until the login button calls
// the manager.
void BuildDemoGate(GameObject& screen, ClassroomManager& manager) {
    GameObject& gate = ui::TouchBlocker("DemoGate", screen, theme::hue::Navy);
    GameObject& board = ui::ColourPanel("Board", gate, {620, 440}, {0, 0}, theme::Board);
    ui::PictureBox("Picture", board, "Images/Partner/Lock", {90, 90}, {0, 150});
    const ui::FieldParts username =
        ui::LineField("UsernameField", board, {0, 60}, engine::InputField::ContentType::Standard, 32);

    const ui::FieldParts password =
        ui::LineField("PasswordField", board, {0, -20}, engine::InputField::ContentType::Password, 32);

    TextLabel& warning = Wrapped(ui::Label("Warning", board, {560, 50}, {0, -85}, 22, theme::WarningInk));
    // Hidden apart from the gate, so that the gate can open without a warning and show it after a
    // refused login. Its text is listed with the other labels below, so it needs no setting when
    // it appears.
    warning.Owner().SetActive(false);
    ui::ButtonParts login = ui::TintedButton("LoginButton", board, {260, 70}, {0, -160}, theme::ButtonFace,
                                             WeakCallback(manager, &ClassroomManager::OnZORVLoginBtnClick));
    gate.AddComponent<ClassroomKeyedLabels>().labels = {{Ref(&username.placeholder), "USERNAME"},
                                                        {Ref(&password.placeholder), "PASSWORD"},
                                                        {Ref(&warning), "INCORRECT_LOGIN"},
                                                        {Ref(&login.label), "BTN_LOGIN"}};
    // The gate stays hidden during loading. The manager's start opens it once the shipped data is
    // handled, and leaves it closed if it was passed earlier in the run.
    gate.SetActive(false);
    manager.zorvLoginPanelObj = Ref(&gate);
    manager.zorvLoginUsernameInputField = Ref(&username.field);
    manager.zorvLoginPasswordInputField = Ref(&password.field);
    manager.zorvLoginWarnTextObj = Ref(&warning.Owner());
}

}  // namespace

// One set of hooks for each engine, so a restarted engine does not share the hooks of the one
// before. A hook has to be set before the scene is built, because Build reads it once.
ClassroomSceneLinks& ClassroomSceneLinks::Hooks() {
    return engine::PerEngine<ClassroomSceneLinks>::Get("ClassroomSceneLinks");
}

// Ties Build to the classroom's name in the scene table, so that loading the scene by that name
// builds the menu. The engine passed in is not used.
void ClassroomScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::Classroom),
                    [](engine::Engine&) { Build(); });
}

// Later siblings lie over earlier ones, so the calls below must keep their order: the menu first,
// then the overlay, then the panels that open over it, then the gate, and the loading screen over
// everything. Moving the overlay below the sign-in panel, for instance, would dim the panel and
// block its buttons.
void ClassroomScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {DesignWidth, DesignHeight});
    GameObject& root = canvas.Owner();
    ui::TouchBlocker("Background", root, theme::hue::DeepSea);
    GameObject& screen = ui::PlacedRect("Screen", root, {DesignWidth, DesignHeight}, {0, 0}).Owner();
    // The components come before the widgets, because the builders need them as the targets of
    // buttons and as holders of references. Their start must not run before Build has ended, as it
    // relies on those references.
    auto& view = screen.AddComponent<ClassroomSceneUIManager>();
    auto& common = screen.AddComponent<Common>();
    auto& manager = screen.AddComponent<ClassroomManager>();
    manager.uiManager = Ref(&view);

    ui::PictureBox("Logo", screen, std::string(kPictures) + "Entry_CreativeSpace", {80, 80}, {-580, 300});
    view.logoSubtitleText = Ref(&ui::Label("LogoSubtitle", screen, {700, 70}, {-170, 300}, 36,
                                           theme::TitleInk, engine::TextAnchor::MiddleLeft));
    BuildEntries(screen, manager, view);
    BuildBottomBar(screen, manager);
    BuildPairAccountButton(screen, common);
    GameObject& overlay = ui::TouchBlocker("Overlay", screen, theme::Dim);
    // Hidden until the sign-in panel or the group dialogue opens; left active it would block the
    // entries built before it.
    overlay.SetActive(false);
    common.overlayObj = Ref(&overlay);
    BuildAssignmentPanel(screen, manager);
    const auto& buildCollab = ClassroomSceneLinks::Hooks().buildCollabQuestionSelectPanel;
    // A supplied builder wins over the built-in panel. Either way the result is a reference to an
    // object under this screen, whose address the manager keeps.
    manager.collabQuestionSelectPanel = Ref(buildCollab ? &buildCollab(screen) : &BuildCollabStandIn(screen));
    BuildProfilePopup(screen, common);
    BuildLoginPanel(screen, common);
    BuildGroupDialogue(screen, common);
    BuildDemoGate(screen, manager);
    // Left active, unlike the other panels, so that the menu is covered from its first frame. The
    // manager takes it away when the shipped data has been handled.
    GameObject& loading =
        ui::TouchBlocker("LoadingScreen", screen, theme::WithAlpha(theme::hue::Navy, 0.85f));
    loading.AddComponent<ClassroomKeyedLabels>().labels = {
        {Ref(&ui::Label("Label", loading, {400, 60}, {0, 0}, 34, theme::LightInk)), "LOADING"}};
    manager.loadingScreen = Ref(&loading);
}

}  // namespace tw::screens

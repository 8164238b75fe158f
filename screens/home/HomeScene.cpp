/*
 * Builds the home scene in code. Register ties the scene's catalogue name to Build, which puts the
 * controller and its view on one root object and passes them to the helpers above it. The helpers
 * create the objects, keep references to them in the view (the program buttons go to the
 * controller) and point the clicks at handlers. The astronaut and the main, program and failure
 * panels are left inactive, to be switched on later through those references. FloatingAvatar is
 * the part that works per frame: it moves the astronaut and stops when something foreign lies over
 * the middle of the screen.
 */
#include "screens/home/HomeScene.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneMapping.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/home/HomeSceneLinks.h"
#include "screens/home/ProgramButtonController.h"
#include "screens/home/VerifyAppData.h"
#include "screens/home/VerifyAppDataUIManager.h"
#include "screens/settings/SettingsPanelScreens.h"
#include "ui/CustomBtnBase.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/RollingTextController.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/UiShell.h"
#include "ui/WidgetKit.h"
#include "world/character/AstronautModel.h"
#include "world/character/LCPlayerController.h"
#include "world/stage/StagePalette.h"

namespace tw::screens {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;
using ui::TextLabel;
using ProgramType = core::LCEnum::ProgramType;
namespace Palette = world::StagePalette;
namespace theme = ui::theme;
using engine::WeakCallback;
using ui::PictureBox;
using ui::PlacedRect;

constexpr int kFailureSortingOrder = 1100;  // over the loading screen

std::string Picture(const std::string& name) { return "Images/Home/" + name; }

// --- Widgets --------------------------------------------------------------------------------------

// The astronaut floats: a slow bob and a gentle sway, on unscaled time so a pause does not stop it.
// Each time it shows, it takes the figure of the account's gender. While a panel lies over the home
// screen (the terms, the settings, a popup) it holds still, its animation too, so the screen does
// not change and is not drawn again; it floats on from where it stopped.
class FloatingAvatar : public engine::Component {
public:
    // The home's own panels beside it; the rest of the screen's middle is open sky.
    std::vector<Ref<GameObject>> homePanels;

protected:
    void Start() override {
        // Update adds the bob to this fixed position, not to the current one, so the offsets do
        // not pile up from frame to frame. The position must therefore be in place before Start
        // runs, as BuildBackdrop sees to.
        rest = Owner().GetTransform().LocalPosition();
        // The phase starts from the engine's clock; after that Update adds frame deltas, and skips
        // the frames that are held. A panel open for 10 seconds thus adds nothing, and the float
        // resumes from the same pose. Reading the clock in each frame instead would make the
        // figure jump when the panel closes.
        floatTime = engine::Engine::Current().GetTime().UnscaledTime();
    }
    void OnEnable() override {
        auto* character = Owner().GetComponent<world::LCPlayerController>();
        if (!character) return;
        // The figure is set before the idle animation is asked for, so that the animation starts
        // on the figure that will be seen. Doing this on enable rather than in Start picks up an
        // account that changed while the astronaut was hidden.
        character->SetGenderAnimators();
        character->PlayAnimation(world::LCPlayerController::AnimationType::Idle, true);
    }
    void Update() override {
        // Comes before the early return, so the first frame without a cover both switches the
        // animators back on and moves the figure again.
        Hold(Covered());
        if (holding) return;
        floatTime += engine::Engine::Current().GetTime().UnscaledDeltaTime();
        Vec3 at = rest;
        // The bob goes 0.12 units up and down from the rest position, one cycle taking 2 pi / 1.3,
        // about 4.8 seconds.
        at.y += 0.12f * static_cast<float>(std::sin(floatTime * 1.3));
        Owner().GetTransform().SetLocalPosition(at);
        // The yaw swings 20 degrees either side of 155, so between 135 and 175, in about 12.6
        // seconds (2 pi / 0.5). That period differs from the bob's, so the two motions drift
        // against each other instead of repeating in step.
        Owner().GetTransform().SetLocalRotation(
            engine::Quat::Euler({8, 155 + 20 * static_cast<float>(std::sin(floatTime * 0.5)), -12}));
    }

private:
    // Whether a widget that is none of the home's own catches a touch in the middle of the screen:
    // every panel opened over the home screen (and the dimmer behind it) does.
    bool Covered() const {
        // Asks the UI what a touch at half the screen's width and height would land on. Images
        // with raycastTarget off, such as the backgrounds of the user card and the program panel,
        // do not take part.
        const std::optional<engine::UiSystem::RaycastResult> hit =
            engine::UiSystem::Get().Raycast(engine::Screen::Get().Size() * 0.5f);
        if (!hit) return false;
        // The hit can be deep inside a panel, such as an icon on a program card, so the search
        // climbs through the parents until it meets one of homePanels. A hit that reaches the top
        // without meeting one belongs to something else and counts as a cover. An empty panel
        // reference matches nothing, because node is not null inside the loop.
        for (const GameObject* node = hit->object; node; node = node->Parent()) {
            for (const Ref<GameObject>& panel : homePanels) {
                if (panel.Get() == node) return false;
            }
        }
        return true;
    }
    void Hold(bool held) {
        // Acts on a change alone, so the animators are looked up and switched once when a cover
        // appears and once when it goes, not in each frame. An animator added during a hold keeps
        // running until a later hold begins.
        if (held == holding) return;
        holding = held;
        std::vector<engine::Animator*> animators;
        Owner().GetComponentsInChildren(animators, true);
        for (engine::Animator* animator : animators) animator->SetEnabled(!held);
    }

    Vec3 rest;
    double floatTime = 0;  // unscaled seconds it has floated
    bool holding = false;
};

Image& Sliced(GameObject& object, const std::string& sprite, Colour tint = theme::Untinted) {
    Image& image = object.AddComponent<Image>(sprite, tint);
    image.type = Image::Type::Sliced;
    // Equal borders on the four sides keep the corners at their drawn size while the middle
    // stretches, so one picture can serve cards of very different sizes, from a 260 x 80 button to
    // the 900 x 560 board.
    image.border = {theme::corner::Card, theme::corner::Card, theme::corner::Card, theme::corner::Card};
    return image;
}

// The home screen's text: slate ink, set from the left unless told.
TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize,
                 Colour colour = theme::PageInk, TextAnchor alignment = TextAnchor::MiddleLeft) {
    return ui::Label(name, parent, size, position, fontSize, colour, alignment);
}

// A pressable card: its picture tints on press, and a click runs `onClick`.
ui::ColorTintImageTextBtn& CardButton(GameObject& object, Image& image, TextLabel* label,
                                      std::function<void()> onClick) {
    auto& button = object.AddComponent<ui::ColorTintImageTextBtn>();
    button.btnImage = Ref<Image>(&image);
    // A null label leaves btnText unset, so the press effect has just the picture to work on. The
    // round buttons, the Tinkerweek entry and the program cards pass null; the login button and
    // those of the error screen pass their label.
    if (label) button.btnText = Ref<engine::Text>(&label->GetText());
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// --- The sky, the planet and the astronaut ------------------------------------------------------

void SetLayerDeep(GameObject& object, int layer) {
    // Marks the object and the descendants it has now. A child attached later keeps its own layer,
    // so this has to run once the tree is complete.
    object.SetLayer(layer);
    for (GameObject* child : object.Children()) SetLayerDeep(*child, layer);
}

GameObject& Sphere(const char* name, GameObject& parent, Vec3 position, float diameter, Colour colour) {
    GameObject& sphere = GameObject::Create(name, &parent);
    sphere.GetTransform().SetLocalPosition(position);
    sphere.GetTransform().SetLocalScale({diameter, diameter, diameter});
    sphere.AddComponent<engine::MeshRenderer>(engine::MeshRenderer::Shape::Sphere, colour);
    return sphere;
}

// Returns the astronaut's component with homePanels still empty, because those panels are not
// built yet at this point; Build fills the list in once they are.
FloatingAvatar& BuildBackdrop(GameObject& root, VerifyAppDataUIManager& view) {
    auto& settings = GameObject::Create("RenderSettings", &root).AddComponent<engine::RenderSettings>();
    settings.sky = engine::RenderSettings::Sky{Palette::SkyOneZenith, Palette::SkyOneHorizon,
                                               Palette::SkyOneNadir, Palette::Ambient, 0.8f};
    settings.ambient = Palette::Ambient;
    GameObject& sun = GameObject::Create("Sun", &root);
    sun.GetTransform().SetLocalRotation(engine::Quat::Euler({35, -40, 0}));
    sun.AddComponent<engine::Light>(Palette::Sunlight, 0.8f);

    GameObject& planets = GameObject::Create("Planets", &root);
    // The cap is a slightly smaller sphere pushed up, right and towards the camera, so that it
    // breaks through the planet on that side. The radii are 8 and 7.7 and the centres lie about
    // 0.49 apart, so the cap reaches 8.19 from the planet's centre and stands out by 0.19.
    // Changing one sphere without the other can bury the cap or detach it.
    Sphere("Planet", planets, {-7.5f, -8.5f, 14}, 16, Palette::BaseTwoRock);
    Sphere("PlanetCap", planets, {-7.3f, -8.3f, 13.6f}, 15.4f, Palette::HomePlanetCap);
    Sphere("Moon", planets, {4.5f, 4.6f, 18}, 2.4f, Palette::EndRing);
    Sphere("FarMoon", planets, {-9, 5.5f, 24}, 1.2f, Palette::BaseOneCrystal);

    GameObject& eye = GameObject::Create("SpacemenCam", &root);
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    auto& sky = eye.AddComponent<engine::Camera>();
    sky.fieldOfView = 40;
    sky.backgroundColour = Palette::SkyOneNadir;
    // AvatarLayer is 8, so the bit is 256 and the inverted mask admits the other layers. The
    // astronaut's camera below has the exact complement, so an object is drawn by one of the two
    // and not by both.
    sky.cullingMask = ~(1 << HomeScene::AvatarLayer);
    sky.isMain = true;
    // The first camera draws the sky; this one, behind the others and over the whole screen,
    // fills the strips the centred picture of the spacemen camera leaves on wide screens.
    GameObject& backdrop = GameObject::Create("BackdropCam", &eye);
    auto& wholeSky = backdrop.AddComponent<engine::Camera>();
    wholeSky.fieldOfView = 40;
    wholeSky.depth = -1;
    // An empty mask draws no objects, so this camera contributes its background colour and nothing
    // else.
    wholeSky.cullingMask = 0;
    wholeSky.backgroundColour = Palette::SkyOneNadir;
    wholeSky.isMain = false;
    GameObject& near = GameObject::Create("TempSpacemenCam", &eye);
    // The position is relative to the sky camera at z -10, which puts this camera at x 1.4, z -6
    // in the scene. The astronaut, at x -0.55, z 0, is then 6 units in front of it and 1.95 left
    // of its axis, away from the program panel on the right. Moving the sky camera moves this one
    // too.
    near.GetTransform().SetLocalPosition({1.4f, 0, 4});
    auto& avatarCamera = near.AddComponent<engine::Camera>();
    avatarCamera.fieldOfView = 40;
    // A higher depth draws later, so the astronaut appears over the planets whatever their
    // distances are.
    avatarCamera.depth = 1;
    avatarCamera.cullingMask = 1 << HomeScene::AvatarLayer;
    avatarCamera.isMain = false;
    view.spacemenCam = Ref<engine::Camera>(&sky);
    view.tempSpacemenCam = Ref<engine::Camera>(&avatarCamera);

    GameObject& avatar = GameObject::Create("FlyingAvatar", &root);
    GameObject& astronaut = world::AstronautModel::MakeCharacter();
    astronaut.SetParent(&avatar);
    // Position and scale are set after the reparenting, so they are values in the space of
    // FlyingAvatar. This position is also the one the float takes as its rest.
    astronaut.GetTransform().SetLocalPosition({-0.55f, -0.85f, 0});
    astronaut.GetTransform().SetLocalScale({1.6f, 1.6f, 1.6f});
    auto& floating = astronaut.AddComponent<FloatingAvatar>();
    // Runs after the model is attached, so that its parts get the layer too. A part left on
    // another layer would be drawn by the sky camera, from a different place and at a different
    // size.
    SetLayerDeep(avatar, HomeScene::AvatarLayer);
    avatar.SetActive(false);
    view.flyingAvatarObject = Ref<GameObject>(&avatar);
    return floating;
}

// --- The main panel -------------------------------------------------------------------------------

void BuildUserCard(GameObject& panel, VerifyAppDataUIManager& view) {
    // The card takes the same corner as the login button: both begin at x -607 (-392 - 215 and
    // -467 - 140) and they overlap in height. They are alternatives, so code that shows one has to
    // hide the other.
    GameObject& card = PlacedRect("UserDetailsPanel", panel, {430, 120}, {-392, 272}).Owner();
    Sliced(card, Picture("Panel"), theme::CardPaper).raycastTarget = false;
    Image& gender = PictureBox("UserGenderImage", card, Picture("Avatar_Boy"), {92, 92}, {-150, 0});
    Image& role = PictureBox("UserRoleImage", card, Picture("Role_Student"), {40, 40}, {-118, -34});
    GameObject& frame = PlacedRect("NameFrame", card, {270, 46}, {58, 20}).Owner();
    // This image gives the mask its 270 x 46 shape and is not meant to be seen itself. It ignores
    // touches, like the card behind it.
    Image& frameImage = frame.AddComponent<Image>("", theme::Clear);
    frameImage.raycastTarget = false;
    auto& mask = frame.AddComponent<engine::Mask>();
    TextLabel& name = Label("UserDisplayNameText", frame, {270, 46}, {0, 0}, 30);
    // Overflow and the fitter belong together: the text stays on one line and its box grows to the
    // width of the name, past the frame if need be. The frame's mask cuts off the rest, and the
    // rolling controller is given the text, the fitter and the mask so that it can scroll a long
    // name through the frame.
    name.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    auto& fitter = name.Owner().AddComponent<engine::ContentSizeFitter>(
        engine::ContentSizeFitter::FitMode::PreferredSize, engine::ContentSizeFitter::FitMode::Unconstrained);
    auto& rolling = frame.AddComponent<ui::RollingTextController>();
    rolling.rollingText = Ref<engine::Text>(&name.GetText());
    rolling.rollingTextMaskImage = Ref<Image>(&frameImage);
    rolling.rollingTextContentSizeFitter = Ref<engine::ContentSizeFitter>(&fitter);
    rolling.rollingTextMask = Ref<engine::Mask>(&mask);
    TextLabel& id = Label("UserIdText", card, {270, 34}, {58, -26}, 22, theme::hue::Storm);

    view.userDetailsPanel = Ref<GameObject>(&card);
    view.userRoleImage = Ref<Image>(&role);
    view.userGenderImage = Ref<Image>(&gender);
    view.userDisplayNameText = Ref<TextLabel>(&name);
    view.userIdText = Ref<TextLabel>(&id);
    view.userDisplayNameRollingText = Ref<ui::RollingTextController>(&rolling);
    view.teacherTypeSprite = Picture("Role_Teacher");
    view.studentTypeSprite = Picture("Role_Student");
    view.maleSprite = Picture("Avatar_Boy");
    view.femaleSprite = Picture("Avatar_Girl");
}

void BuildLoginButton(GameObject& panel, VerifyAppData& home, VerifyAppDataUIManager& view) {
    GameObject& button = PlacedRect("LoginButton", panel, {280, 84}, {-467, 280}).Owner();
    Image& image = Sliced(button, Picture("Button_Yellow"));
    PictureBox("Icon", button, Picture("Icon_Login"), {52, 52}, {-96, 3});
    TextLabel& label =
        Label("Label", button, {180, 60}, {30, 3}, 30, theme::PageInk, TextAnchor::MiddleCentre);
    CardButton(button, image, &label, WeakCallback(home, &VerifyAppData::OnLoginBtnClick));
    // The outside sign-ins are offered by the login panel; their labels wait here unshown.
    GameObject& external = PlacedRect("ExternalLoginRow", panel, {420, 60}, {-392, 200}).Owner();
    view.googleLoginBtnText = Ref<TextLabel>(&Label("GoogleLoginText", external, {160, 50}, {-130, 0}, 22));
    view.orText = Ref<TextLabel>(&Label("OrText", external, {60, 50}, {0, 0}, 22));
    view.edmodoLoginBtnText = Ref<TextLabel>(&Label("EdmodoLoginText", external, {160, 50}, {130, 0}, 22));
    external.SetActive(false);
    view.loginPanelBtnObject = Ref<GameObject>(&button);
    view.loginBtnText = Ref<TextLabel>(&label);
}

// A round button with its picture, a label under it, and a click.
GameObject& RoundButton(const std::string& name, GameObject& panel, Vec2 position, const std::string& icon,
                        std::function<void()> onClick) {
    GameObject& button = PlacedRect(name, panel, {104, 104}, position).Owner();
    Image& image = button.AddComponent<Image>(Picture("Round_White"), theme::Untinted);
    image.preserveAspect = true;
    PictureBox("Icon", button, Picture(icon), {64, 64}, {0, 0});
    CardButton(button, image, nullptr, std::move(onClick));
    return button;
}

void BuildOptionalButtons(GameObject& panel, VerifyAppData& home, VerifyAppDataUIManager& view) {
    GameObject& report = RoundButton("InAppReportButton", panel, {-566, -286}, "Icon_Report",
                                     WeakCallback(home, &VerifyAppData::OnInAppReportBtnClick));
    view.inAppReportButton = Ref<GameObject>(&report);
    GameObject& classroom = RoundButton("IntranetCollabButton", panel, {-440, -286}, "Icon_Classroom",
                                        WeakCallback(home, &VerifyAppData::OnIntranetCollabBtnClick));
    // The badge is a child of the classroom button, so it can be seen just while both are active.
    // Each has its own reference in the view, and switching the button off does not clear the
    // badge's own state.
    GameObject& badge = PictureBox("Badge", classroom, Picture("Badge"), {30, 30}, {38, 38}).Owner();
    view.intranetCollabButton = Ref<GameObject>(&classroom);
    view.intranetCollabButtonBadge = Ref<GameObject>(&badge);
    report.SetActive(false);
    classroom.SetActive(false);
    badge.SetActive(false);

    // Unlike the two round buttons and the badge, this entry is not switched off here, so it shows
    // with the main panel unless other code hides it.
    GameObject& entry = PlacedRect("TinkerweekEntry", panel, {300, 84}, {-458, -170}).Owner();
    Image& image = Sliced(entry, Picture("ProgramCard_Tinkerweek"));
    PictureBox("Icon", entry, Picture("ProgramIcon_Tinkerweek"), {60, 60}, {-106, 3});
    TextLabel& text =
        Label("DescText", entry, {212, 64}, {36, 3}, 26, theme::LightInk, TextAnchor::MiddleCentre);
    text.GetText().bestFit = true;
    text.GetText().bestFitMinSize = 14;
    CardButton(entry, image, nullptr, WeakCallback(home, &VerifyAppData::TinkerweekProgramBtnClicked));
    view.tinkerweekEntry = Ref<GameObject>(&entry);
    view.tinkerweekEntryDescTxt = Ref<TextLabel>(&text);
}

// --- The program buttons ---------------------------------------------------------------------------

struct ProgramLook {
    ProgramType type;
    const char* name;
    // A pointer to the controller's member that receives the finished button. It lets one loop
    // fill differently named fields from the table.
    Ref<ProgramButtonController> VerifyAppData::*field;
};

// The order here is the order on screen, from top to bottom. The name is used three times: in the
// object's name and in the picture names ProgramCard_ and ProgramIcon_, so a new row needs both
// pictures as well as a field in VerifyAppData.
constexpr ProgramLook kPrograms[] = {
    {ProgramType::FullVersion, "FullVersion", &VerifyAppData::programBtn_Full},
    {ProgramType::Explorer, "Explorer", &VerifyAppData::programBtn_EP},
    {ProgramType::HourOfCode, "HourOfCode", &VerifyAppData::programBtn_HOC},
    {ProgramType::LearningKit, "LearningKit", &VerifyAppData::programBtn_LK},
    {ProgramType::Pebblerun, "Pebblerun", &VerifyAppData::programBtn_PBRN},
};

ProgramButtonController& ProgramButton(GameObject& list, const ProgramLook& look, float y) {
    GameObject& card =
        PlacedRect(std::string("ProgramButton_") + look.name, list, {520, 100}, {0, y}).Owner();
    Image& image = Sliced(card, Picture(std::string("ProgramCard_") + look.name));
    GameObject& icon =
        PictureBox("Icon", card, Picture(std::string("ProgramIcon_") + look.name), {76, 76}, {-200, 3})
            .Owner();
    TextLabel& title = Label("Title", card, {390, 40}, {52, 22}, 30, theme::LightInk);
    TextLabel& subtitle =
        Label("Subtitle", card, {390, 46}, {52, -20}, 19, theme::WithAlpha(theme::LightInk, 0.92f));
    subtitle.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Long descriptions shrink onto two lines rather than lose their end.
    for (TextLabel* label : {&title, &subtitle}) {
        label->GetText().bestFit = true;
        label->GetText().bestFitMinSize = 14;
    }
    auto& controller = card.AddComponent<ProgramButtonController>();
    controller.programType = look.type;
    controller.titleText = Ref<TextLabel>(&title);
    controller.subTitleText = Ref<TextLabel>(&subtitle);
    controller.iconObject = Ref<GameObject>(&icon);
    // The click goes to the card's own controller, which knows its programType, and not straight
    // to VerifyAppData as the other buttons of this screen do.
    CardButton(card, image, nullptr, WeakCallback(controller, &ProgramButtonController::OnBtnClick));
    return controller;
}

void BuildProgramPanel(GameObject& canvas, VerifyAppData& home, VerifyAppDataUIManager& view) {
    // Centred at x 322 and 580 wide, the panel runs from 32 to 612, so its left edge stays just
    // right of the middle of the screen. FloatingAvatar tests that middle point for covers.
    GameObject& panel = PlacedRect("ProgramPanel", canvas, {580, 680}, {322, -4}).Owner();
    Sliced(panel, Picture("Panel"), theme::CardPaper).raycastTarget = false;
    view.selectProgramTitleText = Ref<TextLabel>(&Label("SelectProgramTitleText", panel, {520, 60}, {0, 296},
                                                        36, theme::PageInk, TextAnchor::MiddleCentre));
    GameObject& list = PlacedRect("ProgramList", panel, {520, 580}, {0, -30}).Owner();
    // Five cards 116 apart sit at 232, 116, 0, -116 and -232. With a half height of 50 they reach
    // 282 either way, inside the list's 290. A sixth would sit at -348, below the list and the
    // panel, so adding a program means a smaller step or smaller cards.
    float y = 232;
    for (const ProgramLook& look : kPrograms) {
        home.*look.field = Ref<ProgramButtonController>(&ProgramButton(list, look, y));
        y -= 116;
    }
    panel.SetActive(false);
    view.programBtnCanvasObj = Ref<GameObject>(&panel);
}

// --- The error screen -----------------------------------------------------------------------------

void BuildPreparationFailure(VerifyAppData& home, VerifyAppDataUIManager& view) {
    // The error screen has a canvas of its own because its sorting order must differ from that of
    // the home canvas. It needs its own FitToScreen for the same reason.
    engine::Canvas& canvas = engine::Canvas::Create(HomeScene::FailureCanvasName, kFailureSortingOrder);
    canvas.Owner().AddComponent<ui::FitToScreen>(Vec2{HomeScene::DesignWidth, HomeScene::DesignHeight});
    RectTransform& cover = RectTransform::Create("PreparationFailurePanel", canvas.Owner());
    cover.Stretch();
    GameObject& root = cover.Owner();
    // The cover keeps its raycast target while the board gives its own up, so a touch that misses
    // the buttons ends here and does not reach the screen below. It is also not one of homePanels,
    // so the astronaut holds still behind it.
    root.AddComponent<Image>("", theme::hue::Abyss);
    GameObject& board = PlacedRect("Board", root, {900, 560}, {0, 0}).Owner();
    Sliced(board, Picture("Panel"), theme::hue::White).raycastTarget = false;
    PictureBox("Icon", board, Picture("Icon_Oops"), {110, 110}, {0, 200});
    TextLabel& title =
        Label("TitleText", board, {820, 60}, {0, 112}, 38, theme::PageInk, TextAnchor::MiddleCentre);
    TextLabel& message =
        Label("MessageText", board, {800, 130}, {0, 12}, 24, theme::PageInk, TextAnchor::MiddleCentre);
    message.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    TextLabel& details =
        Label("DetailsText", board, {820, 80}, {0, -108}, 16, theme::hue::Storm, TextAnchor::MiddleCentre);
    details.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Makes one button of the bottom row and returns its label, since the view has to set the
    // words. The buttons are 260 wide and centred at -290, 0 and 290, which leaves gaps of 30;
    // hiding the middle one does not move the others.
    const auto button = [&board](const char* name, Vec2 position, const char* picture,
                                 std::function<void()> onClick) {
        GameObject& object = PlacedRect(name, board, {260, 80}, position).Owner();
        Image& image = Sliced(object, Picture(picture));
        TextLabel& label =
            Label("Label", object, {240, 60}, {0, 3}, 28, theme::PageInk, TextAnchor::MiddleCentre);
        CardButton(object, image, &label, std::move(onClick));
        return &label;
    };
    view.preparationRetryBtnText =
        Ref<TextLabel>(button("RetryButton", {290, -205}, "Button_Yellow",
                              WeakCallback(home, &VerifyAppData::OnPreparationRetryBtnClick)));
    view.preparationQuitBtnText = Ref<TextLabel>(button("QuitButton", {-290, -205}, "Button_White",
                                                        WeakCallback(home, &VerifyAppData::OnQuitBtnClick)));
    TextLabel* startFresh = button("StartFreshButton", {0, -205}, "Button_White",
                                   WeakCallback(home, &VerifyAppData::OnPreparationStartFreshBtnClick));
    view.preparationStartFreshBtnText = Ref<TextLabel>(startFresh);
    // The view also needs the button itself, to show or hide it. It is reached as the label's
    // parent, which holds as long as the label is a direct child of the button; with a wrapper in
    // between, the view would switch the wrapper and leave the button's picture standing.
    view.preparationStartFreshBtn = Ref<GameObject>(startFresh->Owner().Parent());
    view.preparationFailurePanel = Ref<GameObject>(&root);
    view.preparationFailureTitleText = Ref<TextLabel>(&title);
    view.preparationFailureMessageText = Ref<TextLabel>(&message);
    view.preparationFailureDetailsText = Ref<TextLabel>(&details);
    // The panel is hidden, not the canvas, so showing the reference kept in the view is enough to
    // bring the error screen up.
    root.SetActive(false);
}

}  // namespace

void HomeScene::Register(engine::SceneManager& scenes) {
    // Build works on the current engine, so the engine passed in is not used, and the controller
    // it returns is dropped: the scene's objects hold it.
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::VerifyAppData),
                    [](engine::Engine&) { Build(); });
}

VerifyAppData& HomeScene::Build() {
    GameObject& root = GameObject::Create("VerifyAppData");
    // Controller and view come first because the helpers store references in them and bind clicks
    // to the controller.
    auto& home = root.AddComponent<VerifyAppData>();
    auto& view = root.AddComponent<VerifyAppDataUIManager>();
    home.uiManager = Ref<VerifyAppDataUIManager>(&view);
    FloatingAvatar& floating = BuildBackdrop(root, view);

    engine::Canvas& canvas = engine::Canvas::Create(CanvasName);
    canvas.Owner().AddComponent<ui::FitToScreen>(Vec2{DesignWidth, DesignHeight});
    GameObject& panel = PlacedRect("MainPanel", canvas.Owner(), {DesignWidth, DesignHeight}, {0, 0}).Owner();
    BuildUserCard(panel, view);
    BuildLoginButton(panel, home, view);
    BuildOptionalButtons(panel, home, view);
    panel.SetActive(false);
    view.mainPanel = Ref<GameObject>(&panel);
    BuildProgramPanel(canvas.Owner(), home, view);
    // Must follow the building of both panels. Copied earlier, the references would be empty, and
    // a home widget under the middle of the screen would count as a cover and freeze the
    // astronaut.
    floating.homePanels = {view.mainPanel, view.programBtnCanvasObj};
    if (const auto& addList = HomeSceneLinks::Hooks().addClassroomList) {
        // The hook may return null; the controller's reference then stays unset, just as when
        // there is no hook.
        if (ClassroomListPanel* list = addList(canvas.Owner()))
            home.selectCollaborativeClassroomPanelController = Ref<ClassroomListPanel>(list);
    }
    // Called while the scene is being built, after the home canvas and its panels exist. Without
    // the hook the scene still completes, and the login actions use the fallbacks in
    // HomeSceneLinks.
    if (const auto& buildLoginPanel = HomeSceneLinks::Hooks().buildLoginPanel) buildLoginPanel();
    // Between the account's card and the programs, clear of both.
    SettingsPanelScreens::BuildLCSettingsPanel({-110, 290});
    BuildPreparationFailure(home, view);
    home.tncPanelManager = Ref<TNCPanelManager>(&GateScreens::BuildTNCPanel());
    // A loading screen that already exists is kept, so building the scene again does not add a
    // second one.
    if (!ui::GeneralLoadingScreen::instance())
        Tamblewood::Core::ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath);
    return home;
}

}  // namespace tw::screens

/*
 * Builds the general popups and loading views in code and registers their builders as screen
 * templates, together with callbacks that fetch localized text from LanguageManager. Install hands
 * over functions rather than finished objects, and a popup's builder does the same for its panel
 * and buttons. Each view's builder creates the child objects first, then stores references to them
 * in the controller or screen component on the root. Uninstall withdraws what Install registered.
 */
#include "ui/UiShell.h"

#include "core/GameDataConstant.h"
#include "core/LocalizedTextSource.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/AlertPopupViewControllerBase.h"
#include "ui/GeneralLoadingCanvas.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/StandardPanelBase.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::ui {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using Tamblewood::Core::LocalizedTextSource;
using Tamblewood::Core::ScreenTemplates;

// Popups draw over the screens, the loading screen over the popups.
constexpr int kPopupSortingOrder = 500;
// Sits between the other two: above a popup at 500, below the full loading screen at 1000.
constexpr int kLoadingOverlaySortingOrder = 900;
constexpr int kLoadingScreenSortingOrder = 1000;

}  // namespace

// Makes a button with no click handler; whoever uses it has to attach one. The 200 by 60 label
// inside the 220 by 70 face leaves 10 units at each side and 5 above and below.
GameObject* UiShell::BuildGeneralButton(const std::string& name, Colour colour, Colour labelColour) {
    RectTransform& rect = RectTransform::Create(name);
    rect.SetSizeDelta({220, 70});
    rect.Owner().AddComponent<engine::Image>("", colour);
    rect.Owner().AddComponent<engine::Button>();
    TextLabel& label = Label("Label", rect.Owner(), {200, 60}, {0, 0}, 26);
    label.GetText().colour = labelColour;
    return &rect.Owner();
}

// Makes the frame of a popup, with a title and an empty container for the content. Measured from
// the centre, the title spans 135 to 195 and the container -190 to 110, so both stay within the
// panel's 210 either way and 25 units part them.
GameObject* UiShell::BuildGeneralPanel(Colour panelColour) {
    RectTransform& rect = RectTransform::Create("LCGeneralPanel");
    rect.SetSizeDelta({680, 420});
    rect.Owner().AddComponent<engine::Image>("", panelColour);
    auto& panel = rect.Owner().AddComponent<Tamblewood::UI::StandardUI::LCGeneralPanel>();
    panel.titleText = engine::Ref(&Label("TitleText", rect.Owner(), {620, 60}, {0, 165}, 32));
    panel.contentContainerTransform =
        engine::Ref(&PlacedRect("ContentContainer", rect.Owner(), {640, 300}, {0, -40}).Owner());
    return &rect.Owner();
}

// Assembles the popup without its panel: the controller gets a builder for that, a full-size base
// to hold it, and the content as a separate object. The content starts directly under the root,
// beside the base.
GameObject* UiShell::BuildGeneralPopup(const std::string& rootName, Colour panelColour) {
    engine::Canvas& canvas = engine::Canvas::Create(rootName, kPopupSortingOrder);
    GameObject& root = canvas.Owner();
    TouchBlocker("Dim", root, theme::DimPopup);  // also keeps touches from the screen below
    RectTransform& panelBase = RectTransform::Create("PanelBase", root);
    panelBase.Stretch();
    // The same 640 by 300 as the ContentContainer in BuildGeneralPanel, so the content fits it
    // exactly; change the two together.
    RectTransform& content = PlacedRect("WholeContent", root, {640, 300}, {0, 0});
    TextLabel& contentText = Label("ContentText", content.Owner(), {600, 170}, {0, 55}, 26);
    // A message wider than 600 units breaks into further lines instead of running out of the
    // panel.
    contentText.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    RectTransform& buttons = PlacedRect("ButtonsContainer", content.Owner(), {600, 80}, {0, -95});
    auto& row = buttons.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = engine::TextAnchor::MiddleCentre;
    // With size control and expansion off, the row only places the buttons and they keep their own
    // 220 by 70. Two of them with the gap take 220 + 24 + 220 = 464 of the row's 600 units.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;

    using Tamblewood::UI::AlertPopup::LCGeneralAlertPopupViewController;
    // The fields below are filled after the component has been added, so its constructor cannot
    // use them.
    auto& controller = root.AddComponent<LCGeneralAlertPopupViewController>();
    controller.panelBaseTransform = engine::Ref(&panelBase.Owner());
    // Captures the colour by value because the builder can run after this function has returned,
    // when a reference to the parameter would dangle.
    controller.standardPanelTemplate = [panelColour] { return BuildGeneralPanel(panelColour); };
    controller.wholeContentObject = engine::Ref(&content.Owner());
    controller.contentText = engine::Ref(&contentText);
    controller.buttonsContainerTransform = engine::Ref(&buttons.Owner());
    // Each call makes a new button, so one popup can hold several of the same colour. The yellow
    // and white faces take dark ink, the blue and red ones light ink.
    controller.generalYellowButtonTemplate = [] {
        return BuildGeneralButton("GeneralYellowButton", theme::hue::Yellow, theme::Ink);
    };
    controller.generalWhiteButtonTemplate = [] {
        return BuildGeneralButton("GeneralWhiteButton", theme::hue::White, theme::Ink);
    };
    controller.generalBlueButtonTemplate = [] {
        return BuildGeneralButton("GeneralBlueButton", theme::hue::Sky, theme::LightInk);
    };
    controller.generalRedButtonTemplate = [] {
        return BuildGeneralButton("GeneralRedButton", theme::hue::Tomato, theme::LightInk);
    };
    content.Owner().SetActive(false);  // shown once it sits in the panel
    root.SetActive(false);             // shown by the caller
    return &root;
}

GameObject* UiShell::BuildLoadingCanvas() {
    engine::Canvas& canvas = engine::Canvas::Create("LCGeneralLoadingCanvas", kLoadingOverlaySortingOrder);
    GameObject& root = canvas.Owner();
    TouchBlocker("Dim", root, theme::DimPopup);
    PlacedRect("Spinner", root, {96, 96}, {0, 0}).Owner().AddComponent<engine::Image>("", theme::hue::White);
    root.AddComponent<GeneralLoadingCanvas>();
    // Disables only the canvas and leaves the object active, unlike the popup, whose whole root is
    // switched off.
    canvas.SetEnabled(false);
    return &root;
}

GameObject* UiShell::BuildGeneralLoadingScreen() {
    RectTransform& rootRect = RectTransform::Create("GeneralLoadingScreen");
    GameObject& root = rootRect.Owner();
    engine::Canvas& canvas = engine::Canvas::Create("LoadingCanvas", kLoadingScreenSortingOrder);
    // The canvas hangs below the root instead of being the root, so hiding the canvas object
    // leaves the GeneralLoadingScreen component on an active object.
    canvas.Owner().SetParent(&root);
    TouchBlocker("Background", canvas.Owner(), theme::hue::White);
    GameObject& logo = PlacedRect("TamblewoodLogo", canvas.Owner(), {300, 120}, {0, 120}).Owner();
    logo.AddComponent<engine::Image>("", theme::hue::Sky);
    TextLabel& loading = Label("LoadingText", canvas.Owner(), {300, 50}, {0, -10}, 30);
    // A child of the loading text, so its offset counts from that label and it moves along with
    // it.
    RectTransform& dot = PlacedRect("LoadingDot", loading.Owner(), {20, 20}, {110, -10});
    dot.Owner().AddComponent<engine::Image>("", theme::hue::Yellow);
    dot.Owner().SetActive(false);
    TextLabel& edition = Label("TextBookEditionText", canvas.Owner(), {400, 40}, {0, -80}, 24);
    TextLabel& version = Label("VersionNumText", canvas.Owner(), {300, 30}, {0, -300}, 18);

    auto& screen = root.AddComponent<GeneralLoadingScreen>();
    screen.canvas = engine::Ref(&canvas.Owner());
    screen.tamblewoodLogo = engine::Ref(&logo);
    screen.loadingText = engine::Ref(&loading);
    screen.loadingDot = engine::Ref(&dot);
    screen.textBookEditionText = engine::Ref(&edition);
    screen.versionNumText = engine::Ref(&version);
    return &root;
}

void UiShell::Install() {
    // The two popup templates share one builder and differ only in root name and panel colour.
    ScreenTemplates::Register(std::string(core::GameDataConstant::DefaultAlertPopupResourcesFileName),
                              [] { return BuildGeneralPopup("LCGeneralPopupCanvas", theme::hue::White); });
    ScreenTemplates::Register(PopupType2Path,
                              [] { return BuildGeneralPopup("LCGeneralPopupCanvas_Type2", theme::Board); });
    ScreenTemplates::Register(std::string(core::GameDataConstant::DefaultLoadingCanvasResourcesFileName),
                              BuildLoadingCanvas);
    ScreenTemplates::Register(LoadingScreenPath, BuildGeneralLoadingScreen);
    LocalizedTextSource::Install({
        .word =
            [](std::string_view key, const std::vector<std::string>& params) {
                // The manager is looked up on every call, not captured, so Install may run before
                // one exists and a replaced one is picked up; without one the text is empty.
                LanguageManager* languages = LanguageManager::Instance();
                return languages ? languages->GetWord(key, params) : std::string();
            },
        .langCodeForTNCPP =
            [](core::LangType lang, bool hasFallback) {
                // A static call, so it needs no manager and has no empty fallback.
                return LanguageManager::GetLangCodeForTNCPP(lang, hasFallback);
            },
        .localizedDate =
            [](const Tamblewood::Core::DateTime& dateTime) {
                LanguageManager* languages = LanguageManager::Instance();
                return languages ? languages->GetLocalizedDateString(dateTime) : std::string();
            },
        .dateTimeInUnit =
            [](LocalizedTextSource::Unit unit, int value, bool isSingularUnitOnly, std::string_view colour) {
                LanguageManager* languages = LanguageManager::Instance();
                // The cast carries the number over unchanged, so both enums must give each unit
                // the same value; a unit inserted in only one of them would shift the meaning of
                // those after it.
                return languages ? languages->GetLocalizedDateTimeInUnit(
                                       static_cast<LanguageManager::DateTimeDisplayUnit>(unit), value,
                                       isSingularUnitOnly, colour)
                                 : std::string();
            },
    });
}

// Uses the same keys as Install; a template registered there needs its counterpart here, or its
// builder stays registered.
void UiShell::Uninstall() {
    ScreenTemplates::Unregister(core::GameDataConstant::DefaultAlertPopupResourcesFileName);
    ScreenTemplates::Unregister(PopupType2Path);
    ScreenTemplates::Unregister(core::GameDataConstant::DefaultLoadingCanvasResourcesFileName);
    ScreenTemplates::Unregister(LoadingScreenPath);
    LocalizedTextSource::Uninstall();
}

}  // namespace tw::ui

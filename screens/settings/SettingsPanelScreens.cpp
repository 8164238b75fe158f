/*
 * Assembles the two settings panels from small local helpers that place a label, button, switch
 * face or close cross and mirror it where needed. A builder makes the canvas and root, adds the
 * components that hold the logic, then creates the pages, storing a Ref to the controls the logic
 * must reach and binding clicks through WeakCallback. Both panels draw their language rows from
 * one table, kLanguages. Pages that must not show at first are switched off after they are filled.
 * The current panel's root stays active with its boards hidden, while the older panel's root is
 * itself inactive until opened.
 */
#include "screens/settings/SettingsPanelScreens.h"

#include <functional>
#include <string>
#include <utility>

#include "net/WebViewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/settings/LCSettingsPanelView.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/SettingsPanelLanguageManager.h"
#include "screens/settings/SettingsPanelModel.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageButtonBase.h"
#include "ui/LanguageManager.h"
#include "ui/RightToLeftMirror.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using namespace tw::engine;
using ui::ButtonParts;
using ui::PlacedRect;
using ui::TextLabel;
namespace theme = ui::theme;

namespace {

constexpr int kPanelSortingOrder = 300;  // over the menu, under the popups
constexpr const char* kSettingsIcon = "Images/InGame/Icon_Settings";
constexpr const char* kCloseIcon = "Images/InGame/Icon_Close";
constexpr const char* kSwitchOn = "Images/InGame/Switch_On";
constexpr const char* kSwitchOff = "Images/InGame/Switch_Off";
constexpr const char* kChosenMark = "Images/InGame/Icon_Tick";
constexpr Vec2 kSwitchSize{120, 66};  // the switch pictures' shape

// The round cross that closes a page, in the page's top right corner.
void CloseButton(const std::string& name, GameObject& page, Vec2 pageSize, std::function<void()> onClick) {
    // Positions count from the page's centre, so half the size less 50 puts the cross near the
    // corner. A 900 x 560 page gives {400, 230}; the 72-wide button then ends at x 436, 14 short
    // of the edge at 450. Pass the page's real size, or the cross lands elsewhere.
    ui::RoundIconButton(name, page, {72, 72}, {pageSize.x / 2 - 50, pageSize.y / 2 - 50}, kCloseIcon,
                        std::move(onClick));
}

// The pages' rows read from the right in Arabic: what stands off the middle trades sides.
GameObject& MirroredRow(GameObject& object, Vec2 position) {
    // An object centred at x 0 has no side to trade and gets no mirror. A title at -220 and its
    // switch at 20 each get their own, so both move when the layout turns.
    if (position.x != 0) ui::RightToLeftMirror::Attach(object);
    return object;
}

// The pages' texts, boards and buttons: the kit's, in the pages' smaller type.
TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                 int fontSize = theme::font::Body) {
    TextLabel& label = ui::Label(name, parent, size, position, fontSize);
    MirroredRow(label.Owner(), position);
    return label;
}

GameObject& Panel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position = {0, 0}) {
    return ui::ColourPanel(name, parent, size, position, theme::Board);
}

// The caller supplies the wording, either at once through Word or by storing the label where it is
// relabelled later. The parts refer to objects living in the scene, so the address of a label
// stays good after the returned ButtonParts is gone.
ButtonParts PageButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       std::function<void()> onClick) {
    ButtonParts parts = ui::TintedButton(name, parent, size, position, theme::ButtonFace, std::move(onClick),
                                         theme::font::Small);
    MirroredRow(parts.object, position);
    return parts;
}

// One face of an on/off switch: the picture shows the state, and a click flips it. The "on" and
// "off" faces share one place, so the switch seems to slide under the finger.
GameObject& SwitchFace(const std::string& name, GameObject& parent, Vec2 position, bool on,
                       std::function<void()> onClick) {
    // Picture and handler are fixed here for good. The state changes by showing the other face of
    // the pair, which is why callers must give the "on" face the handler that turns the setting
    // off, and the reverse.
    ButtonParts parts =
        ui::TintedButton(name, parent, kSwitchSize, position, theme::Untinted, std::move(onClick));
    // Dereferenced unchecked: TintedButton must put an Image on the object it returns.
    Image& face = *parts.object.GetComponent<Image>();
    face.sprite = on ? kSwitchOn : kSwitchOff;
    face.preserveAspect = true;
    return MirroredRow(parts.object, position);
}

// Texts of buttons outside the relabelling tables, in the language of the moment.
std::string Word(const char* key) {
    // Without a language manager the text is empty rather than an error, so a panel can still be
    // built in a scene that lacks one. The word is looked up at the moment of the call.
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language ? language->GetWord(key) : std::string();
}

// What the older language button needs of the tinted button under it.
class CustomBtnClickable final : public Component, public ui::LanguageButton::Clickable {
public:
    // Looks for the button on its own object, so this component must be added to the same object
    // as the button. If none is there, the call does nothing.
    void SetInteractable(bool interactable) override {
        if (auto* button = Owner().GetComponent<ui::CustomBtnBase>()) button->SetIsInteractable(interactable);
    }
};

struct LanguageEntry {
    core::LangType lang;
    // The builders use this as the label text, written in the language itself and so the same
    // whatever language is set. The object name comes from `lang`, through LanguageObjectName.
    const char* name;  // object name suffix and the language's own name
};

// The order here is the order of the rows, top to bottom, in both panels. An added entry lengthens
// both lists by one row, so check that each still fits its page.
constexpr LanguageEntry kLanguages[] = {
    {core::LangType::English, "English"},
    {core::LangType::TraditionalChinese, "繁體中文"},
    {core::LangType::SimplifiedChinese, "简体中文"},
    {core::LangType::Spanish, "Español"},
    {core::LangType::Thai, "ภาษาไทย"},
    {core::LangType::Korean, "한국어"},
    {core::LangType::Arab, "العربية"},
};

// Shared by both panels, so a language's row has the same name in either; changing the prefix
// breaks lookups by name.
std::string LanguageObjectName(core::LangType lang) {
    return "Lang_" + ui::LanguageManager::LangTypeName(lang);
}

// Fills the page with a title and a row per language. Each row is put together by hand instead of
// through PageButton, because it also carries a tick and a language component that must know its
// label and its tick.
void BuildLCLanguagePage(LCSettingsPanelView& view, GameObject& page) {
    view.languagePanelTitleText =
        Ref<TextLabel>(&Label("LanguagePanelTitleText", page, {600, 50}, {0, 220}, 30));
    int row = 0;
    for (const LanguageEntry& entry : kLanguages) {
        // Rows are 44 high and step down by 52, leaving a gap of 8: the first stands at 160, the
        // second at 108, and the seventh at 160 - 52 * 6 = -152. The postfix increment moves on to
        // the next row within this expression.
        RectTransform& rect =
            PlacedRect(LanguageObjectName(entry.lang), page, {300, 44}, {0, 160.0f - 52 * row++});
        rect.Owner().AddComponent<Image>("", theme::ButtonFace);
        auto& button = rect.Owner().AddComponent<ui::ColorTintImageTextBtn>();
        TextLabel& label = Label("Label", rect.Owner(), {280, 44}, {0, 0}, 20);
        label.SetText(entry.name);
        button.btnText = Ref<Text>(&label.GetText());
        GameObject& mark = ui::PictureBox("Indicator", rect.Owner(), kChosenMark, {34, 34}, {124, 0}).Owner();
        auto& language = rect.Owner().AddComponent<ui::LCLanguageButton>();
        language.langType = entry.lang;
        language.indicator = Ref<GameObject>(&mark);
        language.isArab = entry.lang == core::LangType::Arab;
        language.label = &label;
        // The click goes to the language component, not to the model, so this builder needs only
        // the view. The listener is added once langType, indicator and label are set.
        button.onClick.AddListener(WeakCallback(language, &ui::LanguageButtonBase::OnButtonClick));
        view.languageButtonList.push_back(Ref<ui::LanguageButtonBase>(&language));
    }
}

// Fills the main page from top to bottom, handing the view the labels and objects it has to fill,
// show or hide. Clicks are bound to the model, so the view itself receives none from here. The
// account block and the e-mail notice have parent objects of their own, so each can be hidden as a
// whole.
void BuildLCMainPage(SettingsPanelModel& model, LCSettingsPanelView& view, GameObject& page) {
    using M = SettingsPanelModel;
    view.mainPanelTitleText = Ref<TextLabel>(&Label("MainPanelTitleText", page, {600, 50}, {0, 250}, 30));
    GameObject& user = PlacedRect("UserDetails", page, {700, 110}, {0, 170}).Owner();
    view.userDetailsObject = Ref<GameObject>(&user);
    view.usernameTitleText = Ref<TextLabel>(&Label("UsernameTitleText", user, {200, 34}, {-220, 36}));
    view.usernameText = Ref<TextLabel>(&Label("UsernameText", user, {420, 34}, {110, 36}));
    view.userIdTitleText = Ref<TextLabel>(&Label("UserIdTitleText", user, {200, 34}, {-220, 0}));
    view.userIdText = Ref<TextLabel>(&Label("UserIdText", user, {420, 34}, {110, 0}));
    view.userEmailTitleText = Ref<TextLabel>(&Label("UserEmailTitleText", user, {200, 34}, {-220, -36}));
    view.userEmailText = Ref<TextLabel>(&Label("UserEmailText", user, {420, 34}, {110, -36}));

    GameObject& notVerified = PlacedRect("EmailNotVerified", page, {700, 40}, {0, 95}).Owner();
    view.emailNotVerifiedObject = Ref<GameObject>(&notVerified);
    view.emailNotVerifiedText =
        Ref<TextLabel>(&Label("EmailNotVerifiedText", notVerified, {400, 40}, {-140, 0}, 18));
    PageButton("ResendEmailButton", notVerified, {220, 40}, {220, 0},
               WeakCallback(model, &M::OnResendEmailBtnClick))
        .label.SetText(Word("RESEND_EMAIL"));

    // The "on" button shows that the switch is on, and a click on it switches it off.
    view.bgmTitleText = Ref<TextLabel>(&Label("BGMTitleText", page, {200, 44}, {-220, 40}));
    view.bgmOnButton = Ref<GameObject>(
        &SwitchFace("BGMOnButton", page, {20, 40}, true, WeakCallback(model, &M::OnTurnBGMOffBtnClick)));
    view.bgmOffButton = Ref<GameObject>(
        &SwitchFace("BGMOffButton", page, {20, 40}, false, WeakCallback(model, &M::OnTurnBGMOnBtnClick)));
    view.sfxTitleText = Ref<TextLabel>(&Label("SFXTitleText", page, {200, 44}, {-220, -15}));
    view.sfxOnButton = Ref<GameObject>(
        &SwitchFace("SFXOnButton", page, {20, -15}, true, WeakCallback(model, &M::OnTurnSFXOffBtnClick)));
    view.sfxOffButton = Ref<GameObject>(
        &SwitchFace("SFXOffButton", page, {20, -15}, false, WeakCallback(model, &M::OnTurnSFXOnBtnClick)));
    view.languageTitleText = Ref<TextLabel>(&Label("LanguageTitleText", page, {200, 44}, {-220, -70}));
    ButtonParts languageButton = PageButton("LanguageButton", page, {300, 44}, {120, -70},
                                            WeakCallback(model, &M::OnLanguageBtnClick));
    view.languageBtnText = Ref<TextLabel>(&languageButton.label);

    // The three buttons hang from one parent and move or hide with it. At 220 wide and centred on
    // -240, 0 and 240 they run from -350 to 350, exactly the parent's 700, with gaps of 20.
    GameObject& aboutUs = PlacedRect("AboutUsParent", page, {700, 44}, {0, -125}).Owner();
    view.aboutUsParentObj = Ref<GameObject>(&aboutUs);
    view.aboutUsBtnText = Ref<TextLabel>(&PageButton("AboutUsButton", aboutUs, {220, 44}, {-240, 0},
                                                     WeakCallback(model, &M::OnAboutUsBtnClick))
                                              .label);
    view.getSupportBtnText = Ref<TextLabel>(&PageButton("GetSupportButton", aboutUs, {220, 44}, {0, 0},
                                                        WeakCallback(model, &M::OnGetSupportBtnClick))
                                                 .label);
    view.tncBtnText = Ref<TextLabel>(
        &PageButton("TNCButton", aboutUs, {220, 44}, {240, 0}, WeakCallback(model, &M::OnTNCBtnClick)).label);
    ButtonParts logout =
        PageButton("LogoutButton", page, {220, 44}, {-120, -185}, WeakCallback(model, &M::OnLogoutBtnClick));
    logout.label.SetText(Word("LOGOUT"));
    view.logoutButtonObject = Ref<GameObject>(&logout.object);
    CloseButton("CloseButton", page, {900, 560}, WeakCallback(model, &M::OnCloseSettingsBtnClick));
    view.serverText = Ref<TextLabel>(&Label("ServerText", page, {600, 30}, {0, -240}, 16));
    // Gathers what stands below the account details: the rows at y 40, -15, -70 and -125, and
    // logout at -185. The about-us parent stands for its three buttons, so they must not be listed
    // as well. Both faces of a switch are listed, since the hidden one has to keep its place with
    // the other. A new row in this part of the page belongs here too.
    for (GameObject* row :
         {&view.bgmTitleText->Owner(), view.bgmOnButton.Get(), view.bgmOffButton.Get(),
          &view.sfxTitleText->Owner(), view.sfxOnButton.Get(), view.sfxOffButton.Get(),
          &view.languageTitleText->Owner(), &languageButton.object, &aboutUs, &logout.object}) {
        view.rowsUnderAccount.push_back(Ref<RectTransform>(row->GetComponent<RectTransform>()));
    }
}

}  // namespace

// Builds the current panel and returns its model. View and model sit together on a root that stays
// active, so the gear button works while the boards are hidden. resendEmailTimer is not set here;
// the model then simply skips its timer steps.
SettingsPanelModel& SettingsPanelScreens::BuildLCSettingsPanel(Vec2 buttonPosition) {
    using M = SettingsPanelModel;
    GameObject& canvas = ui::FittedCanvas("LCSettingsPanelCanvas", kPanelSortingOrder, {1280, 720}).Owner();
    GameObject& root = PlacedRect("LCSettingsPanel", canvas, {1280, 720}, {0, 0}).Owner();
    auto& view = root.AddComponent<LCSettingsPanelView>();
    auto& model = root.AddComponent<SettingsPanelModel>();
    // Must be set before the model starts: its Start fills the view through this Ref and only logs
    // a warning if it is empty.
    model.view = Ref<SettingsPanelViewBase>(&view);
    // The default position {590, 305} puts the right edge of the 84-wide button at 632 and its top
    // at 347, inside the screen's half size of 640 x 360. A caller's own position should leave 42
    // on each side.
    ui::RoundIconButton("SettingsButton", root, {84, 84}, buttonPosition, kSettingsIcon,
                        WeakCallback(model, &M::OnSettingsBtnClick));

    // The one board behind the main, language and logout pages, which are bare rectangles of the
    // same size laid over each other. Hiding it hides whichever page is current.
    GameObject& base = Panel("SettingsBasePanel", root, {900, 560});
    view.settingsBasePanel = Ref<GameObject>(&base);
    GameObject& main = PlacedRect("SettingsMainPanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsMainPanel = Ref<GameObject>(&main);
    BuildLCMainPage(model, view, main);

    GameObject& languages = PlacedRect("SettingsLanguagePanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsLanguagePanel = Ref<GameObject>(&languages);
    BuildLCLanguagePage(view, languages);
    CloseButton("CloseLanguagePanelButton", languages, {900, 560},
                WeakCallback(model, &M::OnCloseLanguagePanelBtnClick));

    GameObject& logout = PlacedRect("SettingsLogoutPanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsLogoutPanel = Ref<GameObject>(&logout);
    view.logoutPanelTitleText =
        Ref<TextLabel>(&Label("LogoutPanelTitleText", logout, {600, 50}, {0, 200}, 30));
    view.logoutPanelContentText =
        Ref<TextLabel>(&Label("LogoutPanelContentText", logout, {700, 120}, {0, 60}));
    view.logoutPanelComfirmBtnText =
        Ref<TextLabel>(&PageButton("LogoutConfirmButton", logout, {220, 50}, {-140, -120},
                                   WeakCallback(model, &M::OnLogoutConfirmBtnClick))
                            .label);
    view.logoutPanelCancelBtnText =
        Ref<TextLabel>(&PageButton("LogoutCancelButton", logout, {220, 50}, {140, -120},
                                   WeakCallback(model, &M::OnLogoutCancelBtnClick))
                            .label);
    // The main page is left active inside the inactive base, so these three calls hide everything
    // on the board without touching the main page's own state.
    languages.SetActive(false);
    logout.SetActive(false);
    base.SetActive(false);

    // A child of the root and not of the base board, because it appears after
    // OnResendEmailBtnClick has hidden the panel; under an inactive base it could not be seen.
    GameObject& sent = Panel("SentEmailPanel", root, {640, 320});
    view.sentEmailPanelObj = Ref<GameObject>(&sent);
    view.sentEmailTitleText = Ref<TextLabel>(&Label("SentEmailTitleText", sent, {600, 50}, {0, 110}, 28));
    view.sentEmailContentText = Ref<TextLabel>(&Label("SentEmailContentText", sent, {600, 120}, {0, 10}));
    view.sentEmailBtnText = Ref<TextLabel>(&PageButton("SentEmailOKButton", sent, {220, 50}, {0, -110},
                                                       WeakCallback(model, &M::OnSentEmailOKBtnClick))
                                                .label);
    sent.SetActive(false);
    // Every scene with a settings panel offers pages inside the game: about us, support, and the
    // scene's own links (certificates, the learning kit's forgotten password).
    Tamblewood::Networking::WebViewController::BuildForScene();
    return model;
}

// Builds the older panel, where SettingsPanel handles the clicks directly and there is no separate
// view. Texts that follow the language are stored by number in the label binder, so those numbers
// must agree with the positions its keys use. Other texts are set once here or handed to the
// panel's own fields.
SettingsPanel& SettingsPanelScreens::BuildSettingsPanel() {
    using P = SettingsPanel;
    GameObject& canvas = Canvas::Create("SettingsPanelCanvas", kPanelSortingOrder).Owner();
    GameObject& root = Panel("SettingsPanel", canvas, {900, 600});
    root.SetActive(false);  // the panel's component starts when first shown
    auto& panel = root.AddComponent<SettingsPanel>();
    auto& labels = root.AddComponent<SettingsPanelLanguageManager>();
    // Sized before the first keep call, which indexes without a check. The calls below fill
    // positions 0 to 18 once each; another label needs a larger size as well as its own position.
    labels.localizedLabels.resize(19);
    const auto keep = [&labels](int position, TextLabel& label) {
        labels.localizedLabels[static_cast<std::size_t>(position)] = Ref<TextLabel>(&label);
    };
    // Hangs from the canvas, not from the root: the root starts inactive, and a button inside it
    // could never be clicked to open the panel.
    PageButton("OpenSettingsButton", canvas, {160, 50}, {540, 310},
               WeakCallback(panel, &P::OpenSettingsPanel))
        .label.SetText(Word("SETTINGS"));

    GameObject& main = PlacedRect("SettingsMainPanel", root, {900, 600}, {0, 0}).Owner();
    panel.settingsMainPanel = Ref<GameObject>(&main);
    keep(0, Label("TitleText", main, {600, 50}, {0, 260}, 30));
    // The image starts without a picture. The panel receives both avatar paths and the Ref, so
    // choosing between them is left to it.
    RectTransform& avatar = PlacedRect("AvatarImage", main, {80, 80}, {-300, 180});
    panel.avatarImage = Ref<Image>(&avatar.Owner().AddComponent<Image>());
    panel.avatarSprite_Boy = "Images/Avatar_Boy";
    panel.avatarSprite_Girl = "Images/Avatar_Girl";
    panel.usernameText = Ref<TextLabel>(&Label("UsernameText", main, {400, 60}, {0, 180}));
    keep(1, Label("MusicTitleText", main, {200, 44}, {-220, 90}));
    panel.musicOnButton = Ref<GameObject>(
        &SwitchFace("MusicOnButton", main, {20, 90}, true, WeakCallback(panel, &P::TurnMusicOff)));
    panel.musicOffButton = Ref<GameObject>(
        &SwitchFace("MusicOffButton", main, {20, 90}, false, WeakCallback(panel, &P::TurnMusicOn)));
    keep(2, Label("SoundTitleText", main, {200, 44}, {-220, 35}));
    panel.soundOnButton = Ref<GameObject>(
        &SwitchFace("SoundOnButton", main, {20, 35}, true, WeakCallback(panel, &P::TurnSoundOff)));
    panel.soundOffButton = Ref<GameObject>(
        &SwitchFace("SoundOffButton", main, {20, 35}, false, WeakCallback(panel, &P::TurnSoundOn)));
    keep(3, Label("LanguageTitleText", main, {200, 44}, {-220, -20}));
    panel.languageText = Ref<TextLabel>(&PageButton("OpenLanguageButton", main, {300, 44}, {120, -20},
                                                    WeakCallback(panel, &P::OnClickOpenLanguageButton))
                                             .label);
    ButtonParts logoutButton = PageButton("LogoutButton", main, {220, 44}, {-240, -100},
                                          WeakCallback(panel, &P::SwitchToLogoutPanel));
    keep(4, logoutButton.label);
    panel.logoutButton = Ref<GameObject>(&logoutButton.object);
    // A question mark reads the same in every language, so this button takes no position in the
    // label table.
    PageButton("HelpButton", main, {220, 44}, {0, -100}, WeakCallback(panel, &P::SwitchToHelpPanel))
        .label.SetText("?");
    // Position 13 is out of turn because the numbers follow the binder's table, not the order of
    // building; 5 to 12 belong to the help and logout pages below. Renumbering by page would put
    // texts on the wrong labels.
    keep(13, PageButton("AboutUsButton", main, {220, 44}, {240, -100},
                        WeakCallback(panel, &P::SwitchToOpenURLPanel))
                 .label);
    CloseButton("CloseButton", main, {900, 600}, WeakCallback(panel, &P::CloseSettingsPanel));
    panel.serverText = Ref<TextLabel>(&Label("ServerText", main, {600, 30}, {0, -260}, 16));

    // This page and the logout and web-address pages bring their own boards, as large as the root,
    // and are created after the main page so that they lie over it. Positions 5 to 8 are this
    // page's four labels.
    GameObject& help = Panel("SettingsHelpPanel", root, {900, 600});
    panel.settingsHelpPanel = Ref<GameObject>(&help);
    keep(5, Label("HelpPanelTitleText", help, {600, 50}, {0, 250}, 30));
    keep(6, Label("HelpTitleText", help, {700, 44}, {0, 170}));
    keep(7, Label("HelpDescription1Text", help, {700, 100}, {0, 80}));
    keep(8, Label("HelpDescription2Text", help, {700, 100}, {0, -40}));
    ui::RoundIconButton("HelpBackButton", help, {72, 72}, {0, -200}, "Images/IAR/Arrow_Left",
                        WeakCallback(panel, &P::SwitchToMainPanel));

    GameObject& logout = Panel("SettingsLogoutPanel", root, {900, 600});
    panel.settingslogoutPanel = Ref<GameObject>(&logout);
    keep(9, Label("LogoutPanelTitleText", logout, {600, 50}, {0, 200}, 30));
    keep(10, Label("LogoutPanelContentText", logout, {700, 120}, {0, 60}));
    keep(11, PageButton("LogoutConfirmButton", logout, {220, 50}, {-140, -120},
                        WeakCallback(panel, &P::LogoutButton))
                 .label);
    // Cancelling has no handler of its own: it returns to the main page by the same method as the
    // help page's back arrow and the cancel button of the web-address page.
    keep(12, PageButton("LogoutCancelButton", logout, {220, 50}, {140, -120},
                        WeakCallback(panel, &P::SwitchToMainPanel))
                 .label);

    GameObject& openUrl = Panel("SettingsOpenURLPanel", root, {900, 600});
    panel.settingsOpenURLPanel = Ref<GameObject>(&openUrl);
    keep(14, Label("OpenWebsiteTitleText", openUrl, {600, 50}, {0, 250}, 30));
    keep(15, Label("OpenURLPanelTitleText", openUrl, {600, 50}, {0, 200}, 24));
    keep(16, Label("BrowserConfirmText", openUrl, {700, 120}, {0, 60}));
    // Opening the about-us page takes two clicks: the main page's button only switches to this
    // page, and the confirm button here is the one bound to OnAboutUsConfirmBtnClick.
    keep(17, PageButton("OpenURLConfirmButton", openUrl, {220, 50}, {-140, -120},
                        WeakCallback(panel, &P::OnAboutUsConfirmBtnClick))
                 .label);
    keep(18, PageButton("OpenURLCancelButton", openUrl, {220, 50}, {140, -120},
                        WeakCallback(panel, &P::SwitchToMainPanel))
                 .label);

    // Narrower than the other pages, 420 against 900, so the main page stays visible on both
    // sides. One object serves as both the list panel and the parent of its rows.
    GameObject& list = Panel("LanguageListPanel", root, {420, 560});
    panel.languageListPanel = Ref<GameObject>(&list);
    panel.languagePanelParentTransform = Ref<GameObject>(&list);
    int row = 0;
    for (const LanguageEntry& entry : kLanguages) {
        // The click handler is left empty because the component that answers it can only be added
        // once the button exists; it is attached below. Rows step down by 56 from 220, so the
        // seventh stands at 220 - 56 * 6 = -116.
        ButtonParts button =
            PageButton(LanguageObjectName(entry.lang), list, {300, 44}, {0, 220.0f - 56 * row++}, {});
        TextLabel& label = button.label;
        label.SetText(entry.name);
        GameObject& object = button.object;
        auto& language = object.AddComponent<ui::LanguageButton>();
        language.langType = entry.lang;
        language.languageText = &label;
        // Lets the language button enable or disable its row without knowing the button's type. It
        // goes on the row's own object, where SetInteractable looks for the button.
        language.languageButton = &object.AddComponent<CustomBtnClickable>();
        // Dereferenced unchecked, so PageButton must go on producing a ColorTintImageTextBtn;
        // another button type would leave a null pointer here.
        object.GetComponent<ui::ColorTintImageTextBtn>()->onClick.AddListener(
            WeakCallback(language, &ui::LanguageButton::OnButtonClick));
        panel.languageButtonList.push_back(Ref<ui::LanguageButton>(&language));
    }
    CloseButton("CloseLanguageButton", list, {420, 560}, WeakCallback(panel, &P::OnClickCloseLanguageButton));
    // Leaves the main page as the only active one, so it is what appears when the root is first
    // switched on. A page added to this panel has to join the list.
    for (GameObject* page : {&help, &logout, &openUrl, &list}) page->SetActive(false);
    Tamblewood::Networking::WebViewController::BuildForScene();
    return panel;
}

}  // namespace tw::screens

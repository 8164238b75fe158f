#include "screens/settings/SettingsPanelScreens.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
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
#include "ui/TextLabel.h"

using namespace tw::engine;
using tw::ui::TextLabel;

namespace {

constexpr int kPanelSortingOrder = 300;  // over the menu, under the popups
constexpr Colour kPanelColour = Colour::FromHex(0xFFF4D6);
constexpr Colour kButtonColour = Colour::FromHex(0xFFC928);
constexpr Colour kInk = Colour::FromHex(0x4A3B2A);

RectTransform& Widget(const std::string& name, GameObject& parent, Vec2 size, Vec2 position) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return rect;
}

TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize = 22) {
    TextLabel& label = TextLabel::Add(Widget(name, parent, size, position).Owner(), fontSize);
    label.GetText().alignment = TextAnchor::MiddleCentre;
    label.GetText().colour = kInk;
    label.GetText().raycastTarget = false;
    return label;
}

GameObject& Panel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position = {0, 0}) {
    RectTransform& rect = Widget(name, parent, size, position);
    rect.Owner().AddComponent<Image>("", kPanelColour);
    return rect.Owner();
}

struct ButtonParts {
    GameObject& object;
    TextLabel& label;
};

// A tinted button with its label child "Label"; the click runs `onClick`.
ButtonParts Button(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                   std::function<void()> onClick) {
    RectTransform& rect = Widget(name, parent, size, position);
    rect.Owner().AddComponent<Image>("", kButtonColour);
    auto& button = rect.Owner().AddComponent<ColorTintImageTextBtn>();
    TextLabel& label = Label("Label", rect.Owner(), size, {0, 0}, 20);
    button.btnText = Ref<Text>(&label.GetText());
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return {rect.Owner(), label};
}

// Texts of buttons outside the relabelling tables, in the language of the moment.
std::string Word(const char* key) {
    LanguageManager* language = LanguageManager::Instance();
    return language ? language->GetWord(key) : std::string();
}

template <class T>
std::function<void()> Call(T& target, void (T::*handler)()) {
    Ref<T> handle(&target);
    return [handle, handler] {
        if (T* live = handle.Get()) (live->*handler)();
    };
}

// What the older language button needs of the tinted button under it.
class CustomBtnClickable final : public Component, public LanguageButton::Clickable {
public:
    void SetInteractable(bool interactable) override {
        if (auto* button = Owner().GetComponent<CustomBtnBase>()) button->SetIsInteractable(interactable);
    }
};

struct LanguageEntry {
    LangType lang;
    const char* name;  // object name suffix and the language's own name
};

constexpr LanguageEntry kLanguages[] = {
    {LangType::English, "English"},
    {LangType::TraditionalChinese, "繁體中文"},
    {LangType::SimplifiedChinese, "简体中文"},
    {LangType::Spanish, "Español"},
    {LangType::Thai, "ภาษาไทย"},
    {LangType::Korean, "한국어"},
    {LangType::Arab, "العربية"},
};

std::string LanguageObjectName(LangType lang) { return "Lang_" + LanguageManager::LangTypeName(lang); }

void BuildLCLanguagePage(LCSettingsPanelView& view, GameObject& page) {
    view.languagePanelTitleText =
        Ref<TextLabel>(&Label("LanguagePanelTitleText", page, {600, 50}, {0, 220}, 30));
    int row = 0;
    for (const LanguageEntry& entry : kLanguages) {
        RectTransform& rect =
            Widget(LanguageObjectName(entry.lang), page, {300, 44}, {0, 160.0f - 52 * row++});
        rect.Owner().AddComponent<Image>("", kButtonColour);
        auto& button = rect.Owner().AddComponent<ColorTintImageTextBtn>();
        TextLabel& label = Label("Label", rect.Owner(), {280, 44}, {0, 0}, 20);
        label.SetText(entry.name);
        button.btnText = Ref<Text>(&label.GetText());
        RectTransform& mark = Widget("Indicator", rect.Owner(), {20, 20}, {130, 0});
        mark.Owner().AddComponent<Image>("", kInk).raycastTarget = false;
        auto& language = rect.Owner().AddComponent<LCLanguageButton>();
        language.langType = entry.lang;
        language.indicator = Ref<GameObject>(&mark.Owner());
        language.isArab = entry.lang == LangType::Arab;
        language.label = &label;
        button.onClick.AddListener(Call<LanguageButtonBase>(language, &LanguageButtonBase::OnButtonClick));
        view.languageButtonList.push_back(Ref<LanguageButtonBase>(&language));
    }
}

void BuildLCMainPage(SettingsPanelModel& model, LCSettingsPanelView& view, GameObject& page) {
    using M = SettingsPanelModel;
    view.mainPanelTitleText = Ref<TextLabel>(&Label("MainPanelTitleText", page, {600, 50}, {0, 250}, 30));
    GameObject& user = Widget("UserDetails", page, {700, 110}, {0, 170}).Owner();
    view.userDetailsObject = Ref<GameObject>(&user);
    view.usernameTitleText = Ref<TextLabel>(&Label("UsernameTitleText", user, {200, 34}, {-220, 36}));
    view.usernameText = Ref<TextLabel>(&Label("UsernameText", user, {420, 34}, {110, 36}));
    view.userIdTitleText = Ref<TextLabel>(&Label("UserIdTitleText", user, {200, 34}, {-220, 0}));
    view.userIdText = Ref<TextLabel>(&Label("UserIdText", user, {420, 34}, {110, 0}));
    view.userEmailTitleText = Ref<TextLabel>(&Label("UserEmailTitleText", user, {200, 34}, {-220, -36}));
    view.userEmailText = Ref<TextLabel>(&Label("UserEmailText", user, {420, 34}, {110, -36}));

    GameObject& notVerified = Widget("EmailNotVerified", page, {700, 40}, {0, 95}).Owner();
    view.emailNotVerifiedObject = Ref<GameObject>(&notVerified);
    view.emailNotVerifiedText =
        Ref<TextLabel>(&Label("EmailNotVerifiedText", notVerified, {400, 40}, {-140, 0}, 18));
    Button("ResendEmailButton", notVerified, {220, 40}, {220, 0}, Call(model, &M::OnResendEmailBtnClick))
        .label.SetText(Word("RESEND_EMAIL"));

    // The "on" button shows that the switch is on, and a click on it switches it off.
    view.bgmTitleText = Ref<TextLabel>(&Label("BGMTitleText", page, {200, 44}, {-220, 40}));
    view.bgmOnButton = Ref<GameObject>(
        &Button("BGMOnButton", page, {140, 44}, {40, 40}, Call(model, &M::OnTurnBGMOffBtnClick)).object);
    view.bgmOffButton = Ref<GameObject>(
        &Button("BGMOffButton", page, {140, 44}, {200, 40}, Call(model, &M::OnTurnBGMOnBtnClick)).object);
    view.sfxTitleText = Ref<TextLabel>(&Label("SFXTitleText", page, {200, 44}, {-220, -15}));
    view.sfxOnButton = Ref<GameObject>(
        &Button("SFXOnButton", page, {140, 44}, {40, -15}, Call(model, &M::OnTurnSFXOffBtnClick)).object);
    view.sfxOffButton = Ref<GameObject>(
        &Button("SFXOffButton", page, {140, 44}, {200, -15}, Call(model, &M::OnTurnSFXOnBtnClick)).object);
    view.languageTitleText = Ref<TextLabel>(&Label("LanguageTitleText", page, {200, 44}, {-220, -70}));
    view.languageBtnText = Ref<TextLabel>(
        &Button("LanguageButton", page, {300, 44}, {120, -70}, Call(model, &M::OnLanguageBtnClick)).label);

    GameObject& aboutUs = Widget("AboutUsParent", page, {700, 44}, {0, -125}).Owner();
    view.aboutUsParentObj = Ref<GameObject>(&aboutUs);
    view.aboutUsBtnText = Ref<TextLabel>(
        &Button("AboutUsButton", aboutUs, {220, 44}, {-240, 0}, Call(model, &M::OnAboutUsBtnClick)).label);
    view.getSupportBtnText = Ref<TextLabel>(
        &Button("GetSupportButton", aboutUs, {220, 44}, {0, 0}, Call(model, &M::OnGetSupportBtnClick)).label);
    view.tncBtnText = Ref<TextLabel>(
        &Button("TNCButton", aboutUs, {220, 44}, {240, 0}, Call(model, &M::OnTNCBtnClick)).label);
    ButtonParts logout =
        Button("LogoutButton", page, {220, 44}, {-120, -185}, Call(model, &M::OnLogoutBtnClick));
    logout.label.SetText(Word("LOGOUT"));
    view.logoutButtonObject = Ref<GameObject>(&logout.object);
    Button("CloseButton", page, {220, 44}, {120, -185}, Call(model, &M::OnCloseSettingsBtnClick))
        .label.SetText("X");
    view.serverText = Ref<TextLabel>(&Label("ServerText", page, {600, 30}, {0, -240}, 16));
}

}  // namespace

SettingsPanelModel& SettingsPanelScreens::BuildLCSettingsPanel() {
    using M = SettingsPanelModel;
    GameObject& canvas = Canvas::Create("LCSettingsPanelCanvas", kPanelSortingOrder).Owner();
    GameObject& root = Widget("LCSettingsPanel", canvas, {1280, 720}, {0, 0}).Owner();
    auto& view = root.AddComponent<LCSettingsPanelView>();
    auto& model = root.AddComponent<SettingsPanelModel>();
    model.view = Ref<SettingsPanelViewBase>(&view);
    Button("SettingsButton", root, {160, 50}, {540, 310}, Call(model, &M::OnSettingsBtnClick))
        .label.SetText(Word("SETTINGS"));

    GameObject& base = Panel("SettingsBasePanel", root, {900, 560});
    view.settingsBasePanel = Ref<GameObject>(&base);
    GameObject& main = Widget("SettingsMainPanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsMainPanel = Ref<GameObject>(&main);
    BuildLCMainPage(model, view, main);

    GameObject& languages = Widget("SettingsLanguagePanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsLanguagePanel = Ref<GameObject>(&languages);
    BuildLCLanguagePage(view, languages);
    Button("CloseLanguagePanelButton", languages, {220, 44}, {300, -240},
           Call(model, &M::OnCloseLanguagePanelBtnClick))
        .label.SetText("X");

    GameObject& logout = Widget("SettingsLogoutPanel", base, {900, 560}, {0, 0}).Owner();
    view.settingsLogoutPanel = Ref<GameObject>(&logout);
    view.logoutPanelTitleText =
        Ref<TextLabel>(&Label("LogoutPanelTitleText", logout, {600, 50}, {0, 200}, 30));
    view.logoutPanelContentText =
        Ref<TextLabel>(&Label("LogoutPanelContentText", logout, {700, 120}, {0, 60}));
    view.logoutPanelComfirmBtnText =
        Ref<TextLabel>(&Button("LogoutConfirmButton", logout, {220, 50}, {-140, -120},
                               Call(model, &M::OnLogoutConfirmBtnClick))
                            .label);
    view.logoutPanelCancelBtnText = Ref<TextLabel>(
        &Button("LogoutCancelButton", logout, {220, 50}, {140, -120}, Call(model, &M::OnLogoutCancelBtnClick))
             .label);
    languages.SetActive(false);
    logout.SetActive(false);
    base.SetActive(false);

    GameObject& sent = Panel("SentEmailPanel", root, {640, 320});
    view.sentEmailPanelObj = Ref<GameObject>(&sent);
    view.sentEmailTitleText = Ref<TextLabel>(&Label("SentEmailTitleText", sent, {600, 50}, {0, 110}, 28));
    view.sentEmailContentText = Ref<TextLabel>(&Label("SentEmailContentText", sent, {600, 120}, {0, 10}));
    view.sentEmailBtnText = Ref<TextLabel>(
        &Button("SentEmailOKButton", sent, {220, 50}, {0, -110}, Call(model, &M::OnSentEmailOKBtnClick))
             .label);
    sent.SetActive(false);
    return model;
}

SettingsPanel& SettingsPanelScreens::BuildSettingsPanel() {
    using P = SettingsPanel;
    GameObject& canvas = Canvas::Create("SettingsPanelCanvas", kPanelSortingOrder).Owner();
    GameObject& root = Panel("SettingsPanel", canvas, {900, 600});
    root.SetActive(false);  // the panel's component starts when first shown
    auto& panel = root.AddComponent<SettingsPanel>();
    auto& labels = root.AddComponent<SettingsPanelLanguageManager>();
    labels.localizedLabels.resize(19);
    const auto keep = [&labels](int position, TextLabel& label) {
        labels.localizedLabels[static_cast<std::size_t>(position)] = Ref<TextLabel>(&label);
    };
    Button("OpenSettingsButton", canvas, {160, 50}, {540, 310}, Call(panel, &P::OpenSettingsPanel))
        .label.SetText(Word("SETTINGS"));

    GameObject& main = Widget("SettingsMainPanel", root, {900, 600}, {0, 0}).Owner();
    panel.settingsMainPanel = Ref<GameObject>(&main);
    keep(0, Label("TitleText", main, {600, 50}, {0, 260}, 30));
    RectTransform& avatar = Widget("AvatarImage", main, {80, 80}, {-300, 180});
    panel.avatarImage = Ref<Image>(&avatar.Owner().AddComponent<Image>());
    panel.avatarSprite_Boy = "Images/Avatar_Boy";
    panel.avatarSprite_Girl = "Images/Avatar_Girl";
    panel.usernameText = Ref<TextLabel>(&Label("UsernameText", main, {400, 60}, {0, 180}));
    keep(1, Label("MusicTitleText", main, {200, 44}, {-220, 90}));
    panel.musicOnButton = Ref<GameObject>(
        &Button("MusicOnButton", main, {140, 44}, {40, 90}, Call(panel, &P::TurnMusicOff)).object);
    panel.musicOffButton = Ref<GameObject>(
        &Button("MusicOffButton", main, {140, 44}, {200, 90}, Call(panel, &P::TurnMusicOn)).object);
    keep(2, Label("SoundTitleText", main, {200, 44}, {-220, 35}));
    panel.soundOnButton = Ref<GameObject>(
        &Button("SoundOnButton", main, {140, 44}, {40, 35}, Call(panel, &P::TurnSoundOff)).object);
    panel.soundOffButton = Ref<GameObject>(
        &Button("SoundOffButton", main, {140, 44}, {200, 35}, Call(panel, &P::TurnSoundOn)).object);
    keep(3, Label("LanguageTitleText", main, {200, 44}, {-220, -20}));
    panel.languageText = Ref<TextLabel>(
        &Button("OpenLanguageButton", main, {300, 44}, {120, -20}, Call(panel, &P::OnClickOpenLanguageButton))
             .label);
    ButtonParts logoutButton =
        Button("LogoutButton", main, {220, 44}, {-240, -100}, Call(panel, &P::SwitchToLogoutPanel));
    keep(4, logoutButton.label);
    panel.logoutButton = Ref<GameObject>(&logoutButton.object);
    Button("HelpButton", main, {220, 44}, {0, -100}, Call(panel, &P::SwitchToHelpPanel)).label.SetText("?");
    keep(13,
         Button("AboutUsButton", main, {220, 44}, {240, -100}, Call(panel, &P::SwitchToOpenURLPanel)).label);
    Button("CloseButton", main, {220, 44}, {0, -180}, Call(panel, &P::CloseSettingsPanel)).label.SetText("X");
    panel.serverText = Ref<TextLabel>(&Label("ServerText", main, {600, 30}, {0, -260}, 16));

    GameObject& help = Panel("SettingsHelpPanel", root, {900, 600});
    panel.settingsHelpPanel = Ref<GameObject>(&help);
    keep(5, Label("HelpPanelTitleText", help, {600, 50}, {0, 250}, 30));
    keep(6, Label("HelpTitleText", help, {700, 44}, {0, 170}));
    keep(7, Label("HelpDescription1Text", help, {700, 100}, {0, 80}));
    keep(8, Label("HelpDescription2Text", help, {700, 100}, {0, -40}));
    Button("HelpBackButton", help, {220, 44}, {0, -200}, Call(panel, &P::SwitchToMainPanel))
        .label.SetText("<");

    GameObject& logout = Panel("SettingsLogoutPanel", root, {900, 600});
    panel.settingslogoutPanel = Ref<GameObject>(&logout);
    keep(9, Label("LogoutPanelTitleText", logout, {600, 50}, {0, 200}, 30));
    keep(10, Label("LogoutPanelContentText", logout, {700, 120}, {0, 60}));
    keep(11,
         Button("LogoutConfirmButton", logout, {220, 50}, {-140, -120}, Call(panel, &P::LogoutButton)).label);
    keep(12, Button("LogoutCancelButton", logout, {220, 50}, {140, -120}, Call(panel, &P::SwitchToMainPanel))
                 .label);

    GameObject& openUrl = Panel("SettingsOpenURLPanel", root, {900, 600});
    panel.settingsOpenURLPanel = Ref<GameObject>(&openUrl);
    keep(14, Label("OpenWebsiteTitleText", openUrl, {600, 50}, {0, 250}, 30));
    keep(15, Label("OpenURLPanelTitleText", openUrl, {600, 50}, {0, 200}, 24));
    keep(16, Label("BrowserConfirmText", openUrl, {700, 120}, {0, 60}));
    keep(17, Button("OpenURLConfirmButton", openUrl, {220, 50}, {-140, -120},
                    Call(panel, &P::OnAboutUsConfirmBtnClick))
                 .label);
    keep(18,
         Button("OpenURLCancelButton", openUrl, {220, 50}, {140, -120}, Call(panel, &P::SwitchToMainPanel))
             .label);

    GameObject& list = Panel("LanguageListPanel", root, {420, 560});
    panel.languageListPanel = Ref<GameObject>(&list);
    panel.languagePanelParentTransform = Ref<GameObject>(&list);
    int row = 0;
    for (const LanguageEntry& entry : kLanguages) {
        ButtonParts button =
            Button(LanguageObjectName(entry.lang), list, {300, 44}, {0, 220.0f - 56 * row++}, {});
        TextLabel& label = button.label;
        label.SetText(entry.name);
        GameObject& object = button.object;
        auto& language = object.AddComponent<LanguageButton>();
        language.langType = entry.lang;
        language.languageText = &label;
        language.languageButton = &object.AddComponent<CustomBtnClickable>();
        object.GetComponent<ColorTintImageTextBtn>()->onClick.AddListener(
            Call(language, &LanguageButton::OnButtonClick));
        panel.languageButtonList.push_back(Ref<LanguageButton>(&language));
    }
    Button("CloseLanguageButton", list, {220, 44}, {0, -250}, Call(panel, &P::OnClickCloseLanguageButton))
        .label.SetText("X");
    for (GameObject* page : {&help, &logout, &openUrl, &list}) page->SetActive(false);
    return panel;
}

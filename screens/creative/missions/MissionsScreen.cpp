#include "screens/creative/missions/MissionsScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/SelectCreativeLevelInfo.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/GateWidgets.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/TruncateTextController.h"

using namespace GateWidgets;
using tw::engine::Ref;

namespace {

constexpr int kSortingOrder = 20;
constexpr Colour kSky = Colour::FromHex(0x1B2A4E);
constexpr Colour kItem = Colour::FromHex(0xFFFFFF);
constexpr Colour kWarning = Colour::FromHex(0xC0392B);
constexpr Colour kLink = Colour::FromHex(0x2F6FD6);
constexpr Vec2 kListSize{960, 520};
constexpr Vec2 kItemSize{920, 96};
// Fire pictures of the three top ranks of the popular list.
const std::vector<std::string> kFireSprites{"Images/CreativeSpace/Fire_1", "Images/CreativeSpace/Fire_2",
                                            "Images/CreativeSpace/Fire_3"};

std::string Word(const char* key) { return LanguageManager::Instance()->GetWord(key); }

tw::ui::TextLabel& InkLabel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                            int fontSize, Colour colour = kInk) {
    tw::ui::TextLabel& label = Label(name, parent, size, position, fontSize);
    label.GetText().colour = colour;
    return label;
}

Ref<CustomBtnBase> ButtonRef(const ButtonParts& parts) { return Ref<CustomBtnBase>(&parts.button); }

// One list item: the mission's id and line on the left, its rank or logo before them, PLAY on
// the right; the whole item is the button.
SelectCreativeLevelInfo& BuildItem(GameObject& parent) {
    tw::engine::RectTransform& rect = tw::engine::RectTransform::Create("MissionItem", parent);
    rect.SetSizeDelta(kItemSize);
    GameObject& object = rect.Owner();
    object.AddComponent<tw::engine::Image>("", kItem);
    auto& info = object.AddComponent<SelectCreativeLevelInfo>();
    auto& ui = object.AddComponent<SelectCreativeLevelInfoUI>();
    info.uiManager = Ref(&ui);
    auto& button = object.AddComponent<tw::engine::Button>();
    button.onClick.AddListener(
        Call<SelectCreativeLevelInfo>(info, &SelectCreativeLevelInfo::OnSelectLevelBtnClick));
    GameObject& logo = Panel("Logo", object, {64, 64}, {-410, 0}, kButtonColour);
    ui.gLogoImg = Ref(&logo);
    tw::engine::RectTransform& fire = Widget("Fire", object, {64, 64}, {-410, 0});
    ui.fireImg = Ref(&fire.Owner().AddComponent<tw::engine::Image>("", Colour::FromHex(0xFF7A1A)));
    ui.fireSprites = kFireSprites;
    ui.orderNumTxt = Ref(&InkLabel("OrderNum", object, {64, 64}, {-410, 0}, 34));
    tw::ui::TextLabel& id = InkLabel("UniqueId", object, {560, 40}, {-70, 20}, 26);
    id.GetText().alignment = tw::engine::TextAnchor::MiddleLeft;
    ui.uniqueIdTxt = Ref(&id);
    tw::ui::TextLabel& line = InkLabel("CreateInfo", object, {560, 36}, {-70, -22}, 20);
    line.GetText().alignment = tw::engine::TextAnchor::MiddleLeft;
    ui.createInfoTxt = Ref(&line);
    GameObject& play = Panel("PlayButton", object, {150, 64}, {360, 0}, kButtonColour);
    ui.playBtnTxt = Ref(&InkLabel("Label", play, {150, 64}, {0, 0}, 26));
    ui.truncateTextController = Ref(&object.AddComponent<TruncateTextController>());
    return info;
}

SelectCreativeLevelScrollManager& BuildList(const std::string& name, GameObject& root) {
    tw::engine::RectTransform& view = Widget(name, root, kListSize, {0, -50});
    view.Owner().AddComponent<tw::engine::Image>("", Colour::FromHex(0x2C3E6B));
    view.Owner().AddComponent<tw::engine::Mask>();
    auto& scroll = view.Owner().AddComponent<tw::engine::ScrollRect>();
    scroll.horizontal = false;
    tw::engine::RectTransform& content = tw::engine::RectTransform::Create("Content", view.Owner());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = content.Owner().AddComponent<tw::engine::VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {20, 20, 16, 16};
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    content.Owner().AddComponent<tw::engine::ContentSizeFitter>(
        tw::engine::ContentSizeFitter::FitMode::Unconstrained,
        tw::engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = Ref(&content);

    auto& list = view.Owner().AddComponent<SelectCreativeLevelScrollManager>();
    list.quesitonScrollRect = Ref(&scroll);
    list.selectLevelParent = Ref(&content.Owner());
    list.selectLevelBtnPrefab = BuildItem;
    Ref<SelectCreativeLevelScrollManager> handle(&list);
    scroll.onValueChanged.AddListener([handle](tw::engine::Vec2 position) {
        if (auto* live = handle.Get()) live->OnQuestionListScrollRectValueChanged(position);
    });
    view.Owner().AddComponent<tw::engine::EventTrigger>().onEndDrag.AddListener(
        [handle](tw::engine::PointerEventData&) {
            if (auto* live = handle.Get()) live->OnScrollRectEndDrag();
        });
    return list;
}

void BuildDetailInfo(CreativeSpaceQuestionDetailPanelUIManager& ui, GameObject& board) {
    ui.uniqueIdTxt = Ref(&InkLabel("UniqueId", board, {760, 50}, {0, 250}, 36));
    ui.createInfoTxt = Ref(&InkLabel("CreateInfo", board, {760, 36}, {0, 205}, 22));
    ui.reachGoalTxt = Ref(&InkLabel("ReachGoal", board, {380, 36}, {-200, 150}, 24));
    ui.crystalCountTxt = Ref(&InkLabel("CrystalCount", board, {380, 36}, {-200, 110}, 24));
    ui.trapCountTxt = Ref(&InkLabel("TrapCount", board, {380, 36}, {-200, 70}, 24));
    GameObject& played = Widget("PlayInfo", board, {380, 120}, {200, 110}).Owner();
    ui.completedTxt = Ref(&InkLabel("Completed", played, {240, 36}, {-60, 40}, 22));
    ui.completeCountTxt = Ref(&InkLabel("CompleteCount", played, {120, 36}, {130, 40}, 26));
    ui.bestPlayTxt = Ref(&InkLabel("BestPlayed", played, {240, 36}, {-60, -10}, 22));
    ui.bestTimeTxt = Ref(&InkLabel("BestTime", played, {120, 36}, {130, -10}, 26));
    ui.playInfo = Ref(&played);
    GameObject& notPlayed = Widget("NotPlayInfo", board, {380, 120}, {200, 110}).Owner();
    ui.missionNotPlayedTxt = Ref(&InkLabel("MissionNotPlayed", notPlayed, {380, 60}, {0, 0}, 26));
    ui.notPlayInfo = Ref(&notPlayed);
    // The QR area stays empty: nothing in the game makes a picture of the play link.
    ui.qrCodeRawImg = Ref(&Panel("QRCode", board, {160, 160}, {-300, -110}, Colour::FromHex(0xFFFFFF)));
    ui.playOnDevicesTxt = Ref(&InkLabel("PlayOnDevices", board, {560, 60}, {90, -80}, 20));
    ui.playLinkUrlTxt = Ref(&InkLabel("PlayLinkUrl", board, {560, 40}, {90, -130}, 20, kLink));
}

}  // namespace

CreativeSpaceQuestionDetailPanelManager& MissionsScreen::BuildDetailPanel(GameObject& root) {
    GameObject& dialog = Blocker("DetailPanel", root, kDim);
    GameObject& board = Panel("Board", dialog, {860, 600}, {0, 0}, kPanelColour);
    auto& manager = dialog.AddComponent<CreativeSpaceQuestionDetailPanelManager>();
    auto& ui = dialog.AddComponent<CreativeSpaceQuestionDetailPanelUIManager>();
    manager.uiManager = Ref(&ui);
    BuildDetailInfo(ui, board);
    using Manager = CreativeSpaceQuestionDetailPanelManager;
    ButtonParts start = Button("StartButton", board, {260, 80}, {0, -240}, kButtonColour,
                               Call<Manager>(manager, &Manager::OnPlayBtnClick));
    ui.startBtn = ButtonRef(start);
    ui.startBtnTxt = Ref(&start.label);
    ButtonParts close = Button("CloseButton", board, {64, 64}, {390, 260}, kButtonColour,
                               Call<Manager>(manager, &Manager::OnCloseBtnClick));
    close.label.SetText("X");
    ui.closeBtn = ButtonRef(close);
    GameObject& holder = Widget("AfterCreatedButtons", board, {600, 80}, {0, -240}).Owner();
    ButtonParts quit = Button("QuitButton", holder, {240, 80}, {-150, 0}, kButtonColour,
                              Call<Manager>(manager, &Manager::OnQuitBtnClick));
    ui.quitBtn = ButtonRef(quit);
    ui.quitBtnTxt = Ref(&quit.label);
    ButtonParts play = Button("PlayButton", holder, {240, 80}, {150, 0}, kButtonColour,
                              Call<Manager>(manager, &Manager::OnPlayBtnClick));
    ui.playBtn = ButtonRef(play);
    ui.playBtnTxt = Ref(&play.label);
    ui.afterCreatedBtnsHolder = Ref(&holder);
    GameObject& loading = Blocker("LoadingScreen", board, Colour{1, 1, 1, 0.6f});
    InkLabel("Label", loading, {400, 60}, {0, 0}, 30).SetText(Word("LOADING"));
    loading.SetActive(false);
    manager.generalLoadingScreen = Ref(&loading);
    ui.InitText();
    dialog.SetActive(false);
    return manager;
}

namespace {

tw::engine::InputField& Field(const std::string& name, GameObject& parent, Vec2 position,
                              tw::engine::InputField::ContentType contentType,
                              Ref<tw::ui::TextLabel>& placeholder) {
    GameObject& box = Panel(name, parent, {460, 64}, position, Colour::FromHex(0xFFFFFF));
    auto& input = box.AddComponent<tw::engine::InputField>();
    input.contentType = contentType;
    input.characterLimit = 60;
    tw::ui::TextLabel& text = InkLabel("Text", box, {430, 56}, {0, 0}, 28);
    tw::ui::TextLabel& hint = InkLabel("Placeholder", box, {430, 56}, {0, 0}, 26, Colour::FromHex(0xA89880));
    input.textComponent = Ref<tw::engine::Text>(&text.GetText());
    input.placeholder = Ref<tw::engine::Graphic>(&hint.GetText());
    placeholder = Ref(&hint);
    return input;
}

}  // namespace

CSMapCreatorInfoInputPanelManager& MissionsScreen::BuildCreatorPanel(
    GameObject& root, Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel) {
    GameObject& dialog = Blocker("CreatorPanel", root, kDim);
    GameObject& board = Panel("Board", dialog, {720, 520}, {0, 0}, kPanelColour);
    auto& manager = dialog.AddComponent<CSMapCreatorInfoInputPanelManager>();
    auto& ui = dialog.AddComponent<CSMapCreatorInfoInputPanelUIManager>();
    manager.uiManager = Ref(&ui);
    ui.nearlyDoneText = Ref(&InkLabel("NearlyDone", board, {660, 60}, {0, 200}, 40));
    tw::ui::TextLabel& leave = InkLabel("LeaveEmail", board, {640, 90}, {0, 125}, 22);
    leave.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    ui.leaveEmailText = Ref(&leave);
    auto& name = Field("NameField", board, {0, 40}, tw::engine::InputField::ContentType::Standard,
                       ui.firstNameFieldPlaceholder);
    Ref<CSMapCreatorInfoInputPanelManager> handle(&manager);
    name.onValueChanged.AddListener([handle](const std::string& text) {
        if (auto* live = handle.Get()) live->OnCreatorNameInpufieldValueChange(text);
    });
    ui.nameInputField = Ref(&name);
    ui.emailInputField =
        Ref(&Field("EmailField", board, {0, -40}, tw::engine::InputField::ContentType::EmailAddress,
                   ui.emailFieldPlaceholder));
    tw::ui::TextLabel& warning = InkLabel("Warning", board, {640, 40}, {0, -105}, 22, kWarning);
    warning.Owner().SetActive(false);
    ui.warningText = Ref(&warning);
    using Manager = CSMapCreatorInfoInputPanelManager;
    ButtonParts create = Button("CreateButton", board, {280, 84}, {0, -190}, kButtonColour,
                                Call<Manager>(manager, &Manager::OnCreateBtnClick));
    ui.createBtnText = Ref(&create.label);
    ui.OnLangChanged();
    dialog.SetActive(false);
    manager.detailPanel = std::move(detailPanel);
    return manager;
}

MissionsScreen& MissionsScreen::Build() {
    tw::engine::Canvas& canvas = FittedCanvas(RootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    Blocker("Background", root, kSky);
    auto& screen = root.AddComponent<MissionsScreen>();
    InkLabel("Title", root, {900, 70}, {0, 315}, 44, Colour::FromHex(0xFFC928))
        .SetText(Word("CS_CREATIVE_SPACE"));
    Button("LatestTab", root, {240, 64}, {-140, 250}, kButtonColour,
           Call<MissionsScreen>(screen, &MissionsScreen::ShowLatest))
        .label.SetText(Word("CS_LATEST_MISSION"));
    Button("PopularTab", root, {240, 64}, {140, 250}, kButtonColour,
           Call<MissionsScreen>(screen, &MissionsScreen::ShowPopular))
        .label.SetText(Word("CS_POPULAR_MISSION"));
    SelectCreativeLevelScrollManager& latest = BuildList("LatestList", root);
    SelectCreativeLevelScrollManager& popular = BuildList("PopularList", root);
    screen.latestList = Ref(&latest);
    screen.popularList = Ref(&popular);
    screen.detailPanel = Ref(&BuildDetailPanel(root));
    screen.creatorPanel = Ref(&BuildCreatorPanel(root, screen.detailPanel));
    latest.Init(screen.detailPanel, SelectCreativeLevelScrollManager::ContentType::LatestMission);
    popular.Init(screen.detailPanel, SelectCreativeLevelScrollManager::ContentType::PopularMission);
    screen.ShowList(true);
    return screen;
}

void MissionsScreen::ShowLatest() { ShowList(true); }
void MissionsScreen::ShowPopular() { ShowList(false); }

// The hidden list stays active (behind a clear group that lets touches through), so its loads
// and their routines go on while the other tab shows.
void MissionsScreen::ShowList(bool isLatest) {
    for (auto [list, isShown] :
         {std::pair{latestList.Get(), isLatest}, std::pair{popularList.Get(), !isLatest}}) {
        if (!list) continue;
        auto* group = list->Owner().GetComponent<tw::engine::CanvasGroup>();
        if (!group) group = &list->Owner().AddComponent<tw::engine::CanvasGroup>();
        group->alpha = isShown ? 1.0f : 0.0f;
        group->interactable = isShown;
        group->blocksRaycasts = isShown;
        // Buttons take a group's change only when told: items made while hidden look disabled.
        for (SelectCreativeLevelInfo* item : list->Items()) {
            if (auto* button = item->Owner().GetComponent<tw::engine::Button>()) button->RefreshTint();
        }
    }
}

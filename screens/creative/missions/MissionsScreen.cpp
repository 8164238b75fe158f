/*
 * Assembles the missions screen object by object: the item and panel builders create rectangles,
 * pictures, labels and buttons, put a controller and its view on the same object, and store
 * handles to the parts in the view. Build runs the builders in order, since both lists and the
 * creator panel are given the detail panel's handle. From then on control comes through button and
 * scroll callbacks: an item press reaches its SelectCreativeLevelInfo, a tab press reaches
 * ShowList. Both lists occupy the same place, and ShowList decides which one is visible and takes
 * touches.
 */
#include "screens/creative/missions/MissionsScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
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
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/TruncateTextController.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;
using engine::Ref;

namespace {

constexpr int kSortingOrder = 20;
constexpr Vec2 kListSize{960, 520};
// As wide as the list less its side padding: 960 - 20 - 20 = 920.
constexpr Vec2 kItemSize{920, 96};
// Fire pictures of the three top ranks of the popular list, each with its rank in it
// (tools/images/make_creative_pictures.py).
constexpr const char* kMissionLogo = "Images/CreativeSpace/Mission_Logo";  // a child's map
const std::vector<std::string> kFireSprites{"Images/CreativeSpace/Fire_1", "Images/CreativeSpace/Fire_2",
                                            "Images/CreativeSpace/Fire_3"};

std::string Word(const char* key) { return ui::LanguageManager::Instance()->GetWord(key); }

Ref<ui::CustomBtnBase> ButtonRef(const ButtonParts& parts) { return Ref<ui::CustomBtnBase>(&parts.button); }

// One list item: the mission's id and line on the left, its rank or logo before them, PLAY on
// the right; the whole item is the button.
SelectCreativeLevelInfo& BuildItem(GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("MissionItem", parent);
    rect.SetSizeDelta(kItemSize);
    GameObject& object = rect.Owner();
    object.AddComponent<engine::Image>("", theme::hue::White);
    auto& info = object.AddComponent<SelectCreativeLevelInfo>();
    auto& ui = object.AddComponent<SelectCreativeLevelInfoUI>();
    info.uiManager = Ref(&ui);
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(WeakCallback(info, &SelectCreativeLevelInfo::OnSelectLevelBtnClick));
    // Logo, fire picture and rank number share one 64 x 64 spot at x = -410, so the view must show
    // just one of them for an item: on the popular list the fire for ranks 1 to 3 and the number
    // from rank 4 on.
    ui.gLogoImg = Ref(&ui::PictureBox("Logo", object, kMissionLogo, {64, 64}, {-410, 0}).Owner());
    engine::RectTransform& fire = PlacedRect("Fire", object, {64, 64}, {-410, 0});
    ui.fireImg = Ref(&fire.Owner().AddComponent<engine::Image>("", theme::Untinted));
    ui.fireSprites = kFireSprites;
    ui.orderNumTxt = Ref(&Label("OrderNum", object, {64, 64}, {-410, 0}, 34));
    // The text column is 560 wide around x = -70, so it runs from -350 to 210: clear of the
    // picture's right edge at -378 and of PLAY's left edge at 285.
    ui::TextLabel& id = Label("UniqueId", object, {560, 40}, {-70, 20}, 26);
    id.GetText().alignment = engine::TextAnchor::MiddleLeft;
    ui.uniqueIdTxt = Ref(&id);
    ui::TextLabel& line = Label("CreateInfo", object, {560, 36}, {-70, -22}, 20);
    line.GetText().alignment = engine::TextAnchor::MiddleLeft;
    ui.createInfoTxt = Ref(&line);
    GameObject& play = ColourPanel("PlayButton", object, {150, 64}, {360, 0}, theme::ButtonFace);
    ui.playBtnTxt = Ref(&Label("Label", play, {150, 64}, {0, 0}, 26));
    ui.truncateTextController = Ref(&object.AddComponent<ui::TruncateTextController>());
    return info;
}

// Nests the content in a masked scroll view, then puts the list controller on the view itself, so
// the controller's owner is the object SetListShown fades. The caller must still call Init with a
// detail panel and a content type.
SelectCreativeLevelScrollManager& BuildList(const std::string& name, GameObject& root, Vec2 position) {
    engine::RectTransform& view = PlacedRect(name, root, kListSize, position);
    view.Owner().AddComponent<engine::Image>("", theme::hue::Indigo);
    view.Owner().AddComponent<engine::Mask>();
    auto& scroll = view.Owner().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    engine::RectTransform& content = engine::RectTransform::Create("Content", view.Owner());
    // Stretched across the view's top edge with the pivot there too, so the content grows
    // downwards as items come in and the first item stays at the top; the zero size adds no width
    // to the view's.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {20, 20, 16, 16};
    // Items keep their own height of 96. Five of them need 16 + 5 * 96 + 4 * 12 + 16 = 560 units,
    // more than the view's 520, so five items already scroll.
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    // Takes the height from the layout's total, so the scrolling range follows the number of
    // items; the width stays with the anchors.
    content.Owner().AddComponent<engine::ContentSizeFitter>(
        engine::ContentSizeFitter::FitMode::Unconstrained, engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = Ref(&content);

    auto& list = view.Owner().AddComponent<SelectCreativeLevelScrollManager>();
    list.quesitonScrollRect = Ref(&scroll);
    list.selectLevelParent = Ref(&content.Owner());
    list.selectLevelBtnPrefab = BuildItem;
    scroll.onValueChanged.AddListener(
        WeakCallback(list, &SelectCreativeLevelScrollManager::OnQuestionListScrollRectValueChanged));
    // The end of a drag is a separate signal from the scroll position above; IfAlive hands the
    // lambda the list only while it still exists.
    view.Owner().AddComponent<engine::EventTrigger>().onEndDrag.AddListener(
        engine::IfAlive(Ref(&list), [](SelectCreativeLevelScrollManager& live, engine::PointerEventData&) {
            live.OnScrollRectEndDrag();
        }));
    return list;
}

void BuildDetailInfo(CreativeSpaceQuestionDetailPanelUIManager& ui, GameObject& board) {
    ui.uniqueIdTxt = Ref(&Label("UniqueId", board, {760, 50}, {0, 250}, 36));
    ui.createInfoTxt = Ref(&Label("CreateInfo", board, {760, 36}, {0, 205}, 22));
    ui.reachGoalTxt = Ref(&Label("ReachGoal", board, {380, 36}, {-200, 150}, 24));
    ui.crystalCountTxt = Ref(&Label("CrystalCount", board, {380, 36}, {-200, 110}, 24));
    ui.trapCountTxt = Ref(&Label("TrapCount", board, {380, 36}, {-200, 70}, 24));
    // PlayInfo and NotPlayInfo lie on the same rectangle; the view shows the first for a mission
    // with completions and the other for one nobody has completed.
    GameObject& played = PlacedRect("PlayInfo", board, {380, 120}, {200, 110}).Owner();
    ui.completedTxt = Ref(&Label("Completed", played, {240, 36}, {-60, 40}, 22));
    ui.completeCountTxt = Ref(&Label("CompleteCount", played, {120, 36}, {130, 40}, 26));
    ui.bestPlayTxt = Ref(&Label("BestPlayed", played, {240, 36}, {-60, -10}, 22));
    ui.bestTimeTxt = Ref(&Label("BestTime", played, {120, 36}, {130, -10}, 26));
    ui.playInfo = Ref(&played);
    GameObject& notPlayed = PlacedRect("NotPlayInfo", board, {380, 120}, {200, 110}).Owner();
    ui.missionNotPlayedTxt = Ref(&Label("MissionNotPlayed", notPlayed, {380, 60}, {0, 0}, 26));
    ui.notPlayInfo = Ref(&notPlayed);
    // The play link's QR code, for a phone to open the mission.
    ui.qrCodeRawImg = Ref(&ColourPanel("QRCode", board, {160, 160}, {-300, -110}, theme::hue::White));
    ui.playOnDevicesTxt = Ref(&Label("PlayOnDevices", board, {560, 60}, {90, -80}, 20));
    ui.playLinkUrlTxt = Ref(&Label("PlayLinkUrl", board, {560, 40}, {90, -130}, 20, theme::hue::Cobalt));
}

}  // namespace

// The qualified name reaches the file's own function; a plain BuildList here would find this
// member again and never return.
SelectCreativeLevelScrollManager& MissionsScreen::BuildList(const std::string& name, GameObject& parent,
                                                            Vec2 position) {
    return screens::BuildList(name, parent, position);
}

// Both components go on the dialog before the buttons, because the callbacks bind to the manager.
// START, and the holder with QUIT and PLAY, sit at the same place (0, -240): the view shows START
// with the close button for a listed mission and the holder after a creation. START and PLAY call
// the same handler.
CreativeSpaceQuestionDetailPanelManager& MissionsScreen::BuildDetailPanel(GameObject& root) {
    GameObject& dialog = TouchBlocker("DetailPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", dialog, {860, 600}, {0, 0}, theme::Board);
    auto& manager = dialog.AddComponent<CreativeSpaceQuestionDetailPanelManager>();
    auto& ui = dialog.AddComponent<CreativeSpaceQuestionDetailPanelUIManager>();
    manager.uiManager = Ref(&ui);
    BuildDetailInfo(ui, board);
    using Manager = CreativeSpaceQuestionDetailPanelManager;
    ButtonParts start = TintedButton("StartButton", board, {260, 80}, {0, -240}, theme::ButtonFace,
                                     WeakCallback(manager, &Manager::OnPlayBtnClick));
    ui.startBtn = ButtonRef(start);
    ui.startBtnTxt = Ref(&start.label);
    ButtonParts close = TintedButton("CloseButton", board, {64, 64}, {390, 260}, theme::ButtonFace,
                                     WeakCallback(manager, &Manager::OnCloseBtnClick));
    ui::ShowPicture(close.label, ui::icon::Close);
    ui.closeBtn = ButtonRef(close);
    GameObject& holder = PlacedRect("AfterCreatedButtons", board, {600, 80}, {0, -240}).Owner();
    ButtonParts quit = TintedButton("QuitButton", holder, {240, 80}, {-150, 0}, theme::ButtonFace,
                                    WeakCallback(manager, &Manager::OnQuitBtnClick));
    ui.quitBtn = ButtonRef(quit);
    ui.quitBtnTxt = Ref(&quit.label);
    ButtonParts play = TintedButton("PlayButton", holder, {240, 80}, {150, 0}, theme::ButtonFace,
                                    WeakCallback(manager, &Manager::OnPlayBtnClick));
    ui.playBtn = ButtonRef(play);
    ui.playBtnTxt = Ref(&play.label);
    ui.afterCreatedBtnsHolder = Ref(&holder);
    // Added to the board after the buttons, so it covers them while a download runs; it starts
    // hidden and the manager switches it through the handle.
    GameObject& loading = TouchBlocker("LoadingScreen", board, theme::WithAlpha(theme::hue::White, 0.6f));
    Label("Label", loading, {400, 60}, {0, 0}, 30).SetText(Word("LOADING"));
    loading.SetActive(false);
    manager.generalLoadingScreen = Ref(&loading);
    // The words go in once the label handles are set, and the dialog is hidden last, when it is
    // complete.
    ui.InitText();
    dialog.SetActive(false);
    return manager;
}

namespace {

engine::InputField& Field(const std::string& name, GameObject& parent, Vec2 position,
                          engine::InputField::ContentType contentType, Ref<ui::TextLabel>& placeholder) {
    const FieldParts parts = LineField(name, parent, position, contentType, 60);
    placeholder = Ref(&parts.placeholder);
    return parts.field;
}

}  // namespace

// Wires the form in the same order as the detail panel: components first, then parts, then texts,
// then hidden. The detail panel comes as a handle, so this panel does not own it.
CSMapCreatorInfoInputPanelManager& MissionsScreen::BuildCreatorPanel(
    GameObject& root, Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel) {
    GameObject& dialog = TouchBlocker("CreatorPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", dialog, {720, 520}, {0, 0}, theme::Board);
    auto& manager = dialog.AddComponent<CSMapCreatorInfoInputPanelManager>();
    auto& ui = dialog.AddComponent<CSMapCreatorInfoInputPanelUIManager>();
    manager.uiManager = Ref(&ui);
    ui.nearlyDoneText = Ref(&Label("NearlyDone", board, {660, 60}, {0, 200}, 40));
    ui::TextLabel& leave = Label("LeaveEmail", board, {640, 90}, {0, 125}, 22);
    leave.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    ui.leaveEmailText = Ref(&leave);
    auto& name = Field("NameField", board, {0, 40}, engine::InputField::ContentType::Standard,
                       ui.firstNameFieldPlaceholder);
    // Runs on each change of the text, which lets the manager drop a mark just typed at the end of
    // the name.
    name.onValueChanged.AddListener(
        WeakCallback(manager, &CSMapCreatorInfoInputPanelManager::OnCreatorNameInpufieldValueChange));
    ui.nameInputField = Ref(&name);
    ui.emailInputField = Ref(&Field("EmailField", board, {0, -40},
                                    engine::InputField::ContentType::EmailAddress, ui.emailFieldPlaceholder));
    ui::TextLabel& warning = Label("Warning", board, {640, 40}, {0, -105}, 22, theme::WarningInk);
    warning.Owner().SetActive(false);
    ui.warningText = Ref(&warning);
    using Manager = CSMapCreatorInfoInputPanelManager;
    ButtonParts create = TintedButton("CreateButton", board, {280, 84}, {0, -190}, theme::ButtonFace,
                                      WeakCallback(manager, &Manager::OnCreateBtnClick));
    ui.createBtnText = Ref(&create.label);
    // Sets the first texts by the path a language change takes, so it must come after the label
    // handles are set.
    ui.OnLangChanged();
    dialog.SetActive(false);
    manager.detailPanel = std::move(detailPanel);
    return manager;
}

// Order matters here: the background comes first and the panels after the lists, so that each
// covers what was made before it; the detail panel must exist before Init, as both lists take its
// handle; the first ShowList comes last, when both list handles are set.
MissionsScreen& MissionsScreen::Build() {
    engine::Canvas& canvas = FittedCanvas(RootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    TouchBlocker("Background", root, theme::hue::Navy);
    auto& screen = root.AddComponent<MissionsScreen>();
    Label("Title", root, {900, 70}, {0, 315}, 44, theme::TitleInk).SetText(Word("CS_CREATIVE_SPACE"));
    TintedButton("LatestTab", root, {240, 64}, {-140, 250}, theme::ButtonFace,
                 WeakCallback(screen, &MissionsScreen::ShowLatest))
        .label.SetText(Word("CS_LATEST_MISSION"));
    TintedButton("PopularTab", root, {240, 64}, {140, 250}, theme::ButtonFace,
                 WeakCallback(screen, &MissionsScreen::ShowPopular))
        .label.SetText(Word("CS_POPULAR_MISSION"));
    SelectCreativeLevelScrollManager& latest = BuildList("LatestList", root, {0, -50});
    SelectCreativeLevelScrollManager& popular = BuildList("PopularList", root, {0, -50});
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
    // Pairs each list with whether it is to be visible, so one call shows one and hides the other;
    // a list already destroyed gives null and is skipped.
    for (auto [list, isShown] :
         {std::pair{latestList.Get(), isLatest}, std::pair{popularList.Get(), !isLatest}}) {
        if (list) SetListShown(*list, isShown);
    }
}

// Adds the group the first time a list is shown or hidden and reuses it afterwards, so callers
// need not prepare the list.
void MissionsScreen::SetListShown(SelectCreativeLevelScrollManager& list, bool isShown) {
    auto* group = list.Owner().GetComponent<engine::CanvasGroup>();
    if (!group) group = &list.Owner().AddComponent<engine::CanvasGroup>();
    // All three change together: alpha alone would leave an unseen list on top taking the touches
    // meant for the one beneath, as both lie at (0, -50).
    group->alpha = isShown ? 1.0f : 0.0f;
    group->interactable = isShown;
    group->blocksRaycasts = isShown;
    // Buttons take a group's change only when told: items made while hidden look disabled.
    for (SelectCreativeLevelInfo* item : list.Items()) {
        if (auto* button = item->Owner().GetComponent<engine::Button>()) button->RefreshTint();
    }
}

}  // namespace tw::screens

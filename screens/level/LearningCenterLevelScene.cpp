#include "screens/level/LearningCenterLevelScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/game/GamePictures.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LearningCenterLevelUIManager.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/StageDescriptionPanel.h"
#include "ui/CustomBtnBase.h"
#include "ui/GateWidgets.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace {

using GateWidgets::Colour;
using tw::engine::GameObject;
using tw::engine::Image;
using tw::engine::RectTransform;
using tw::engine::Ref;
using tw::engine::TextAnchor;
using tw::engine::Vec2;
using tw::ui::TextLabel;

constexpr Colour kNight = Colour::FromHex(0x18233A);
constexpr Colour kNightSoft = Colour::FromHex(0x24324F);
constexpr Colour kCream = GateWidgets::kPanelColour;
constexpr Colour kYellow = GateWidgets::kButtonColour;
constexpr Colour kInk = GateWidgets::kInk;
constexpr Colour kWhite = Colour::FromHex(0xFFFFFF);
constexpr Colour kTrack = Colour::FromHex(0xE6DCC0);
constexpr Colour kGreen = Colour::FromHex(0x3DB36B);
constexpr Colour kLocked = Colour::FromHex(0xB8BCC6);
constexpr Colour kDim{0, 0, 0, 0.45f};

// One cell of a card's tile grid: four fit a row.
constexpr float kTileWidth = 104;
constexpr float kTileHeight = 124;

constexpr const char* kStar = "Images/IAR/Star";
constexpr const char* kTile = "Images/IAR/Tab_FullVersion";
constexpr const char* kTileExplorer = "Images/IAR/Tab_Explorer";
constexpr const char* kTileLocked = "Images/IAR/Tab_Unselected";
constexpr const char* kTileFinished = "Images/IAR/Tab_HourOfCode";

template <class T>
std::function<void()> Call(T& target, void (T::*handler)()) {
    return GateWidgets::Call(target, handler);
}

TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize,
                 Colour colour = kInk, TextAnchor alignment = TextAnchor::MiddleCentre) {
    TextLabel& label = GateWidgets::Label(name, parent, size, position, fontSize);
    label.GetText().colour = colour;
    label.GetText().alignment = alignment;
    return label;
}

Image& Picture(const std::string& name, GameObject& parent, const std::string& sprite, Vec2 size,
               Vec2 position) {
    Image& image =
        GateWidgets::Widget(name, parent, size, position).Owner().AddComponent<Image>(sprite, kWhite);
    image.raycastTarget = false;
    return image;
}

// A rounded picture stretched to any size, its corners kept.
Image& Rounded(Image& image) {
    image.type = Image::Type::Sliced;
    image.border = {20, 20, 20, 20};
    return image;
}

tw::engine::Button& PlainButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                                const std::string& sprite, Colour colour) {
    RectTransform& rect = GateWidgets::Widget(name, parent, size, position);
    rect.Owner().AddComponent<Image>(sprite, colour);
    return rect.Owner().AddComponent<tw::engine::Button>();
}

// --- Templates ----------------------------------------------------------------------------------

SelectQuestionPanel_Single& MakeSingleTile(GameObject& parent, bool isDaily) {
    RectTransform& rect =
        RectTransform::Create("MissionTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({kTileWidth, kTileHeight});
    GameObject& tileObject = rect.Owner();
    SelectQuestionPanel_Single* tile = isDaily
                                           ? &tileObject.AddComponent<SelectQuestionPanel_Single_Pebblerun>()
                                           : &tileObject.AddComponent<SelectQuestionPanel_Single>();
    tw::engine::Button& button = PlainButton("SelectButton", tileObject, {100, 100}, {0, 10}, kTile, kWhite);
    tile->panelImage = Ref<Image>(&Rounded(*button.Owner().GetComponent<Image>()));
    tile->panelLockSprite = kTileLocked;
    tile->selectButton = Ref<tw::engine::Button>(&button);
    button.onClick.AddListener(
        Call<SelectQuestionPanelBase>(*tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile->questionNoText =
        Ref<TextLabel>(&Label("QuestionNoText", button.Owner(), {90, 80}, {0, 0}, 44, kWhite));
    for (int i = 0; i < 3; ++i) {
        Image& star =
            Picture("Star" + std::to_string(i + 1), tileObject, kStar, {30, 30}, {-32.f + 32.f * i, -52});
        star.Owner().SetActive(false);
        tile->stars.emplace_back(&star.Owner());
    }
    if (auto* daily = dynamic_cast<SelectQuestionPanel_Single_Pebblerun*>(tile)) {
        daily->assignmentDate =
            Ref<TextLabel>(&Label("AssignmentDate", tileObject, {104, 22}, {0, -74}, 16, kWhite));
        GameObject& today = GateWidgets::Panel("TodayIndicator", tileObject, {84, 24}, {0, 66}, kGreen);
        daily->todayIndicator = Ref<GameObject>(&today);
        daily->todayIndicatorText = Ref<TextLabel>(&Label("Text", today, {84, 24}, {0, 0}, 16, kWhite));
        today.SetActive(false);
    }
    return *tile;
}

SelectQuestionPanel_Collaboration& MakeCollaborationTile(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("CollaborationTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({kTileWidth, kTileHeight});
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Collaboration>();
    tw::engine::Button& button =
        PlainButton("SelectButton", rect.Owner(), {kTileWidth, 100}, {0, 10}, kTileExplorer, kWhite);
    tile.panelImage = Ref<Image>(&Rounded(*button.Owner().GetComponent<Image>()));
    tile.panelFinishedSprite = kTileFinished;
    button.onClick.AddListener(
        Call<SelectQuestionPanelBase>(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile.txtNumber = Ref<TextLabel>(&Label("TxtNumber", button.Owner(), {60, 40}, {0, 0}, 30, kWhite));
    TextLabel& upper = Label("UpperText", button.Owner(), {100, 30}, {0, 20}, 18, kWhite);
    TextLabel& lower = Label("LowerText", button.Owner(), {100, 30}, {0, -16}, 18, kWhite);
    for (TextLabel* label : {&upper, &lower}) {
        label->GetText().bestFit = true;
        label->GetText().bestFitMinSize = 10;
    }
    tile.upperText = Ref<TextLabel>(&upper);
    tile.lowertext = Ref<TextLabel>(&lower);
    Image& tick = Picture("Tick", rect.Owner(), kStar, {30, 30}, {0, -52});
    tick.Owner().SetActive(false);
    tile.tickImageObject = Ref<GameObject>(&tick.Owner());
    return tile;
}

ChapterPanel& MakeCard(GameObject& parent) {
    // Named by position, so each card has a path of its own.
    RectTransform& rect =
        RectTransform::Create("ChapterPanel" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({520, 400});
    GameObject& cardObject = rect.Owner();
    Image& background = cardObject.AddComponent<Image>("", kCream);
    background.raycastTarget = false;
    auto& card = cardObject.AddComponent<ChapterPanel>();
    card.background = Ref<Image>(&background);
    card.chapterNoText = Ref<TextLabel>(&Label("ChapterNoText", cardObject, {480, 34}, {0, 176}, 24, kInk));
    // Long chapter names shrink onto two lines rather than lose their end.
    TextLabel& name = Label("ChapterName", cardObject, {480, 58}, {0, 132}, 30, kInk);
    name.GetText().bestFit = true;
    name.GetText().bestFitMinSize = 18;
    card.chapterName = Ref<TextLabel>(&name);
    card.chapterName_PBRN =
        Ref<TextLabel>(&Label("ChapterName_PBRN", cardObject, {480, 60}, {0, 140}, 34, kInk));
    card.chapterName_PBRN.Get()->Owner().SetActive(false);

    // Room for two rows of tiles between the name and the star bar.
    GameObject& mask = GateWidgets::Widget("MissionMask", cardObject, {500, 254}, {0, -30}).Owner();
    card.missionMask = Ref<GameObject>(&mask);
    RectTransform& tiles = GateWidgets::Widget("MissionParent", mask, {500, 254}, {0, 0});
    auto& grid = tiles.Owner().AddComponent<tw::engine::GridLayoutGroup>();
    grid.cellSize = {kTileWidth, kTileHeight};
    grid.spacing = {14, 6};
    grid.childAlignment = TextAnchor::MiddleCentre;
    grid.constraint = tw::engine::GridLayoutGroup::Constraint::FixedColumnCount;
    card.maxTilesPerRow = 4;
    card.missionParent = Ref<GameObject>(&tiles.Owner());

    GameObject& message =
        GateWidgets::Widget("CollaborationMessage", cardObject, {480, 120}, {0, 10}).Owner();
    card.collaborationMessage = Ref<GameObject>(&message);
    card.collaborationMessageText = Ref<TextLabel>(&Label("Text", message, {480, 120}, {0, 0}, 26));
    TextLabel& rtl = Label("Text_RTL", message, {480, 120}, {0, 0}, 26);
    rtl.SetRightToLeft(true);
    card.collaborationMessageText_RTL = Ref<TextLabel>(&rtl);
    message.SetActive(false);

    GameObject& stars = GateWidgets::Widget("OverallStarStatus", cardObject, {420, 40}, {0, -176}).Owner();
    card.overallStarStatusObject = Ref<GameObject>(&stars);
    Picture("StarIcon", stars, kStar, {36, 36}, {-190, 0});
    GateWidgets::Panel("Track", stars, {260, 18}, {-20, 0}, kTrack).GetComponent<Image>()->raycastTarget =
        false;
    Image& bar = *GateWidgets::Panel("GreenBar", stars, {260, 18}, {-20, 0}, kGreen).GetComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    card.greenBar = Ref<Image>(&bar);
    card.totalNumberOfStars = Ref<TextLabel>(&Label("TotalNumberOfStars", stars, {100, 36}, {165, 0}, 24));

    // A padlock: its shackle above its body.
    // Placed from the card's bottom edge, where the programs without a star bar move it up.
    RectTransform& lockRect = RectTransform::Create("ImgLock", cardObject);
    lockRect.Place({0.5f, 0}, {0.5f, 0.5f}, {70, 80}, {0, 120});
    GameObject& lock = lockRect.Owner();
    GateWidgets::Panel("Shackle", lock, {40, 44}, {0, 18}, kInk).GetComponent<Image>()->raycastTarget = false;
    GateWidgets::Panel("ShackleHole", lock, {24, 32}, {0, 14}, kCream).GetComponent<Image>()->raycastTarget =
        false;
    GateWidgets::Panel("Body", lock, {64, 46}, {0, -16}, kLocked).GetComponent<Image>()->raycastTarget =
        false;
    card.imgLock = Ref<GameObject>(&lock);

    GameObject& overlay = GateWidgets::Panel("GreyOverlay", cardObject, {520, 400}, {0, 0}, kDim);
    overlay.GetComponent<Image>()->raycastTarget = true;  // a dimmed card is not played
    card.greyOverlay = Ref<GameObject>(&overlay);
    return card;
}

LevelSelect& MakeLevelEntry(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("LevelSelect" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({360, 70});
    auto& entry = rect.Owner().AddComponent<LevelSelect>();
    tw::engine::Button& button = PlainButton("ChooseButton", rect.Owner(), {360, 64}, {0, 3}, "", kCream);
    button.onClick.AddListener(Call(entry, &LevelSelect::ChooseLevel));
    entry.levelNumber = Ref<TextLabel>(&Label("LevelNumber", button.Owner(), {90, 50}, {-125, 0}, 24, kInk));
    entry.levelName = Ref<TextLabel>(
        &Label("LevelName", button.Owner(), {250, 50}, {50, 0}, 24, kInk, TextAnchor::MiddleLeft));
    GameObject& separator = GateWidgets::Panel("Separator", rect.Owner(), {320, 2}, {0, -33}, kTrack);
    entry.separator = Ref<GameObject>(&separator);
    return entry;
}

// --- Parts of the screen ------------------------------------------------------------------------

void BuildTopBar(GameObject& root, LearningCenterLevelManager& manager, LearningCenterLevelUIManager& view) {
    GateWidgets::ButtonParts back = tw::session::GamePictures::IconButton(
        "BackButton", root, {84, 84}, {-570, 305}, "Icon_Quit",
        Call(manager, &LearningCenterLevelManager::OnBackToSelectProgramBtnClick));
    // The game scene's round button, pointing back with the carousel's arrow.
    GameObject* iconObject = back.object.FindChild("Icon");
    if (Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr) {
        icon->sprite = "Images/IAR/Arrow_Left";
        icon->colour = kInk;
    }
    GameObject& frame = GateWidgets::Panel("LevelFrame", root, {420, 74}, {-230, 305}, kNightSoft);
    manager.levelNumberText =
        Ref<TextLabel>(&Label("LevelNumberText", frame, {90, 60}, {-150, 0}, 28, kYellow));
    manager.levelNameText = Ref<TextLabel>(
        &Label("LevelNameText", frame, {230, 60}, {20, 0}, 28, kWhite, TextAnchor::MiddleLeft));
    GameObject& selection = GateWidgets::Widget("LevelSelectionPanel", frame, {420, 74}, {0, 0}).Owner();
    view.levelSelectionPanel = Ref<GameObject>(&selection);
    auto down = GateWidgets::Button("LevelSelectionDownButton", selection, {64, 56}, {170, 0}, kYellow,
                                    Call(manager, &LearningCenterLevelManager::OnClickOpenLevelSelection));
    down.label.SetText("v");
    manager.levelSelectionDownBtn = Ref<GameObject>(&down.object);
    auto up = GateWidgets::Button("LevelSelectionUpButton", selection, {64, 56}, {170, 0}, kYellow,
                                  Call(manager, &LearningCenterLevelManager::OnClickCloseLevelSelection));
    up.label.SetText("^");
    up.object.SetActive(false);
    manager.levelSelectionUpBtn = Ref<GameObject>(&up.object);
    selection.SetActive(false);

    auto report = GateWidgets::Button("InAppReportButton", root, {200, 70}, {520, 305}, kYellow,
                                      Call(manager, &LearningCenterLevelManager::OnInAppReportBtnClick));
    report.label.SetText("Report");
    report.object.SetActive(false);
    view.inAppReportBtn = Ref<GameObject>(&report.object);
}

void BuildLevelList(GameObject& root, LearningCenterLevelManager& manager) {
    GameObject& overlay = GateWidgets::Widget("LevelSelectionOverlay", root, {1280, 720}, {0, 0}).Owner();
    overlay.AddComponent<Image>("", kDim);
    RectTransform& list = GateWidgets::Widget("LevelList", overlay, {380, 300}, {-230, 110});
    list.Owner().AddComponent<Image>("", kCream);
    auto& column = list.Owner().AddComponent<tw::engine::VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCentre;
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    manager.levelSelectionParent = Ref<GameObject>(&list.Owner());
    manager.levelSelectTemplate = [](GameObject& parent) -> LevelSelect& { return MakeLevelEntry(parent); };
    manager.levelSelectionOverlay = Ref<GameObject>(&overlay);
    overlay.SetActive(false);
}

void BuildPlanets(GameObject& root, LearningCenterLevelManager& manager, LearningCenterLevelUIManager& view) {
    Image& aura = Picture("Aura", root, "Images/IAR/Disk_Back", {760, 760}, {0, -560});
    view.auraImage = Ref<Image>(&aura);
    view.auraColours = {Colour::FromHex(0x3DB36B, 0.35f), Colour::FromHex(0x3D8BE0, 0.35f),
                        Colour::FromHex(0xF2B63D, 0.35f), Colour::FromHex(0xE5533D, 0.35f)};
    const char* planets[] = {"Images/IAR/LevelIcon_Explorer_1", "Images/IAR/LevelIcon_FullVersion_1",
                             "Images/IAR/LevelIcon_FullVersion_2", "Images/IAR/LevelIcon_HourOfCode_1"};
    for (int i = 0; i < 4; ++i) {
        Image& planet = Picture("Planet" + std::to_string(i), root, planets[i], {520, 520}, {0, -560});
        planet.Owner().SetActive(false);
        manager.planetList.emplace_back(&planet.Owner());
    }
}

void BuildCarousel(GameObject& root, LearningCenterLevelManager& manager,
                   LearningCenterLevelUIManager& view) {
    RectTransform& area = GateWidgets::Widget("ChapterDragArea", root, {1280, 440}, {0, -10});
    area.Owner().AddComponent<Image>("", Colour{0, 0, 0, 0});
    auto& paging = area.Owner().AddComponent<ChapterPanelPaging>();
    auto& drag = area.Owner().AddComponent<ChapterPagingDragController>();
    drag.chapterPanelPagingObj = Ref<ChapterPanelPaging>(&paging);
    GameObject& cards = GateWidgets::Widget("ChapterParent", area.Owner(), {520, 400}, {0, 0}).Owner();
    paging.chapterParent = Ref<GameObject>(&cards);
    manager.chapterParent = Ref<GameObject>(&cards);
    manager.chapterPanelPaging = Ref<ChapterPanelPaging>(&paging);
    manager.chapterTemplate = [](GameObject& parent) -> ChapterPanel& {
        return LearningCenterLevelScene::MakeChapterCard(parent);
    };

    Ref<ChapterPanelPaging> carousel(&paging);
    auto arrow = [&](const char* name, float x, const char* sprite, int direction) {
        tw::engine::Button& button = PlainButton(name, root, {90, 90}, {x, -10}, sprite, kYellow);
        button.onClick.AddListener([carousel, direction] {
            if (ChapterPanelPaging* live = carousel.Get()) live->OnClickArrowSwipe(direction);
        });
        button.Owner().SetActive(false);
        view.chapterArrows.emplace_back(&button.Owner());
        return Ref<GameObject>(&button.Owner());
    };
    paging.leftArrow = arrow("LeftArrow", -580, "Images/IAR/Arrow_Left", 0);
    paging.rightArrow = arrow("RightArrow", 580, "Images/IAR/Arrow_Right", 1);
}

StageDescriptionPanel& BuildDescriptionPanel(GameObject& root, LearningCenterLevelManager& manager,
                                             bool isLarge) {
    const std::string name = isLarge ? "StageDescriptionPanel" : "StageDescriptionPanelSmall";
    GameObject& holder = GateWidgets::Blocker(name, root, kDim);
    auto& panel = holder.AddComponent<StageDescriptionPanel>();
    const Vec2 size = isLarge ? Vec2{980, 600} : Vec2{720, 520};
    GameObject& board = GateWidgets::Panel("Board", holder, size, {0, 0}, kCream);
    auto label = [&](const std::string& labelName, Vec2 labelSize, Vec2 position, int fontSize) {
        return Ref<TextLabel>(&Label(labelName, board, labelSize, position, fontSize));
    };
    panel.localizedLabels.push_back(label("ObjectiveLabel", {600, 40}, {0, size.y / 2 - 40}, 26));
    panel.stageNumText = label("StageNumText", {600, 50}, {0, size.y / 2 - 85}, 34);
    panel.stageObjectiveText = label("StageObjectiveText", {size.x - 80, 50}, {0, size.y / 2 - 135}, 28);
    panel.stageObjectiveText.Get()->GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;

    // The picture column (image0 the picture, image1 its caption) and the goals column with the
    // play button, side by side; right-to-left languages swap the two columns.
    GameObject& row = GateWidgets::Widget("Row", board, {size.x, 330}, {0, isLarge ? -40.f : -30.f}).Owner();
    RectTransform& picture = GateWidgets::Widget("Image0", row, {420, 330}, {-296, 0});
    panel.image0 = Ref<RectTransform>(&picture);
    RectTransform& captionBlock = GateWidgets::Widget("Image1", row, {420, 330}, {-296, 0});
    panel.image1 = Ref<RectTransform>(&captionBlock);
    if (isLarge) {
        GateWidgets::Panel("Frame", picture.Owner(), {400, 260}, {0, 30}, kWhite)
            .GetComponent<Image>()
            ->raycastTarget = false;
        Image& image = Picture("StageImage", picture.Owner(), "", {380, 240}, {0, 30});
        panel.panelImage = Ref<Image>(&image);
    }
    GameObject& caption =
        GateWidgets::Widget("CaptionContainer", captionBlock.Owner(), {420, 60}, {0, isLarge ? -135.f : 0})
            .Owner();
    TextLabel& captionText = Label("StageImageText", caption, {410, 60}, {0, 0}, 22);
    captionText.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    panel.stageImageText = Ref<TextLabel>(&captionText);
    RectTransform& goals = GateWidgets::Widget("Goals", row, {420, 330}, {262, 0});
    panel.goalsBlock = Ref<RectTransform>(&goals);
    panel.localizedLabels.push_back(label("MissionLabel", {200, 30}, {-360, size.y / 2 - 40}, 20));
    panel.localizedLabels.push_back(
        Ref<TextLabel>(&Label("CollectLabel", goals.Owner(), {400, 50}, {0, 100}, 26)));
    panel.localizedLabels.push_back(
        Ref<TextLabel>(&Label("FinishLabel", goals.Owner(), {400, 50}, {0, 40}, 26)));
    panel.localizedLabels[1].Get()->Owner().SetActive(false);  // the number line says "Mission n" already

    auto play =
        GateWidgets::Button("PlayButton", goals.Owner(), {300, 84}, {0, -120}, kYellow,
                            Call(manager, &LearningCenterLevelManager::OnClickStageDescriptionPlayButton));
    // Designed at a large size and drawn smaller, so both label sizes of the panel fit the button.
    play.label.Owner().GetTransform().localScale = {0.25f, 0.25f, 1};
    play.label.Owner().GetComponent<RectTransform>()->SetSizeDelta({1200, 330});
    play.label.GetText().bestFit = true;
    panel.localizedLabels.push_back(Ref<TextLabel>(&play.label));
    panel.ButtonText = Ref<TextLabel>(&play.label);

    auto close = GateWidgets::Button(
        "CloseButton", board, {70, 70}, {size.x / 2 - 35, size.y / 2 - 35}, kYellow,
        Call(manager, isLarge ? &LearningCenterLevelManager::OnClickCloseStageDescription
                              : &LearningCenterLevelManager::OnClickCloseStageDescriptionSmall));
    close.label.SetText("X");
    holder.SetActive(false);
    return panel;
}

void BuildCollaborationPanel(GameObject& root, LearningCenterLevelManager& manager,
                             LearningCenterLevelUIManager& view) {
    GameObject& holder = GateWidgets::Blocker("CollaborationPanel", root, kDim);
    GameObject& board = GateWidgets::Panel("Board", holder, {700, 360}, {0, 0}, kCream);
    view.collaborationPanelTitle = Ref<TextLabel>(&Label("Title", board, {640, 60}, {0, 120}, 34));
    TextLabel& description = Label("Description", board, {620, 160}, {0, 0}, 24);
    description.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    view.collaborationPanelDescription = Ref<TextLabel>(&description);
    GateWidgets::Button("CloseButton", board, {70, 70}, {315, 145}, kYellow,
                        Call(manager, &LearningCenterLevelManager::OnCloseCollaborationPanelBtnClick))
        .label.SetText("X");
    view.collaborationPanel = Ref<GameObject>(&holder);
    holder.SetActive(false);
}

void BuildDailyQuestionPanels(GameObject& root, LearningCenterLevelUIManager& view) {
    GameObject& title =
        GateWidgets::Panel("ProgramTitlePanel_PBRN", root, {420, 74}, {-230, 305}, kNightSoft);
    view.programTitlePanel_PBRN = Ref<GameObject>(&title);
    view.programTitleText_PBRN = Ref<TextLabel>(&Label("Title", title, {400, 60}, {0, 0}, 30, kWhite));
    title.SetActive(false);
    GameObject& status = GateWidgets::Panel("StatusPanel_PBRN", root, {360, 74}, {420, 305}, kNightSoft);
    view.statusPanel_PBRN = Ref<GameObject>(&status);
    view.statusTitleText_PBRN = Ref<TextLabel>(&Label("Title", status, {340, 26}, {0, 22}, 18, kWhite));
    view.notCompletedTitleText_PBRN =
        Ref<TextLabel>(&Label("NotCompletedTitle", status, {110, 24}, {-120, -12}, 16, kWhite));
    view.notCompletedCountText_PBRN =
        Ref<TextLabel>(&Label("NotCompletedCount", status, {50, 24}, {-40, -12}, 20, kYellow));
    view.completedTitleText_PBRN =
        Ref<TextLabel>(&Label("CompletedTitle", status, {110, 24}, {60, -12}, 16, kWhite));
    view.completedCountText_PBRN =
        Ref<TextLabel>(&Label("CompletedCount", status, {50, 24}, {140, -12}, 20, kYellow));
    status.SetActive(false);
}

// A panel of the program extras over the screen: a board with a title, a text, and its button.
struct ExtraPanel {
    GameObject& holder;
    TextLabel& title;
    TextLabel& content;
    TextLabel& button;
};
ExtraPanel MakeExtraPanel(const std::string& name, GameObject& root, std::function<void()> onButton,
                          const std::string& buttonText) {
    GameObject& holder = GateWidgets::Blocker(name, root, kDim);
    GameObject& board = GateWidgets::Panel("Frame", holder, {640, 340}, {0, 0}, kCream);
    TextLabel& title = Label("TitleText", board, {600, 60}, {0, 120}, 32);
    TextLabel& content = Label("ContentText", board, {580, 150}, {0, 10}, 24);
    content.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    TextLabel& arab = Label("ContentText_arab", board, {580, 150}, {0, 10}, 24);
    arab.SetRightToLeft(true);
    arab.Owner().SetActive(false);
    auto button = GateWidgets::Button("Button", board, {220, 70}, {0, -120}, kYellow, std::move(onButton));
    button.label.SetText(buttonText);
    holder.SetActive(false);
    return {holder, title, content, button.label};
}

LearningCenterLevelUIManager::CertButton MakeCertButton(const std::string& name, GameObject& root,
                                                        Vec2 position, std::function<void()> onClick) {
    LearningCenterLevelUIManager::CertButton parts;
    RectTransform& rect = GateWidgets::Widget(name, root, {220, 70}, position);
    Image& image = rect.Owner().AddComponent<Image>(kTileLocked, kWhite);
    Rounded(image);
    auto& button = rect.Owner().AddComponent<tw::engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    GameObject& light =
        GateWidgets::Panel("Light", rect.Owner(), {230, 80}, {0, 0}, Colour::FromHex(0xFFE680, 0.5f));
    light.GetComponent<Image>()->raycastTarget = false;
    light.SetAsFirstSibling();
    // A star badge, so that a certificate not yet earned still shows what it is.
    Picture("Badge", rect.Owner(), kStar, {44, 44}, {-78, 0});
    TextLabel& text = Label("Text", rect.Owner(), {150, 60}, {24, 0}, 22, kWhite);
    text.GetText().bestFit = true;
    text.GetText().bestFitMinSize = 12;
    parts.object = Ref<GameObject>(&rect.Owner());
    parts.light = Ref<GameObject>(&light);
    parts.text = Ref<GameObject>(&text.Owner());
    parts.image = Ref<Image>(&image);
    parts.lockedSprite = kTileLocked;
    parts.unlockedSprite = kTile;
    rect.Owner().SetActive(false);
    return parts;
}

void BuildCertificates(GameObject& root, LearningCenterLevelManager& manager,
                       LearningCenterLevelUIManager& view) {
    using M = LearningCenterLevelManager;
    view.hocCertBtn =
        MakeCertButton("HOCCertButton", root, {520, 305}, Call(manager, &M::OnHOCGetCertBtnClick));
    view.hocCertBtnText = Ref<TextLabel>(view.hocCertBtn.text.Get()->GetComponent<TextLabel>());
    view.twCertBtn = MakeCertButton("TWCertButton", root, {520, 305}, Call(manager, &M::OnTWGetCertBtnClick));
    view.twCertBtn.text.Get()->GetComponent<TextLabel>()->SetText("Certificate");

    ExtraPanel cannot = MakeExtraPanel("HOCCannotGetCertPanel", root,
                                       Call(manager, &M::OnHOCCannotGetCertPanelCrossBtnClick), "X");
    manager.hocCannotGetCertPanel = Ref<GameObject>(&cannot.holder);
    view.hocCannotGetTitleText = Ref<TextLabel>(&cannot.title);
    view.hocCannotGetContentText = Ref<TextLabel>(&cannot.content);
    ExtraPanel can = MakeExtraPanel("HOCCanGetCertPanel", root,
                                    Call(manager, &M::OnHOCCanGetCertPanelConfirmBtnClick), "");
    manager.hocCanGetCertPanel = Ref<GameObject>(&can.holder);
    manager.hocCanGetCertPanelText = Ref<TextLabel>(&can.content);
    manager.hocCanGetCertPanelText_arab = Ref<GameObject>(can.holder.FindChild("Frame/ContentText_arab"));
    view.hocCanGetTitleText = Ref<TextLabel>(&can.title);
    view.hocCanGetContentText = Ref<TextLabel>(&can.content);
    view.hocCanGetButtonText = Ref<TextLabel>(&can.button);
    manager.cannotGetTWCertPanel =
        Ref<GameObject>(&MakeExtraPanel("CannotGetTWCertPanel", root,
                                        Call(manager, &M::OnTWCannotGetCertPanelCrossBtnClick), "X")
                             .holder);
    manager.canGetTWCertPanel =
        Ref<GameObject>(&MakeExtraPanel("CanGetTWCertPanel", root,
                                        Call(manager, &M::OnTWCanGetCertPanelConfirmBtnClick), "OK")
                             .holder);
}

void BuildEnrolment(GameObject& root, LearningCenterLevelManager& manager,
                    LearningCenterLevelUIManager& view) {
    using M = LearningCenterLevelManager;
    GameObject& holder = GateWidgets::Blocker("EnrollTinkerweekPanel", root, kDim);
    GameObject& board = GateWidgets::Panel("Board", holder, {640, 420}, {0, 0}, kCream);
    Ref<LearningCenterLevelManager> owner(&manager);
    auto onChanged = [owner](const std::string& input) {
        if (LearningCenterLevelManager* live = owner.Get()) live->OnEnrollInfoFieldValueChanged(input);
    };
    constexpr auto kText = tw::engine::InputField::ContentType::Standard;
    GateWidgets::FieldParts school = GateWidgets::Field("SchoolNameField", board, {500, 72}, {0, 110}, kText);
    GateWidgets::FieldParts student =
        GateWidgets::Field("StudentNameField", board, {500, 72}, {0, 20}, kText);
    for (GateWidgets::FieldParts* field : {&school, &student}) {
        field->placeholder.GetText().colour = kLocked;
        field->field.onValueChanged.AddListener(onChanged);
    }
    view.schoolNameInputField = Ref<tw::engine::InputField>(&school.field);
    view.studentNameInputField = Ref<tw::engine::InputField>(&student.field);
    auto enroll = GateWidgets::Button("EnrollButton", board, {260, 76}, {0, -110}, kYellow,
                                      Call(manager, &M::OnEnrollTinkerweekBtnClick));
    enroll.label.SetText("OK");
    view.enrollTinkerweekBtn = Ref<CustomBtnBase>(&enroll.button);
    view.enrollTinkerweekPanel = Ref<GameObject>(&holder);
    holder.SetActive(false);

    GameObject& info = GateWidgets::Widget("EnrollInfo", root, {420, 74}, {230, 305}).Owner();
    view.enrollInfoObject = Ref<GameObject>(&info);
    GameObject& withLogout = GateWidgets::Panel("BaseWithLogout", info, {420, 74}, {0, 0}, kNightSoft);
    GateWidgets::Button("LogoutButton", withLogout, {110, 56}, {145, 0}, kYellow,
                        Call(manager, &M::OnTWLogoutBtnClick))
        .label.SetText("Logout");
    view.enrollInfoBaseWithLogout = Ref<GameObject>(&withLogout);
    view.enrollInfoBaseWithoutLogout =
        Ref<GameObject>(&GateWidgets::Panel("BaseWithoutLogout", info, {420, 74}, {0, 0}, kNightSoft));
    view.enrollSchoolNameText =
        Ref<TextLabel>(&Label("SchoolNameText", info, {260, 30}, {-60, 16}, 20, kWhite));
    view.enrollStudentNameText =
        Ref<TextLabel>(&Label("StudentNameText", info, {260, 30}, {-60, -16}, 20, kYellow));
    info.SetActive(false);
}

}  // namespace

SelectQuestionPanelBase& LearningCenterLevelScene::MakeMissionTile(GameObject& parent, TileKind kind) {
    switch (kind) {
        case TileKind::Collaboration:
            return MakeCollaborationTile(parent);
        case TileKind::DailyQuestion:
            return MakeSingleTile(parent, true);
        case TileKind::Single:
            break;
    }
    return MakeSingleTile(parent, false);
}

ChapterPanel& LearningCenterLevelScene::MakeChapterCard(GameObject& parent) { return MakeCard(parent); }

void LearningCenterLevelScene::Register(tw::engine::SceneManager& scenes) {
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::LearningCenterLevel),
                    [](tw::engine::Engine&) { Build(); });
}

void LearningCenterLevelScene::Build() {
    tw::engine::Canvas& canvas = GateWidgets::FittedCanvas(CanvasName, 0, {DesignWidth, DesignHeight});
    GameObject& root = canvas.Owner();
    GateWidgets::Blocker("Background", root, kNight).GetComponent<Image>()->raycastTarget = false;
    GameObject& screen = GateWidgets::Widget("Screen", root, {DesignWidth, DesignHeight}, {0, 0}).Owner();

    auto& view = screen.AddComponent<LearningCenterLevelUIManager>();
    auto& manager = screen.AddComponent<LearningCenterLevelManager>();
    manager.uiManager = Ref<LearningCenterLevelUIManager>(&view);
    auto tiles = [](TileKind kind) {
        return
            [kind](GameObject& parent) -> SelectQuestionPanelBase& { return MakeMissionTile(parent, kind); };
    };
    view.singleMissionPanelTemplate = tiles(TileKind::Single);
    view.pebblerunMissionPanelTemplate = tiles(TileKind::DailyQuestion);
    view.collaborationMissionPanelTemplate = tiles(TileKind::Collaboration);

    BuildPlanets(screen, manager, view);
    BuildCarousel(screen, manager, view);
    BuildTopBar(screen, manager, view);
    BuildDailyQuestionPanels(screen, view);
    BuildLevelList(screen, manager);
    BuildCollaborationPanel(screen, manager, view);
    BuildCertificates(screen, manager, view);
    BuildEnrolment(screen, manager, view);
    manager.stageDescriptionPanel = Ref<StageDescriptionPanel>(&BuildDescriptionPanel(screen, manager, true));
    manager.stageDescriptionPanelSmall =
        Ref<StageDescriptionPanel>(&BuildDescriptionPanel(screen, manager, false));
    // The loading screen covers the scene until its cards are ready.
    Tamblewood::Core::ScreenTemplates::Instantiate(tw::ui::UiShell::LoadingScreenPath);
}

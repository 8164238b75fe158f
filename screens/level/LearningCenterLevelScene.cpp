/*
 * Builds the learning-centre level screen in code. Register hands the scene manager a callback to
 * Build, which makes the canvas, puts the view and manager components on one object, and passes
 * them to helpers that create the widgets and store references in the components' fields. Clicks
 * come back through callbacks bound mostly to the manager. Chapter cards, mission tiles and level
 * entries are not made during Build: the components receive factory functions that create one
 * under a given parent. Panels that open over the screen are built once and start hidden, so
 * showing them later is a matter of activating an object.
 */
#include "screens/level/LearningCenterLevelScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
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
#include "screens/settings/SettingsPanelScreens.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "tutorial/LearningCenterTutorialManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/RightToLeftMirror.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/UiShell.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::TextAnchor;
using engine::Vec2;
using engine::WeakCallback;
using ui::Label;
using ui::PlainButton;
using ui::TextLabel;
namespace theme = ui::theme;

// One cell of a card's tile grid: four fit a row.
constexpr float kTileWidth = 104;
// Two rows and the gap between them fill a card's mission area exactly: 2 x 124 + 6 = 254. A
// taller tile needs a taller area in MakeCard, which then runs into the star bar.
constexpr float kTileHeight = 124;

// Serves as the stars of a single tile, the tick of a collaboration tile, the icon of the star bar
// and the badge of a certificate button.
constexpr const char* kStar = "Images/IAR/Star";
// Also the unlocked look of the certificate buttons.
constexpr const char* kTile = "Images/IAR/Tab_FullVersion";
constexpr const char* kTileExplorer = "Images/IAR/Tab_Explorer";
// Also the locked look of the certificate buttons, which they wear when created.
constexpr const char* kTileLocked = "Images/IAR/Tab_Unselected";
constexpr const char* kTileFinished = "Images/IAR/Tab_HourOfCode";

// A picture stretched over its rect, which lets touches through.
Image& Picture(const std::string& name, GameObject& parent, const std::string& sprite, Vec2 size,
               Vec2 position) {
    return ui::PictureBox(name, parent, sprite, size, position, ui::PictureFit::Stretch);
}

// A rounded picture stretched to any size, its corners kept.
Image& Rounded(Image& image) {
    image.type = Image::Type::Sliced;
    // The four borders are equal, so their order does not matter. The image is changed in place
    // and returned, which lets a caller wrap the call round an existing image.
    image.border = {theme::corner::Tile, theme::corner::Tile, theme::corner::Tile, theme::corner::Tile};
    return image;
}

// --- Templates ----------------------------------------------------------------------------------

SelectQuestionPanel_Single& MakeSingleTile(GameObject& parent, bool isDaily) {
    // The number is the parent's child count before this tile joins, plus one: a parent with two
    // children gets MissionTile3. It is unique while tiles are only added; removing one from the
    // middle lets a number come up again.
    RectTransform& rect =
        RectTransform::Create("MissionTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({kTileWidth, kTileHeight});
    GameObject& tileObject = rect.Owner();
    // The daily component derives from the plain one and is added in its place, not beside it. The
    // shared wiring below can therefore work through the base pointer for both kinds.
    SelectQuestionPanel_Single* tile = isDaily
                                           ? &tileObject.AddComponent<SelectQuestionPanel_Single_Pebblerun>()
                                           : &tileObject.AddComponent<SelectQuestionPanel_Single>();
    engine::Button& button =
        PlainButton("SelectButton", tileObject, {100, 100}, {0, 10}, theme::Untinted, kTile);
    // Relies on PlainButton putting an Image on the same object as the Button, since the result is
    // dereferenced without a check.
    tile->panelImage = Ref<Image>(&Rounded(*button.Owner().GetComponent<Image>()));
    // The tile starts with the kTile picture; this is just the path of the one to change to, so
    // creating a tile does not make it look locked.
    tile->panelLockSprite = kTileLocked;
    tile->selectButton = Ref<engine::Button>(&button);
    // The click goes to the tile itself and not to the screen's manager, so the code that creates
    // a tile has to give it what it needs to act on a click.
    button.onClick.AddListener(WeakCallback(*tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile->questionNoText =
        Ref<TextLabel>(&Label("QuestionNoText", button.Owner(), {90, 80}, {0, 0}, 44, theme::LightInk));
    // The stars stand at x = -32, 0 and 32, which leaves gaps of 2 between pictures 30 wide. They
    // are stored from left to right, so index 0 is the left one.
    for (int i = 0; i < 3; ++i) {
        Image& star =
            Picture("Star" + std::to_string(i + 1), tileObject, kStar, {30, 30}, {-32.f + 32.f * i, -52});
        // The object is switched off, not the image, and the list below holds objects too: a new
        // tile shows no stars until some are activated.
        star.Owner().SetActive(false);
        tile->stars.emplace_back(&star.Owner());
    }
    // Succeeds exactly when isDaily was true. The two extra parts reach past the tile's own edges
    // at 62 and -62: the date is centred at -74, below the tile, and the indicator at 66, across
    // its upper edge.
    if (auto* daily = dynamic_cast<SelectQuestionPanel_Single_Pebblerun*>(tile)) {
        daily->assignmentDate =
            Ref<TextLabel>(&Label("AssignmentDate", tileObject, {104, 22}, {0, -74}, 16, theme::LightInk));
        GameObject& today = ui::ColourPanel("TodayIndicator", tileObject, {84, 24}, {0, 66}, theme::Complete);
        daily->todayIndicator = Ref<GameObject>(&today);
        // The text is a child of the indicator, so hiding the indicator hides both.
        daily->todayIndicatorText =
            Ref<TextLabel>(&Label("Text", today, {84, 24}, {0, 0}, 16, theme::LightInk));
        today.SetActive(false);
    }
    return *tile;
}

// Makes the tile with a finished look instead of a locked one, and a single tick where a single
// tile has three stars. The number sits in the middle of the button and the two lines just above
// and below it, so their boxes overlap.
SelectQuestionPanel_Collaboration& MakeCollaborationTile(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("CollaborationTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({kTileWidth, kTileHeight});
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Collaboration>();
    engine::Button& button =
        PlainButton("SelectButton", rect.Owner(), {kTileWidth, 100}, {0, 10}, theme::Untinted, kTileExplorer);
    tile.panelImage = Ref<Image>(&Rounded(*button.Owner().GetComponent<Image>()));
    tile.panelFinishedSprite = kTileFinished;
    button.onClick.AddListener(WeakCallback(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile.txtNumber =
        Ref<TextLabel>(&Label("TxtNumber", button.Owner(), {60, 40}, {0, 0}, 30, theme::LightInk));
    TextLabel& upper = Label("UpperText", button.Owner(), {100, 30}, {0, 20}, 18, theme::LightInk);
    TextLabel& lower = Label("LowerText", button.Owner(), {100, 30}, {0, -16}, 18, theme::LightInk);
    // Both lines may shrink down to size 10, so that longer words still fit the button's width of
    // 104.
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

// Builds a card holding the parts of several program types at once and hands them to its
// ChapterPanel, which has to choose among them. The alternative name and the collaboration message
// start hidden. The padlock and the grey overlay start visible, so a new card looks locked and
// takes no touches until they are switched off.
ChapterPanel& MakeCard(GameObject& parent) {
    // Named by position, so each card has a path of its own.
    RectTransform& rect =
        RectTransform::Create("ChapterPanel" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({520, 400});
    GameObject& cardObject = rect.Owner();
    Image& background = cardObject.AddComponent<Image>("", theme::Board);
    // Touches that land on the card beside its tiles fall through to the drag area behind, so a
    // swipe may start there.
    background.raycastTarget = false;
    auto& card = cardObject.AddComponent<ChapterPanel>();
    card.background = Ref<Image>(&background);
    card.chapterNoText =
        Ref<TextLabel>(&Label("ChapterNoText", cardObject, {480, 34}, {0, 176}, 24, theme::Ink));
    // Long chapter names shrink onto two lines rather than lose their end.
    TextLabel& name = Label("ChapterName", cardObject, {480, 58}, {0, 132}, 30, theme::Ink);
    name.GetText().bestFit = true;
    name.GetText().bestFitMinSize = 18;
    card.chapterName = Ref<TextLabel>(&name);
    card.chapterName_PBRN =
        Ref<TextLabel>(&Label("ChapterName_PBRN", cardObject, {480, 60}, {0, 140}, 34, theme::Ink));
    // This name overlaps the boxes of the chapter number and the ordinary name, so the card is
    // readable with one arrangement or the other, not with both.
    card.chapterName_PBRN.Get()->Owner().SetActive(false);

    // Room for two rows of tiles between the name and the star bar.
    GameObject& mask = ui::PlacedRect("MissionMask", cardObject, {500, 254}, {0, -30}).Owner();
    // Centred at -30 with a height of 254, the area runs from -157 to 97. The name above ends at
    // 103 and the star bar below starts at -156, so there is no height to spare.
    card.missionMask = Ref<GameObject>(&mask);
    RectTransform& tiles = ui::PlacedRect("MissionParent", mask, {500, 254}, {0, 0});
    auto& grid = tiles.Owner().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {kTileWidth, kTileHeight};
    grid.spacing = {14, 6};
    grid.childAlignment = TextAnchor::MiddleCentre;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The most that the width allows: four tiles and three gaps take 4 x 104 + 3 x 14 = 458 of the
    // 500, while five would need 576.
    card.maxTilesPerRow = 4;
    card.missionParent = Ref<GameObject>(&tiles.Owner());

    GameObject& message = ui::PlacedRect("CollaborationMessage", cardObject, {480, 120}, {0, 10}).Owner();
    card.collaborationMessage = Ref<GameObject>(&message);
    card.collaborationMessageText = Ref<TextLabel>(&Label("Text", message, {480, 120}, {0, 0}, 26));
    // Lies in the same box as the left-to-right text. Both are children of the message object, so
    // hiding that object hides the pair, but once it is shown, one of the two has to stay empty or
    // be switched off.
    TextLabel& rtl = Label("Text_RTL", message, {480, 120}, {0, 0}, 26);
    rtl.SetRightToLeft(true);
    card.collaborationMessageText_RTL = Ref<TextLabel>(&rtl);
    message.SetActive(false);

    GameObject& stars = ui::PlacedRect("OverallStarStatus", cardObject, {420, 40}, {0, -176}).Owner();
    card.overallStarStatusObject = Ref<GameObject>(&stars);
    Picture("StarIcon", stars, kStar, {36, 36}, {-190, 0});
    ui::ColourPanel("Track", stars, {260, 18}, {-20, 0}, theme::Track).GetComponent<Image>()->raycastTarget =
        false;
    Image& bar =
        *ui::ColourPanel("GreenBar", stars, {260, 18}, {-20, 0}, theme::Complete).GetComponent<Image>();
    // A filled image draws just the share given by its fill amount. The track has the same size
    // and place and was created first, so it shows through as the part still to be earned.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    card.greenBar = Ref<Image>(&bar);
    card.totalNumberOfStars = Ref<TextLabel>(&Label("TotalNumberOfStars", stars, {100, 36}, {165, 0}, 24));
    // Read from the right in Arabic, as the tiles above count.
    ui::RightToLeftMirror::AttachToChildren(stars);

    // A padlock: its shackle above its body.
    // Placed from the card's bottom edge, where the programs without a star bar move it up.
    RectTransform& lockRect = RectTransform::Create("ImgLock", cardObject);
    // The anchor is the middle of the bottom edge, so 120 counts upwards from there. On a card 400
    // high that puts the padlock's centre 80 below the card's centre.
    lockRect.Place({0.5f, 0}, {0.5f, 0.5f}, {70, 80}, {0, 120});
    GameObject& lock = lockRect.Owner();
    ui::ColourPanel("Shackle", lock, {40, 44}, {0, 18}, theme::Ink).GetComponent<Image>()->raycastTarget =
        false;
    // The hole is a smaller panel in the card's own background colour, which turns the solid block
    // behind it into an arch 8 wide at the sides and 10 at the top. It has to change with the
    // card's colour. The body comes last and covers the open lower end.
    ui::ColourPanel("ShackleHole", lock, {24, 32}, {0, 14}, theme::Board)
        .GetComponent<Image>()
        ->raycastTarget = false;
    ui::ColourPanel("Body", lock, {64, 46}, {0, -16}, theme::Locked).GetComponent<Image>()->raycastTarget =
        false;
    card.imgLock = Ref<GameObject>(&lock);

    // Has the card's full size and is created after the other parts, so it lies over them, padlock
    // included.
    GameObject& overlay = ui::ColourPanel("GreyOverlay", cardObject, {520, 400}, {0, 0}, theme::DimSoft);
    overlay.GetComponent<Image>()->raycastTarget = true;  // a dimmed card is not played
    card.greyOverlay = Ref<GameObject>(&overlay);
    return card;
}

// Makes one row of the level list. Choosing it calls the entry's own ChooseLevel, so the entry
// must have been told its level before it can be pressed.
LevelSelect& MakeLevelEntry(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("LevelSelect" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({360, 70});
    auto& entry = rect.Owner().AddComponent<LevelSelect>();
    // Moved up by 3, the button covers -29 to 35 of a row that spans -35 to 35. The strip of 6
    // left below holds the separator at -33.
    engine::Button& button = PlainButton("ChooseButton", rect.Owner(), {360, 64}, {0, 3}, theme::Board);
    button.onClick.AddListener(WeakCallback(entry, &LevelSelect::ChooseLevel));
    entry.levelNumber =
        Ref<TextLabel>(&Label("LevelNumber", button.Owner(), {90, 50}, {-125, 0}, 24, theme::Ink));
    entry.levelName = Ref<TextLabel>(
        &Label("LevelName", button.Owner(), {250, 50}, {50, 0}, 24, theme::Ink, TextAnchor::MiddleLeft));
    GameObject& separator = ui::ColourPanel("Separator", rect.Owner(), {320, 2}, {0, -33}, theme::Track);
    entry.separator = Ref<GameObject>(&separator);
    return entry;
}

// --- Parts of the screen ------------------------------------------------------------------------

void BuildTopBar(GameObject& root, LearningCenterLevelManager& manager, LearningCenterLevelUIManager& view) {
    ui::ButtonParts back = GamePictures::IconButton(
        "BackButton", root, {84, 84}, {-570, 305}, "Icon_Quit",
        WeakCallback(manager, &LearningCenterLevelManager::OnBackToSelectProgramBtnClick));
    // The game scene's round button, pointing back with the carousel's arrow.
    GameObject* iconObject = back.object.FindChild("Icon");
    // Both lookups may come back empty: without an Icon child, or without an Image on it, the
    // button simply keeps the picture it was created with.
    if (Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr) {
        icon->sprite = "Images/IAR/Arrow_Left";
        icon->colour = theme::Ink;
    }
    GameObject& frame = ui::ColourPanel("LevelFrame", root, {420, 74}, {-230, 305}, theme::hue::NightSoft);
    manager.levelNumberText =
        Ref<TextLabel>(&Label("LevelNumberText", frame, {120, 60}, {-135, 0}, 28, theme::ButtonFace));
    // "المستوى 1" is twice as wide as "Lv 1": it shrinks to stay in the frame, on one line.
    engine::Text& number = manager.levelNumberText.Get()->GetText();
    number.bestFit = true;
    number.bestFitMinSize = 16;
    number.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    manager.levelNameText = Ref<TextLabel>(
        &Label("LevelNameText", frame, {210, 60}, {35, 0}, 28, theme::LightInk, TextAnchor::MiddleLeft));
    GameObject& selection = ui::PlacedRect("LevelSelectionPanel", frame, {420, 74}, {0, 0}).Owner();
    view.levelSelectionPanel = Ref<GameObject>(&selection);
    // The down and up buttons share one place, and exactly one should be active. Down starts
    // active and up hidden, which matches the list being closed at first.
    auto down =
        ui::TintedButton("LevelSelectionDownButton", selection, {64, 56}, {170, 0}, theme::ButtonFace,
                         WeakCallback(manager, &LearningCenterLevelManager::OnClickOpenLevelSelection));
    ui::PictureBox("Icon", down.object, "Images/InGame/Icon_Down", {44, 44}, {0, 0});
    manager.levelSelectionDownBtn = Ref<GameObject>(&down.object);
    auto up =
        ui::TintedButton("LevelSelectionUpButton", selection, {64, 56}, {170, 0}, theme::ButtonFace,
                         WeakCallback(manager, &LearningCenterLevelManager::OnClickCloseLevelSelection));
    ui::PictureBox("Icon", up.object, "Images/InGame/Icon_Up", {44, 44}, {0, 0});
    up.object.SetActive(false);
    manager.levelSelectionUpBtn = Ref<GameObject>(&up.object);
    // Hides both buttons whatever their own state. The level name beside them stays visible
    // because it hangs on the frame and not on this panel.
    selection.SetActive(false);

    auto report = ui::TintedButton("InAppReportButton", root, {200, 70}, {400, 305}, theme::ButtonFace,
                                   WeakCallback(manager, &LearningCenterLevelManager::OnInAppReportBtnClick));
    // Stands where the certificate buttons stand and within the daily status panel's area, so it
    // starts hidden and should be shown only when those are not.
    report.object.SetActive(false);
    view.inAppReportBtn = Ref<GameObject>(&report.object);
    view.inAppReportBtnText = Ref<TextLabel>(&report.label);
}

void BuildLevelList(GameObject& root, LearningCenterLevelManager& manager) {
    GameObject& overlay = ui::PlacedRect("LevelSelectionOverlay", root, {1280, 720}, {0, 0}).Owner();
    overlay.AddComponent<Image>("", theme::DimSoft);
    // Lines up with the level frame: the same x of -230, and an upper edge at 110 + 150 = 260,
    // just below the frame's lower edge at 268. Moving the frame means moving the list.
    RectTransform& list = ui::PlacedRect("LevelList", overlay, {380, 300}, {-230, 110});
    list.Owner().AddComponent<Image>("", theme::Board);
    auto& column = list.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCentre;
    // With control and expansion off, the column positions its rows but leaves them the 360 x 70
    // that MakeLevelEntry gives them. Four rows take 280 of the list's 300.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    manager.levelSelectionParent = Ref<GameObject>(&list.Owner());
    // The written return type is needed: without it the lambda would return a copy of the entry
    // instead of a reference to the component in the scene.
    manager.levelSelectTemplate = [](GameObject& parent) -> LevelSelect& { return MakeLevelEntry(parent); };
    manager.levelSelectionOverlay = Ref<GameObject>(&overlay);
    overlay.SetActive(false);
}

// Builds the backdrop, with the aura and the planets centred on the same point far below the
// middle. With a lower screen edge at -360, the top 180 of the aura and the top 60 of a planet
// rise into view.
void BuildPlanets(GameObject& root, LearningCenterLevelManager& manager, LearningCenterLevelUIManager& view) {
    Image& aura = Picture("Aura", root, "Images/IAR/Disk_Back", {760, 760}, {0, -560});
    view.auraImage = Ref<Image>(&aura);
    view.auraColours = {theme::WithAlpha(theme::hue::Leaf, 0.35f), theme::WithAlpha(theme::hue::Sky, 0.35f),
                        theme::WithAlpha(theme::hue::Amber, 0.35f),
                        theme::WithAlpha(theme::hue::Tomato, 0.35f)};
    const char* planets[] = {"Images/IAR/LevelIcon_Explorer_1", "Images/IAR/LevelIcon_FullVersion_1",
                             "Images/IAR/LevelIcon_FullVersion_2", "Images/IAR/LevelIcon_HourOfCode_1"};
    // The count is written out and must match the array above: a fifth picture needs a 5 here. A
    // planet's index in planetList is its position in that array.
    for (int i = 0; i < 4; ++i) {
        Image& planet = Picture("Planet" + std::to_string(i), root, planets[i], {520, 520}, {0, -560});
        // The planets share one place, so they start hidden and should be shown one at a time.
        planet.Owner().SetActive(false);
        manager.planetList.emplace_back(&planet.Owner());
    }
}

// Joins three users to one set of cards: the manager and the paging component hold the same
// chapterParent, and the drag controller and the arrows both act on that paging component. The
// arrows are siblings created after the drag area, so they lie over its ends and receive their own
// presses.
void BuildCarousel(GameObject& root, LearningCenterLevelManager& manager,
                   LearningCenterLevelUIManager& view) {
    RectTransform& area = ui::PlacedRect("ChapterDragArea", root, {1280, 440}, {0, -10});
    // This picture is there to be touched, not seen. Without a graphic of its own the area would
    // have nothing for a touch to hit, and a drag beside the cards would be lost.
    area.Owner().AddComponent<Image>("", theme::ClearBlack);
    auto& paging = area.Owner().AddComponent<ChapterPanelPaging>();
    auto& drag = area.Owner().AddComponent<ChapterPagingDragController>();
    drag.chapterPanelPagingObj = Ref<ChapterPanelPaging>(&paging);
    GameObject& cards = ui::PlacedRect("ChapterParent", area.Owner(), {520, 400}, {0, 0}).Owner();
    paging.chapterParent = Ref<GameObject>(&cards);
    manager.chapterParent = Ref<GameObject>(&cards);
    manager.chapterPanelPaging = Ref<ChapterPanelPaging>(&paging);
    manager.chapterTemplate = [](GameObject& parent) -> ChapterPanel& {
        return LearningCenterLevelScene::MakeChapterCard(parent);
    };

    // This helper captures the locals by reference, which is fine because it runs only within this
    // function. The click listener outlives the call, so it copies the direction and reaches the
    // paging component through a Ref that is tested for being alive.
    auto arrow = [&](const char* name, float x, const char* sprite, int direction) {
        engine::Button& button = PlainButton(name, root, {90, 90}, {x, -10}, theme::ButtonFace, sprite);
        button.onClick.AddListener(engine::IfAlive(
            Ref(&paging), [direction](ChapterPanelPaging& live) { live.OnClickArrowSwipe(direction); }));
        button.Owner().SetActive(false);
        // The view gets the arrows as a list, left before right, while paging gets them as two
        // named fields: the same two objects under two owners of their visibility.
        view.chapterArrows.emplace_back(&button.Owner());
        return Ref<GameObject>(&button.Owner());
    };
    // The last argument is the direction passed on to OnClickArrowSwipe: 0 for left and 1 for
    // right.
    paging.leftArrow = arrow("LeftArrow", -580, "Images/IAR/Arrow_Left", 0);
    paging.rightArrow = arrow("RightArrow", 580, "Images/IAR/Arrow_Right", 1);
}

// Called twice, for a large panel with a picture and a small one without. The two differ in object
// name, board size and close handler but share the play handler, so the manager has to know which
// panel is open when play is pressed.
StageDescriptionPanel& BuildDescriptionPanel(GameObject& root, LearningCenterLevelManager& manager,
                                             bool isLarge) {
    const std::string name = isLarge ? "StageDescriptionPanel" : "StageDescriptionPanelSmall";
    GameObject& holder = ui::TouchBlocker(name, root, theme::DimSoft);
    auto& panel = holder.AddComponent<StageDescriptionPanel>();
    const Vec2 size = isLarge ? Vec2{980, 600} : Vec2{720, 520};
    GameObject& board = ui::ColourPanel("Board", holder, size, {0, 0}, theme::Board);
    // Positions count from the board's centre, so size.y / 2 - 40 means 40 below the upper edge:
    // 260 on the board 600 high and 220 on the one 520 high.
    auto label = [&](const std::string& labelName, Vec2 labelSize, Vec2 position, int fontSize) {
        return Ref<TextLabel>(&Label(labelName, board, labelSize, position, fontSize));
    };
    // The order in which localizedLabels is filled is a contract: 0 objective, 1 mission, 2
    // collect, 3 finish, 4 play. Index 1 is used further down, so a label inserted before it would
    // get the wrong one hidden.
    panel.localizedLabels.push_back(label("ObjectiveLabel", {600, 40}, {0, size.y / 2 - 40}, 26));
    panel.stageNumText = label("StageNumText", {600, 50}, {0, size.y / 2 - 85}, 34);
    panel.stageObjectiveText = label("StageObjectiveText", {size.x - 80, 50}, {0, size.y / 2 - 135}, 28);
    panel.stageObjectiveText.Get()->GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;

    // The picture column (image0 the picture, image1 its caption) and the goals column with the
    // play button, side by side; right-to-left languages swap the two columns.
    GameObject& row = ui::PlacedRect("Row", board, {size.x, 330}, {0, isLarge ? -40.f : -30.f}).Owner();
    RectTransform& picture = ui::PlacedRect("Image0", row, {420, 330}, {-296, 0});
    panel.image0 = Ref<RectTransform>(&picture);
    RectTransform& captionBlock = ui::PlacedRect("Image1", row, {420, 330}, {-296, 0});
    panel.image1 = Ref<RectTransform>(&captionBlock);
    // The small panel leaves panelImage unset, so code that handles both panels must test it
    // before use.
    if (isLarge) {
        ui::ColourPanel("Frame", picture.Owner(), {400, 260}, {0, 30}, theme::hue::White)
            .GetComponent<Image>()
            ->raycastTarget = false;
        Image& image = Picture("StageImage", picture.Owner(), "", {380, 240}, {0, 30});
        panel.panelImage = Ref<Image>(&image);
    }
    // Beside a picture the caption's box starts at -105, just under the frame that ends at -100.
    // Without one, the caption moves to the middle of its column.
    GameObject& caption =
        ui::PlacedRect("CaptionContainer", captionBlock.Owner(), {420, 60}, {0, isLarge ? -135.f : 0})
            .Owner();
    TextLabel& captionText = Label("StageImageText", caption, {410, 60}, {0, 0}, 22);
    captionText.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Tips run longer in some languages than in English: the type shrinks to keep them in the box.
    captionText.GetText().bestFit = true;
    captionText.GetText().bestFitMinSize = 14;
    panel.stageImageText = Ref<TextLabel>(&captionText);
    RectTransform& goals = ui::PlacedRect("Goals", row, {420, 330}, {262, 0});
    panel.goalsBlock = Ref<RectTransform>(&goals);
    panel.localizedLabels.push_back(label("MissionLabel", {200, 30}, {-360, size.y / 2 - 40}, 20));
    panel.localizedLabels.push_back(
        Ref<TextLabel>(&Label("CollectLabel", goals.Owner(), {400, 50}, {0, 100}, 26)));
    panel.localizedLabels.push_back(
        Ref<TextLabel>(&Label("FinishLabel", goals.Owner(), {400, 50}, {0, 40}, 26)));
    panel.localizedLabels[1].Get()->Owner().SetActive(false);  // the number line says "Mission n" already
    panel.blockTargetText =
        Ref<TextLabel>(&Label("BlockTargetLabel", goals.Owner(), {400, 50}, {0, -20}, 26));

    auto play = ui::TintedButton(
        "PlayButton", goals.Owner(), {300, 84}, {0, -120}, theme::ButtonFace,
        WeakCallback(manager, &LearningCenterLevelManager::OnClickStageDescriptionPlayButton));
    // Designed at a large size and drawn smaller, so both label sizes of the panel fit the button.
    play.label.Owner().GetTransform().SetLocalScale({0.25f, 0.25f, 1});
    // At a quarter scale 1200 x 330 comes to 300 x 82.5, which just fits the button of 300 x 84.
    // The scale and this size must be changed together.
    play.label.Owner().GetComponent<RectTransform>()->SetSizeDelta({1200, 330});
    play.label.GetText().bestFit = true;
    panel.localizedLabels.push_back(Ref<TextLabel>(&play.label));
    // The same label is held twice, as the last of localizedLabels and here, so whichever text is
    // set later wins.
    panel.ButtonText = Ref<TextLabel>(&play.label);

    // Half the button's width in from both edges puts it flush in the corner: on the large board
    // its centre is at {455, 265}. The handler is chosen by panel, so closing one does not run the
    // other's close.
    auto close = ui::TintedButton(
        "CloseButton", board, {70, 70}, {size.x / 2 - 35, size.y / 2 - 35}, theme::ButtonFace,
        WeakCallback(manager, isLarge ? &LearningCenterLevelManager::OnClickCloseStageDescription
                                      : &LearningCenterLevelManager::OnClickCloseStageDescriptionSmall));
    ui::ShowPicture(close.label, ui::icon::Close);
    holder.SetActive(false);
    return panel;
}

// The texts are handed to the view and the close click to the manager, which is why both are
// passed in. The close button sits flush in the corner, since 700 / 2 - 35 = 315 and 360 / 2 - 35
// = 145.
void BuildCollaborationPanel(GameObject& root, LearningCenterLevelManager& manager,
                             LearningCenterLevelUIManager& view) {
    GameObject& holder = ui::TouchBlocker("CollaborationPanel", root, theme::DimSoft);
    GameObject& board = ui::ColourPanel("Board", holder, {700, 360}, {0, 0}, theme::Board);
    view.collaborationPanelTitle = Ref<TextLabel>(&Label("Title", board, {640, 60}, {0, 120}, 34));
    TextLabel& description = Label("Description", board, {620, 160}, {0, 0}, 24);
    description.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    view.collaborationPanelDescription = Ref<TextLabel>(&description);
    ui::ShowPicture(ui::TintedButton(
                        "CloseButton", board, {70, 70}, {315, 145}, theme::ButtonFace,
                        WeakCallback(manager, &LearningCenterLevelManager::OnCloseCollaborationPanelBtnClick))
                        .label,
                    ui::icon::Close);
    view.collaborationPanel = Ref<GameObject>(&holder);
    holder.SetActive(false);
}

// Needs no manager, because nothing built here can be pressed. The panels are an alternative to
// the ordinary top bar.
void BuildDailyQuestionPanels(GameObject& root, LearningCenterLevelUIManager& view) {
    GameObject& title =
        ui::ColourPanel("ProgramTitlePanel_PBRN", root, {420, 74}, {-230, 305}, theme::hue::NightSoft);
    view.programTitlePanel_PBRN = Ref<GameObject>(&title);
    view.programTitleText_PBRN =
        Ref<TextLabel>(&Label("Title", title, {400, 60}, {0, 0}, 30, theme::LightInk));
    // Has exactly the place and size of the level frame, so the two should not be visible
    // together.
    title.SetActive(false);
    // Left of the settings gear, which would cover its right end.
    GameObject& status =
        ui::ColourPanel("StatusPanel_PBRN", root, {360, 74}, {330, 305}, theme::hue::NightSoft);
    view.statusPanel_PBRN = Ref<GameObject>(&status);
    view.statusTitleText_PBRN =
        Ref<TextLabel>(&Label("Title", status, {340, 26}, {0, 22}, 18, theme::LightInk));
    // The words and counts form one line of boxes that meet edge to edge: this one ends at -120 +
    // 55 = -65, where its count begins. Widening one means moving its neighbours.
    view.notCompletedTitleText_PBRN =
        Ref<TextLabel>(&Label("NotCompletedTitle", status, {110, 24}, {-120, -12}, 16, theme::LightInk));
    // The counts' boxes are as tall as a line of their type, or the line is cut away whole.
    view.notCompletedCountText_PBRN =
        Ref<TextLabel>(&Label("NotCompletedCount", status, {50, 30}, {-40, -12}, 20, theme::ButtonFace));
    view.completedTitleText_PBRN =
        Ref<TextLabel>(&Label("CompletedTitle", status, {110, 24}, {60, -12}, 16, theme::LightInk));
    view.completedCountText_PBRN =
        Ref<TextLabel>(&Label("CompletedCount", status, {50, 30}, {140, -12}, 20, theme::ButtonFace));
    // Turned about the panel's middle in Arabic: the first word and its count start the line on
    // either side.
    ui::RightToLeftMirror::AttachToChildren(status);
    status.SetActive(false);
}

// A panel of the program extras over the screen: a board with a title, a text, and its button.
struct ExtraPanel {
    // These are references to objects in the scene: the struct owns nothing, and it is of use only
    // while the panel exists. Callers read it straight away and store Refs instead.
    GameObject& holder;
    TextLabel& title;
    TextLabel& content;
    TextLabel& button;
};
// Builds a hidden dialogue whose single button runs the given callback. The dialogue does not
// close itself, so the callback has to do that.
ExtraPanel MakeExtraPanel(const std::string& name, GameObject& root, std::function<void()> onButton,
                          const std::string& buttonText) {
    GameObject& holder = ui::TouchBlocker(name, root, theme::DimSoft);
    GameObject& board = ui::ColourPanel("Frame", holder, {640, 340}, {0, 0}, theme::Board);
    TextLabel& title = Label("TitleText", board, {600, 60}, {0, 120}, 32);
    TextLabel& content = Label("ContentText", board, {580, 150}, {0, 10}, 24);
    content.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // This second content label is not part of the returned struct. BuildCertificates finds it by
    // the path Frame/ContentText_arab, so neither name may change without the other place.
    TextLabel& arab = Label("ContentText_arab", board, {580, 150}, {0, 10}, 24);
    arab.SetRightToLeft(true);
    arab.Owner().SetActive(false);
    auto button =
        ui::TintedButton("Button", board, {220, 70}, {0, -120}, theme::ButtonFace, std::move(onButton));
    button.label.SetText(buttonText);
    holder.SetActive(false);
    return {holder, title, content, button.label};
}

// Returns the pieces by value as a bundle of Refs, with both picture paths, so that the view can
// switch the button between locked and unlocked. It starts hidden and with the locked picture.
LearningCenterLevelUIManager::CertButton MakeCertButton(const std::string& name, GameObject& root,
                                                        Vec2 position, std::function<void()> onClick) {
    LearningCenterLevelUIManager::CertButton parts;
    RectTransform& rect = ui::PlacedRect(name, root, {220, 70}, position);
    Image& image = rect.Owner().AddComponent<Image>(kTileLocked, theme::Untinted);
    Rounded(image);
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    // Ten larger than the button in both directions, so a rim of 5 shows all round. As a child it
    // lies over the button's picture, which its half transparency lets through, and as the first
    // sibling it stays behind the badge and text.
    GameObject& light =
        ui::ColourPanel("Light", rect.Owner(), {230, 80}, {0, 0}, theme::WithAlpha(theme::hue::Butter, 0.5f));
    light.GetComponent<Image>()->raycastTarget = false;
    light.SetAsFirstSibling();
    // A star badge, so that a certificate not yet earned still shows what it is.
    Picture("Badge", rect.Owner(), kStar, {44, 44}, {-78, 0});
    TextLabel& text = Label("Text", rect.Owner(), {150, 60}, {24, 0}, 22, theme::LightInk);
    text.GetText().bestFit = true;
    text.GetText().bestFitMinSize = 12;
    // Takes the same place as the text, so the view should show one or the other. At first it is
    // the text.
    Image& padlock = ui::PictureBox("Padlock", rect.Owner(), "Images/InGame/Icon_Padlock", {48, 48}, {24, 0},
                                    ui::PictureFit::KeepAspect);
    padlock.Owner().SetActive(false);
    parts.padlock = Ref<GameObject>(&padlock.Owner());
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
    // Must come before the next statement, which reads the text object out of the returned parts.
    // Both certificate buttons stand at {400, 305}, so at most one should be shown.
    view.hocCertBtn =
        MakeCertButton("HOCCertButton", root, {400, 305}, WeakCallback(manager, &M::OnHOCGetCertBtnClick));
    view.hocCertBtnText = Ref<TextLabel>(view.hocCertBtn.text.Get()->GetComponent<TextLabel>());
    view.twCertBtn =
        MakeCertButton("TWCertButton", root, {400, 305}, WeakCallback(manager, &M::OnTWGetCertBtnClick));
    view.twCertBtn.text.Get()->GetComponent<TextLabel>()->SetText("Certificate");

    ExtraPanel cannot = MakeExtraPanel("HOCCannotGetCertPanel", root,
                                       WeakCallback(manager, &M::OnHOCCannotGetCertPanelCrossBtnClick), "X");
    manager.hocCannotGetCertPanel = Ref<GameObject>(&cannot.holder);
    view.hocCannotGetTitleText = Ref<TextLabel>(&cannot.title);
    view.hocCannotGetContentText = Ref<TextLabel>(&cannot.content);
    ExtraPanel can = MakeExtraPanel("HOCCanGetCertPanel", root,
                                    WeakCallback(manager, &M::OnHOCCanGetCertPanelConfirmBtnClick), "");
    manager.hocCanGetCertPanel = Ref<GameObject>(&can.holder);
    // The same label also goes to the view as hocCanGetContentText, so a text written through
    // either field replaces the other's.
    manager.hocCanGetCertPanelText = Ref<TextLabel>(&can.content);
    // The search starts at the holder, so the path begins with the board's name, Frame.
    manager.hocCanGetCertPanelText_arab = Ref<GameObject>(can.holder.FindChild("Frame/ContentText_arab"));
    view.hocCanGetTitleText = Ref<TextLabel>(&can.title);
    view.hocCanGetContentText = Ref<TextLabel>(&can.content);
    view.hocCanGetButtonText = Ref<TextLabel>(&can.button);
    // The returned struct is a temporary, but its holder member is a reference, so the address
    // taken is that of the object in the scene and stays valid after this statement.
    manager.cannotGetTWCertPanel =
        Ref<GameObject>(&MakeExtraPanel("CannotGetTWCertPanel", root,
                                        WeakCallback(manager, &M::OnTWCannotGetCertPanelCrossBtnClick), "X")
                             .holder);
    manager.canGetTWCertPanel =
        Ref<GameObject>(&MakeExtraPanel("CanGetTWCertPanel", root,
                                        WeakCallback(manager, &M::OnTWCanGetCertPanelConfirmBtnClick), "OK")
                             .holder);
}

void BuildEnrolment(GameObject& root, LearningCenterLevelManager& manager,
                    LearningCenterLevelUIManager& view) {
    using M = LearningCenterLevelManager;
    GameObject& holder = ui::TouchBlocker("EnrollTinkerweekPanel", root, theme::DimSoft);
    GameObject& board = ui::ColourPanel("Board", holder, {640, 420}, {0, 0}, theme::Board);
    // One callback serves both fields, so a change in either lets the manager look at the two
    // together.
    const auto onChanged = WeakCallback(manager, &M::OnEnrollInfoFieldValueChanged);
    constexpr auto kText = engine::InputField::ContentType::Standard;
    ui::FieldParts school = ui::FormField("SchoolNameField", board, {500, 72}, {0, 110}, kText);
    ui::FieldParts student = ui::FormField("StudentNameField", board, {500, 72}, {0, 20}, kText);
    for (ui::FieldParts* field : {&school, &student}) {
        field->placeholder.GetText().colour = theme::Locked;
        field->field.onValueChanged.AddListener(onChanged);
    }
    // The view keeps the input fields themselves, so what was typed is read through it and not
    // through the manager.
    view.schoolNameInputField = Ref<engine::InputField>(&school.field);
    view.studentNameInputField = Ref<engine::InputField>(&student.field);
    auto enroll = ui::TintedButton("EnrollButton", board, {260, 76}, {0, -110}, theme::ButtonFace,
                                   WeakCallback(manager, &M::OnEnrollTinkerweekBtnClick));
    enroll.label.SetText("OK");
    view.enrollTinkerweekBtn = Ref<ui::CustomBtnBase>(&enroll.button);
    // The event cannot be played without enrolling, so closing the form leaves it.
    ui::RoundIconButton("CloseButton", board, {72, 72}, {270, 160}, ui::icon::Close,
                        WeakCallback(manager, &M::OnBackToSelectProgramBtnClick));
    view.enrollTinkerweekPanel = Ref<GameObject>(&holder);
    holder.SetActive(false);

    // Directly below the level frame: that ends at 268 and this starts at 228 + 37 = 265.
    GameObject& info = ui::PlacedRect("EnrollInfo", root, {420, 74}, {-230, 228}).Owner();
    view.enrollInfoObject = Ref<GameObject>(&info);
    // Two backgrounds in one place, with and without the logout button. Both start active inside a
    // hidden parent, so the view has to pick one when it shows the parent.
    GameObject& withLogout =
        ui::ColourPanel("BaseWithLogout", info, {420, 74}, {0, 0}, theme::hue::NightSoft);
    ui::TintedButton("LogoutButton", withLogout, {110, 56}, {145, 0}, theme::ButtonFace,
                     WeakCallback(manager, &M::OnTWLogoutBtnClick))
        .label.SetText("Logout");
    view.enrollInfoBaseWithLogout = Ref<GameObject>(&withLogout);
    view.enrollInfoBaseWithoutLogout = Ref<GameObject>(
        &ui::ColourPanel("BaseWithoutLogout", info, {420, 74}, {0, 0}, theme::hue::NightSoft));
    // The names are created after both backgrounds and hang on their common parent, so they appear
    // over whichever is chosen. They end at x = 70, clear of the logout button, which starts at
    // 90.
    view.enrollSchoolNameText =
        Ref<TextLabel>(&Label("SchoolNameText", info, {260, 30}, {-60, 16}, 20, theme::LightInk));
    view.enrollStudentNameText =
        Ref<TextLabel>(&Label("StudentNameText", info, {260, 30}, {-60, -16}, 20, theme::ButtonFace));
    info.SetActive(false);
}

}  // namespace

// Gives callers the base type, so they need not know which component a tile carries. The switch
// has no default, which lets a compiler warn when a new kind is added; Single, like a value
// outside the enum, reaches the last return.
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

// The public way to MakeCard, which is private to this source file.
ChapterPanel& LearningCenterLevelScene::MakeChapterCard(GameObject& parent) { return MakeCard(parent); }

// Build is handed over inside a callback and not called here, so registering creates no objects.
// The engine argument is unused.
void LearningCenterLevelScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::LearningCenterLevel),
                    [](engine::Engine&) { Build(); });
}

// The order matters: the components must exist before the helpers, which fill their fields and
// bind callbacks to them. Siblings made later lie over earlier ones, so the planets come first as
// the backdrop, then the cards, and the panels that cover the screen after those.
void LearningCenterLevelScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {DesignWidth, DesignHeight});
    GameObject& root = canvas.Owner();
    // Covers the canvas for its colour alone; with its touches switched off it does not stop any.
    ui::TouchBlocker("Background", root, theme::hue::Night).GetComponent<Image>()->raycastTarget = false;
    GameObject& screen = ui::PlacedRect("Screen", root, {DesignWidth, DesignHeight}, {0, 0}).Owner();

    // The fields of both components are filled after they are added, so neither may rely on them
    // while it is being added.
    auto& view = screen.AddComponent<LearningCenterLevelUIManager>();
    auto& manager = screen.AddComponent<LearningCenterLevelManager>();
    manager.uiManager = Ref<LearningCenterLevelUIManager>(&view);
    // A factory of factories: given a kind, it returns a function that makes one such tile per
    // call. The kind is captured by value because the inner function is stored in the view and
    // outlives this parameter.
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
    SettingsPanelScreens::BuildLCSettingsPanel();
    // Built after the screen's other parts, so that an open description covers them.
    manager.stageDescriptionPanel = Ref<StageDescriptionPanel>(&BuildDescriptionPanel(screen, manager, true));
    manager.stageDescriptionPanelSmall =
        Ref<StageDescriptionPanel>(&BuildDescriptionPanel(screen, manager, false));
    // The introduction of a child's first visit, in the speech panel over the screen.
    tutorial::TutorialManager& speech = TutorialPanelScreen::Build();
    // The introduction sits on the speech panel's own object and not on the screen, so the panel
    // has to be built first, and the two live and die together.
    auto& introduction = speech.Owner().AddComponent<tutorial::LearningCenterTutorialManager>();
    introduction.tutorialPanel = Ref<tutorial::TutorialManager>(&speech);
    // The loading screen covers the scene until its cards are ready.
    Tamblewood::Core::ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath);
}

}  // namespace tw::screens

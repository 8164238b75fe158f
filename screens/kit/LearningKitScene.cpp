/*
 * Builds the learning kit's screen as an object tree in code. Build puts the view, the chapter
 * page and the hub on one "Screen" object first, because the helpers after it store references in
 * those three and bind button callbacks to them. The helpers create children in drawing order, so
 * a later sibling lies over an earlier one. Cards and tiles are not made here: the page receives
 * template functions and calls them once it has stages to show. Objects meant to be seen later
 * start inactive, and the hub or the page switches them on through the stored references.
 */
#include "screens/kit/LearningKitScene.h"

#include <memory>
#include <string>

#include "core/SceneMapping.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/kit/LKBindingScreens.h"
#include "screens/kit/LKChapterPageManager.h"
#include "screens/kit/LearningKitSceneManager.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/StageDescriptionPanel.h"
#include "screens/settings/SettingsPanelScreens.h"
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
using engine::Vec2;
using ui::TextLabel;
namespace theme = ui::theme;
using Hub = LearningKitSceneManager;
using Page = LKChapterPageManager;
constexpr const char* kStar = "Images/IAR/Star";

// Turns off touch on a decorative image, so that it does not take a tap or drag meant for what
// lies under it. Returns the same image, which lets calls be nested.
Image& Quiet(Image& image) {
    image.raycastTarget = false;
    return image;
}

// --- The kit's card and tile templates -----------------------------------------------------------

SelectQuestionPanel_Single& MakeKitTile(GameObject& parent) {
    // The name comes from the number of children the row has now: the first tile in an empty row
    // is KitTile1. Both tile kinds share the prefix, so the count runs across a mixed row, and
    // names stay unique as long as no tile is removed between two additions.
    RectTransform& rect =
        RectTransform::Create("KitTile" + std::to_string(parent.Children().size() + 1), parent);
    // Six tiles and their gaps fit the card's row of 540.
    rect.SetSizeDelta({84, 110});
    // The picture, button, number and stars below are handed to this component through its fields,
    // so a field left out here has no widget behind it.
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Single>();
    RectTransform& face = ui::PlacedRect("SelectButton", rect.Owner(), {80, 80}, {0, 10});
    Image& image = face.Owner().AddComponent<Image>("", theme::Complete);
    auto& button = face.Owner().AddComponent<engine::Button>();
    button.onClick.AddListener(engine::WeakCallback(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile.panelImage = Ref(&image);
    tile.selectButton = Ref(&button);
    TextLabel& number = ui::Label("QuestionNoText", face.Owner(), {76, 70}, {0, 0}, 38);
    number.GetText().colour = theme::LightInk;
    tile.questionNoText = Ref(&number);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x -28, 0 and 28; with a width of 26 that leaves gaps of 2. The face
        // spans y -30 to 50 and the stars reach up to -33, so they sit just under it.
        GameObject& star =
            ui::PlacedRect("Star" + std::to_string(i + 1), rect.Owner(), {26, 26}, {-28.f + 28.f * i, -46})
                .Owner();
        Quiet(star.AddComponent<Image>(kStar, theme::Untinted));
        // Stars start hidden, so a fresh tile shows no score until one is set.
        star.SetActive(false);
        tile.stars.emplace_back(&star);
    }
    return tile;
}

// The kit has no collaboration game; such a question shows as a plain tile that opens nothing.
SelectQuestionPanel_Collaboration& MakeKitCollaborationTile(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("KitTile" + std::to_string(parent.Children().size() + 1), parent);
    // Six units wider than the single tile. Five single tiles, one of these and five gaps of 6
    // make 420 + 90 + 30 = 540, exactly the row's width; a second one in a row of six would
    // overrun it.
    rect.SetSizeDelta({90, 110});
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Collaboration>();
    RectTransform& face = ui::PlacedRect("SelectButton", rect.Owner(), {86, 86}, {0, 10});
    // The picture is the one widget handed over: this tile gets no number label and no stars. Its
    // locked colour is set here.
    tile.panelImage = Ref(&face.Owner().AddComponent<Image>("", theme::Locked));
    face.Owner().AddComponent<engine::Button>().onClick.AddListener(
        engine::WeakCallback(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    return tile;
}

// Makes one empty card and fills in the references ChapterPanel works through. Tiles are added
// later under missionParent, using the page's tile templates.
ChapterPanel& MakeKitCard(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("KitCard" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({560, 340});
    GameObject& cardObject = rect.Owner();
    auto& card = cardObject.AddComponent<ChapterPanel>();
    card.background = Ref(&Quiet(cardObject.AddComponent<Image>("", theme::Board)));
    card.chapterNoText = Ref(&ui::Label("ChapterNoText", cardObject, {520, 36}, {0, 136}, 24));
    card.chapterName = Ref(&ui::Label("ChapterName", cardObject, {520, 46}, {0, 98}, 30));
    RectTransform& tiles = ui::PlacedRect("MissionParent", cardObject, {540, 130}, {0, -5});
    // Child control and forced expansion are both off, so tiles keep their own widths of 84 or 90
    // and the gap stays at 6. A short row is centred: three single tiles take 3 * 84 + 2 * 6 = 264
    // of the 540 units.
    auto& row = tiles.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 6;
    row.childAlignment = engine::TextAnchor::MiddleCentre;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    card.missionParent = Ref(&tiles.Owner());
    GameObject& stars = ui::PlacedRect("OverallStarStatus", cardObject, {420, 36}, {0, -120}).Owner();
    card.overallStarStatusObject = Ref(&stars);
    Quiet(ui::PictureBox("StarIcon", stars, kStar, {32, 32}, {-190, 0}));
    Quiet(*ui::ColourPanel("Track", stars, {260, 16}, {-20, 0}, theme::Track).GetComponent<Image>());
    // Same size and place as the track, and created after it, so the filled part covers the track
    // from one side. At half fill it covers 130 of the 260 units.
    Image& bar = Quiet(
        *ui::ColourPanel("GreenBar", stars, {260, 16}, {-20, 0}, theme::Complete).GetComponent<Image>());
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    card.greenBar = Ref(&bar);
    card.totalNumberOfStars = Ref(&ui::Label("TotalNumberOfStars", stars, {100, 32}, {165, 0}, 22));
    // Read from the right in Arabic, as the tiles above count.
    ui::RightToLeftMirror::AttachToChildren(stars);
    // Shares the centre (0, -120) with the star row above and is drawn over it, so the two overlap
    // if both are active.
    GameObject& lock = ui::ColourPanel("ImgLock", cardObject, {60, 60}, {0, -120}, theme::Locked);
    Quiet(*lock.GetComponent<Image>());
    card.imgLock = Ref(&lock);
    // Has the card's full size and is created last, which puts it over the tiles. Its image must
    // keep its touch on, so it is not passed through Quiet.
    GameObject& overlay = ui::ColourPanel("GreyOverlay", cardObject, {560, 340}, {0, 0}, theme::DimSoft);
    card.greyOverlay = Ref(&overlay);  // catches taps: a dimmed card is not played
    return card;
}

// --- The hub's parts ---------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> FigureAnimation() {
    using Controller = engine::AnimatorController;
    auto controller = std::make_shared<Controller>();
    controller->AddState("Idle", 0).AddState("Gems", 1, true).AddState("AR", 1, true);
    // The two trigger names must match the values in the hub's SceneItemIndexToAnimTriggerKeyDict.
    // The hub sets them by string, so a rename on one side compiles and the figures simply stop
    // reacting.
    controller->AddParameter("GemsMode", Controller::ParameterType::Trigger);
    controller->AddParameter("ARMode", Controller::ParameterType::Trigger);
    controller->AddTransition({"", "Gems", {{"GemsMode"}}});
    controller->AddTransition({"", "AR", {{"ARMode"}}});
    return controller;
}

void BuildTopBar(GameObject& root, Hub& hub, LearningKitSceneUIManager& view) {
    ui::ShowPicture(ui::TintedButton("BackButton", root, {90, 70}, {-580, 310}, theme::ButtonFace,
                                     engine::WeakCallback(hub, &Hub::OnBackBtnClick))
                        .label,
                    ui::icon::Back);
    ui::ButtonParts report = ui::TintedButton("ReportButton", root, {90, 70}, {-470, 310}, theme::ButtonFace,
                                              engine::WeakCallback(hub, &Hub::OnInAppReportBtnClick));
    ui::ShowPicture(report.label, "Images/Home/Icon_Report");
    // Hidden until the hub's RefreshReportButton reads the flag in GameDataCtx, so the button does
    // not flash up in a session that has it off.
    report.object.SetActive(false);
    view.iARBtn = Ref(&report.object);
    ui::ButtonParts missions =
        ui::TintedButton("ChapterItemButton", root, {200, 64}, {-110, 310}, theme::ButtonFace,
                         engine::WeakCallback(hub, &Hub::OnChapterItemBtnClick));
    // The label is stored with its word key and gets its text when ListenForWords runs at the end
    // of the build, then again on each language change.
    view.wordLabels.emplace_back(Ref(&missions.label), "MISSIONS");
    ui::ButtonParts board =
        ui::TintedButton("BoardGameItemButton", root, {200, 64}, {110, 310}, theme::ButtonFace,
                         engine::WeakCallback(hub, &Hub::OnARBGItemBtnClick));
    // The game's name is set directly and has no entry in wordLabels, so it reads the same in
    // every language.
    board.label.SetText("DriftLoop");
    // Position is meaning here: ShowItem compares it with the item index, so this order must agree
    // with sceneItemObjDrawer and with the hub's item constants.
    view.sceneItemSelectionBtnDrawer = {Ref<ui::CustomBtnBase>(&missions.button),
                                        Ref<ui::CustomBtnBase>(&board.button)};
}

void BuildFigures(GameObject& root, Hub& hub) {
    // One controller serves the three figures, while each figure gets an Animator of its own. The
    // hub sets the trigger on each of them.
    const std::shared_ptr<const engine::AnimatorController> figures = FigureAnimation();
    for (int i = 0; i < 3; ++i) {
        GameObject& figure = ui::PictureBox("Figure" + std::to_string(i + 1), root,
                                            "Images/InGame/Pawn_" + std::to_string(i + 1), {50, 70},
                                            {-560.f + 60.f * i, -300}, ui::PictureFit::KeepAspect)
                                 .Owner();
        hub.animators.emplace_back(&figure.AddComponent<engine::Animator>(figures));
    }
    auto ring = std::make_shared<engine::AnimatorController>();
    // No parameter or transition is needed: the hub plays "Ring" directly by its state name, which
    // must therefore stay spelled as it is there.
    ring->AddState("Still", 0).AddState("Ring", 0.6f);
    GameObject& effect = ui::PlacedRect("RingEffect", root, {10, 10}, {0, 0}).Owner();
    hub.ringVfxParticle = Ref(&effect.AddComponent<engine::Animator>(ring));
}

GameObject& BuildMissionsItem(GameObject& root, Page& page) {
    GameObject& item = ui::PlacedRect("MissionsItem", root, {1280, 560}, {0, -30}).Owner();
    auto& view = item.AddComponent<LKChapterPageUIManager>();
    page.uiManager = Ref(&view);
    RectTransform& area = ui::PlacedRect("ChapterDragArea", item, {1280, 400}, {0, 0});
    // This image keeps its touch on, unlike the decorative ones, so that a drag starting beside
    // the cards still lands on the area.
    area.Owner().AddComponent<Image>("", theme::ClearBlack);
    auto& paging = area.Owner().AddComponent<ChapterPanelPaging>();
    paging.panelOffset = 300;
    area.Owner().AddComponent<ChapterPagingDragController>().chapterPanelPagingObj = Ref(&paging);
    GameObject& cards = ui::PlacedRect("ChapterParent", area.Owner(), {560, 340}, {0, 0}).Owner();
    // The carousel and the page must point at the same parent: the page places its cards there and
    // the carousel moves among them.
    paging.chapterParent = Ref(&cards);
    page.chapterParent = Ref(&cards);
    page.chapterPanelPaging = Ref(&paging);
    // The written return type matters in these three lambdas: without it the result would be
    // deduced as a value, not a reference to the component in the scene. The two tile templates
    // also use it to return the common base type.
    page.chapterTemplate = [](GameObject& parent) -> ChapterPanel& { return MakeKitCard(parent); };
    page.singleTileTemplate = [](GameObject& parent) -> SelectQuestionPanelBase& {
        return MakeKitTile(parent);
    };
    page.collaborationTileTemplate = [](GameObject& parent) -> SelectQuestionPanelBase& {
        return MakeKitCollaborationTile(parent);
    };

    GameObject& arrows = ui::PlacedRect("ChapterArrowsHolder", item, {1280, 100}, {0, 0}).Owner();
    // Captures locals by reference, which is fine because it is called just within this function.
    // The click handler it creates outlives the function, so that one holds a Ref to the carousel
    // and a copy of the direction: 0 for left, 1 for right.
    auto arrow = [&](const char* name, float x, const char* icon, int direction) {
        ui::ButtonParts button = ui::TintedButton(
            name, arrows, {80, 80}, {x, 0}, theme::ButtonFace,
            engine::IfAlive(Ref(&paging),
                            [direction](ChapterPanelPaging& live) { live.OnClickArrowSwipe(direction); }));
        ui::ShowPicture(button.label, icon);
        return Ref(&button.object);
    };
    paging.leftArrow = arrow("LeftArrow", -580, ui::icon::Back, 0);
    paging.rightArrow = arrow("RightArrow", 580, ui::icon::Forward, 1);
    arrows.SetActive(false);
    view.chapterArrowsHolder = Ref(&arrows);
    // Created last in the item, so while active it lies over both the carousel and the arrows.
    GameObject& overlay = ui::TouchBlocker("LevelSelectionOverlay", item, theme::DimSoft);
    overlay.SetActive(false);
    view.levelSelectionOverlay = Ref(&overlay);
    return item;
}

GameObject& BuildBoardGameItem(GameObject& root, Hub& hub, LearningKitSceneUIManager& view) {
    GameObject& item = ui::PlacedRect("BoardGameItem", root, {1280, 560}, {0, -30}).Owner();
    GameObject& board = ui::ColourPanel("Board", item, {640, 420}, {0, 0}, theme::Board);
    ui::Label("Title", board, {600, 60}, {0, 165}, 40).SetText("DriftLoop");
    Quiet(ui::PictureBox("Picture", board, "Images/InGame/BoardGame", {344, 210}, {0, 25}));
    ui::ButtonParts play = ui::TintedButton("DriftLoopButton", board, {300, 84}, {0, -140}, theme::ButtonFace,
                                            engine::WeakCallback(hub, &Hub::OnDriftLoopBtnClick));
    view.wordLabels.emplace_back(Ref(&play.label), "PLAY");
    // Has the same place and size as the missions item, so one of them must be inactive. This is
    // the starting state; the hub's Start then picks the item to show.
    item.SetActive(false);
    return item;
}

void BuildDescriptionPanel(GameObject& root, Page& page) {
    GameObject& holder = ui::TouchBlocker("StageDescriptionPanel", root, theme::DimSoft);
    auto& panel = holder.AddComponent<StageDescriptionPanel>();
    const Vec2 size{900, 560};
    GameObject& board = ui::ColourPanel("Board", holder, size, {0, 0}, theme::Board);
    // For labels placed directly on the board, with wrapping on so that long translations break
    // into lines. Labels inside the picture and goal blocks have other parents and are made
    // without it.
    auto label = [&](const std::string& name, Vec2 labelSize, Vec2 position, int fontSize) {
        TextLabel& text = ui::Label(name, board, labelSize, position, fontSize);
        text.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
        return Ref(&text);
    };
    // The order of these additions fixes the indices: 0 objective, 1 mission, 2 collect, 3 finish,
    // 4 play button. Inserting a label in between shifts the later ones and makes the hiding of
    // index 1 below hit the wrong label.
    panel.localizedLabels.push_back(label("ObjectiveLabel", {600, 40}, {0, 240}, 26));
    panel.stageNumText = label("StageNumText", {600, 50}, {0, 195}, 34);
    panel.stageObjectiveText = label("StageObjectiveText", {820, 50}, {0, 145}, 26);
    RectTransform& picture = ui::PlacedRect("Image0", board, {400, 300}, {-220, -40});
    RectTransform& goals = ui::PlacedRect("Image1", board, {380, 200}, {230, 10});
    // The blocks stay where they are drawn (image0 and image1 unset): the panel's own mirroring
    // puts both at one place.
    RectTransform& image = ui::PlacedRect("StageImage", picture.Owner(), {360, 220}, {0, 30});
    panel.panelImage = Ref(&Quiet(image.Owner().AddComponent<Image>("", theme::Untinted)));
    GameObject& caption = ui::PlacedRect("CaptionContainer", picture.Owner(), {400, 60}, {0, -120}).Owner();
    panel.stageImageText = Ref(&ui::Label("StageImageText", caption, {390, 60}, {0, 0}, 22));
    panel.localizedLabels.push_back(label("MissionLabel", {200, 30}, {-330, 240}, 20));
    panel.localizedLabels[1].Get()->Owner().SetActive(false);  // the number line names the mission
    panel.localizedLabels.push_back(Ref(&ui::Label("CollectLabel", goals.Owner(), {380, 50}, {0, 40}, 24)));
    panel.localizedLabels.push_back(Ref(&ui::Label("FinishLabel", goals.Owner(), {380, 50}, {0, -20}, 24)));
    panel.blockTargetText = Ref(&ui::Label("BlockTargetLabel", goals.Owner(), {380, 50}, {0, -80}, 24));
    ui::ButtonParts play =
        ui::TintedButton("PlayButton", board, {280, 80}, {230, -200}, theme::ButtonFace,
                         engine::WeakCallback(page, &Page::OnStageDescriptionGoToGameBtnClick));
    // Drawn from a large design, so both label sizes the panel sets fit the button.
    play.label.Owner().GetTransform().SetLocalScale({0.3f, 0.3f, 1});
    // At the scale of 0.3 this covers 270 by 75 units, just inside the 280 by 80 button.
    play.label.Owner().GetComponent<RectTransform>()->SetSizeDelta({900, 250});
    play.label.GetText().bestFit = true;
    panel.localizedLabels.push_back(Ref(&play.label));
    // The same label as the last entry of localizedLabels, so text written through either
    // reference replaces the other's.
    panel.ButtonText = Ref(&play.label);
    // Half the board less 36 gives the centre (414, 244). With a half width of 32 the button ends
    // 4 units inside the top right corner.
    ui::ShowPicture(ui::TintedButton("CloseButton", board, {64, 64}, {size.x / 2 - 36, size.y / 2 - 36},
                                     theme::ButtonFace,
                                     engine::WeakCallback(page, &Page::OnStageDescriptionCloseBtnClick))
                        .label,
                    ui::icon::Close);
    holder.SetActive(false);
    page.stageDescriptionPanel = Ref(&holder);
}

}  // namespace

void LearningKitScene::Register(engine::SceneManager& scenes) {
    // The engine passed in is not used, since Build works on the current one.
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::LearningKit),
                    [](engine::Engine&) { Build(); });
}

void LearningKitScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {DesignWidth, DesignHeight});
    GameObject& root = canvas.Owner();
    // Uses the blocker helper for its full-screen fill, then turns its touch off, so it is a plain
    // backdrop.
    Quiet(*ui::TouchBlocker("Background", root, theme::hue::DeepSea).GetComponent<Image>());
    GameObject& screen = ui::PlacedRect("Screen", root, {DesignWidth, DesignHeight}, {0, 0}).Owner();
    // These three must exist before the helpers run. The hub's Start reads the lists and
    // references filled below, so the build has to be complete before Start runs.
    auto& view = screen.AddComponent<LearningKitSceneUIManager>();
    auto& page = screen.AddComponent<LKChapterPageManager>();
    auto& hub = screen.AddComponent<LearningKitSceneManager>();
    hub.uIManager = Ref(&view);
    hub.chapterPageManager = Ref(&page);

    BuildFigures(screen, hub);
    GameObject& missions = BuildMissionsItem(screen, page);
    GameObject& board = BuildBoardGameItem(screen, hub, view);
    // Missions first, board game second: the same order as the selection buttons in BuildTopBar.
    view.sceneItemObjDrawer = {Ref(&missions), Ref(&board)};
    BuildTopBar(screen, hub, view);
    // Must follow the board-game item and the top bar, which add the entries to wordLabels. A
    // label added after this call would stay without its word until the next language change.
    view.ListenForWords();
    // The bind button sits in the top bar, under the description panel.
    LKBindingScreens::BuildBindingPanels(screen);
    BuildDescriptionPanel(screen, page);
    SettingsPanelScreens::BuildLCSettingsPanel();
    // The loading screen covers the scene until its cards are ready.
    Tamblewood::Core::ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath);
}

}  // namespace tw::screens

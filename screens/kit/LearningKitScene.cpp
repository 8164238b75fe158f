#include "screens/kit/LearningKitScene.h"

#include <memory>
#include <string>

#include "core/SceneMapping.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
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
#include "ui/CustomBtnBase.h"
#include "ui/GateWidgets.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace {

using GateWidgets::Colour;
using GateWidgets::GameObject;
using GateWidgets::Vec2;
using tw::engine::Image;
using tw::engine::RectTransform;
using tw::engine::Ref;
using tw::ui::TextLabel;
using Hub = LearningKitSceneManager;
using Page = LKChapterPageManager;

constexpr Colour kSky = Colour::FromHex(0x1F3B57);
constexpr Colour kCream = GateWidgets::kPanelColour;
constexpr Colour kYellow = GateWidgets::kButtonColour;
constexpr Colour kWhite = Colour::FromHex(0xFFFFFF);
constexpr Colour kTile = Colour::FromHex(0x3DB36B);
constexpr Colour kTileLocked = Colour::FromHex(0xB8BCC6);
constexpr Colour kTrack = Colour::FromHex(0xE6DCC0);
constexpr Colour kFigure = Colour::FromHex(0xF08A4B);
constexpr Colour kDim{0, 0, 0, 0.45f};
constexpr const char* kStar = "Images/IAR/Star";

Image& Quiet(Image& image) {
    image.raycastTarget = false;
    return image;
}

// --- The kit's card and tile templates -----------------------------------------------------------

SelectQuestionPanel_Single& MakeKitTile(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("KitTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({90, 110});
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Single>();
    RectTransform& face = GateWidgets::Widget("SelectButton", rect.Owner(), {86, 86}, {0, 10});
    Image& image = face.Owner().AddComponent<Image>("", kTile);
    auto& button = face.Owner().AddComponent<tw::engine::Button>();
    button.onClick.AddListener(
        GateWidgets::Call<SelectQuestionPanelBase>(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    tile.panelImage = Ref(&image);
    tile.selectButton = Ref(&button);
    TextLabel& number = GateWidgets::Label("QuestionNoText", face.Owner(), {80, 70}, {0, 0}, 38);
    number.GetText().colour = kWhite;
    tile.questionNoText = Ref(&number);
    for (int i = 0; i < 3; ++i) {
        GameObject& star = GateWidgets::Widget("Star" + std::to_string(i + 1), rect.Owner(), {26, 26},
                                               {-28.f + 28.f * i, -46})
                               .Owner();
        Quiet(star.AddComponent<Image>(kStar, kWhite));
        star.SetActive(false);
        tile.stars.emplace_back(&star);
    }
    return tile;
}

// The kit has no collaboration game; such a question shows as a plain tile that opens nothing.
SelectQuestionPanel_Collaboration& MakeKitCollaborationTile(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("KitTile" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({90, 110});
    auto& tile = rect.Owner().AddComponent<SelectQuestionPanel_Collaboration>();
    RectTransform& face = GateWidgets::Widget("SelectButton", rect.Owner(), {86, 86}, {0, 10});
    tile.panelImage = Ref(&face.Owner().AddComponent<Image>("", kTileLocked));
    face.Owner().AddComponent<tw::engine::Button>().onClick.AddListener(
        GateWidgets::Call<SelectQuestionPanelBase>(tile, &SelectQuestionPanelBase::OnSelectBtnClick));
    return tile;
}

ChapterPanel& MakeKitCard(GameObject& parent) {
    RectTransform& rect =
        RectTransform::Create("KitCard" + std::to_string(parent.Children().size() + 1), parent);
    rect.SetSizeDelta({560, 340});
    GameObject& cardObject = rect.Owner();
    auto& card = cardObject.AddComponent<ChapterPanel>();
    card.background = Ref(&Quiet(cardObject.AddComponent<Image>("", kCream)));
    card.chapterNoText = Ref(&GateWidgets::Label("ChapterNoText", cardObject, {520, 36}, {0, 136}, 24));
    card.chapterName = Ref(&GateWidgets::Label("ChapterName", cardObject, {520, 46}, {0, 98}, 30));
    RectTransform& tiles = GateWidgets::Widget("MissionParent", cardObject, {540, 130}, {0, -5});
    auto& row = tiles.Owner().AddComponent<tw::engine::HorizontalLayoutGroup>();
    row.spacing = 6;
    row.childAlignment = tw::engine::TextAnchor::MiddleCentre;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    card.missionParent = Ref(&tiles.Owner());
    GameObject& stars = GateWidgets::Widget("OverallStarStatus", cardObject, {420, 36}, {0, -120}).Owner();
    card.overallStarStatusObject = Ref(&stars);
    Quiet(*GateWidgets::Panel("Track", stars, {260, 16}, {-20, 0}, kTrack).GetComponent<Image>());
    Image& bar =
        Quiet(*GateWidgets::Panel("GreenBar", stars, {260, 16}, {-20, 0}, kTile).GetComponent<Image>());
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    card.greenBar = Ref(&bar);
    card.totalNumberOfStars = Ref(&GateWidgets::Label("TotalNumberOfStars", stars, {100, 32}, {165, 0}, 22));
    GameObject& lock = GateWidgets::Panel("ImgLock", cardObject, {60, 60}, {0, -120}, kTileLocked);
    Quiet(*lock.GetComponent<Image>());
    card.imgLock = Ref(&lock);
    GameObject& overlay = GateWidgets::Panel("GreyOverlay", cardObject, {560, 340}, {0, 0}, kDim);
    card.greyOverlay = Ref(&overlay);  // catches taps: a dimmed card is not played
    return card;
}

// --- The hub's parts ---------------------------------------------------------------------------

std::shared_ptr<const tw::engine::AnimatorController> FigureAnimation() {
    using Controller = tw::engine::AnimatorController;
    auto controller = std::make_shared<Controller>();
    controller->AddState("Idle", 0).AddState("Gems", 1, true).AddState("AR", 1, true);
    controller->AddParameter("GemsMode", Controller::ParameterType::Trigger);
    controller->AddParameter("ARMode", Controller::ParameterType::Trigger);
    controller->AddTransition({"", "Gems", {{"GemsMode"}}});
    controller->AddTransition({"", "AR", {{"ARMode"}}});
    return controller;
}

void BuildTopBar(GameObject& root, Hub& hub, LearningKitSceneUIManager& view) {
    GateWidgets::Button("BackButton", root, {90, 70}, {-580, 310}, kYellow,
                        GateWidgets::Call(hub, &Hub::OnBackBtnClick))
        .label.SetText("<");
    GateWidgets::ButtonParts report =
        GateWidgets::Button("ReportButton", root, {90, 70}, {-470, 310}, kYellow,
                            GateWidgets::Call(hub, &Hub::OnInAppReportBtnClick));
    report.label.SetText("IAR");
    report.object.SetActive(false);
    view.iARBtn = Ref(&report.object);
    GateWidgets::ButtonParts missions =
        GateWidgets::Button("ChapterItemButton", root, {200, 64}, {-110, 310}, kYellow,
                            GateWidgets::Call(hub, &Hub::OnChapterItemBtnClick));
    missions.label.SetText("Missions");
    GateWidgets::ButtonParts board =
        GateWidgets::Button("BoardGameItemButton", root, {200, 64}, {110, 310}, kYellow,
                            GateWidgets::Call(hub, &Hub::OnARBGItemBtnClick));
    board.label.SetText("DriftLoop");
    view.sceneItemSelectionBtnDrawer = {Ref<CustomBtnBase>(&missions.button),
                                        Ref<CustomBtnBase>(&board.button)};
}

void BuildFigures(GameObject& root, Hub& hub) {
    const std::shared_ptr<const tw::engine::AnimatorController> figures = FigureAnimation();
    for (int i = 0; i < 3; ++i) {
        GameObject& figure = GateWidgets::Panel("Figure" + std::to_string(i + 1), root, {50, 70},
                                                {-560.f + 60.f * i, -300}, kFigure);
        Quiet(*figure.GetComponent<Image>());
        hub.animators.emplace_back(&figure.AddComponent<tw::engine::Animator>(figures));
    }
    auto ring = std::make_shared<tw::engine::AnimatorController>();
    ring->AddState("Still", 0).AddState("Ring", 0.6f);
    GameObject& effect = GateWidgets::Widget("RingEffect", root, {10, 10}, {0, 0}).Owner();
    hub.ringVfxParticle = Ref(&effect.AddComponent<tw::engine::Animator>(ring));
}

GameObject& BuildMissionsItem(GameObject& root, Page& page) {
    GameObject& item = GateWidgets::Widget("MissionsItem", root, {1280, 560}, {0, -30}).Owner();
    auto& view = item.AddComponent<LKChapterPageUIManager>();
    page.uiManager = Ref(&view);
    RectTransform& area = GateWidgets::Widget("ChapterDragArea", item, {1280, 400}, {0, 0});
    area.Owner().AddComponent<Image>("", Colour{0, 0, 0, 0});
    auto& paging = area.Owner().AddComponent<ChapterPanelPaging>();
    paging.panelOffset = 300;
    area.Owner().AddComponent<ChapterPagingDragController>().chapterPanelPagingObj = Ref(&paging);
    GameObject& cards = GateWidgets::Widget("ChapterParent", area.Owner(), {560, 340}, {0, 0}).Owner();
    paging.chapterParent = Ref(&cards);
    page.chapterParent = Ref(&cards);
    page.chapterPanelPaging = Ref(&paging);
    page.chapterTemplate = [](GameObject& parent) -> ChapterPanel& { return MakeKitCard(parent); };
    page.singleTileTemplate = [](GameObject& parent) -> SelectQuestionPanelBase& {
        return MakeKitTile(parent);
    };
    page.collaborationTileTemplate = [](GameObject& parent) -> SelectQuestionPanelBase& {
        return MakeKitCollaborationTile(parent);
    };

    GameObject& arrows = GateWidgets::Widget("ChapterArrowsHolder", item, {1280, 100}, {0, 0}).Owner();
    Ref<ChapterPanelPaging> carousel(&paging);
    auto arrow = [&](const char* name, float x, const char* text, int direction) {
        GateWidgets::ButtonParts button =
            GateWidgets::Button(name, arrows, {80, 80}, {x, 0}, kYellow, [carousel, direction] {
                if (ChapterPanelPaging* live = carousel.Get()) live->OnClickArrowSwipe(direction);
            });
        button.label.SetText(text);
        return Ref(&button.object);
    };
    paging.leftArrow = arrow("LeftArrow", -580, "<", 0);
    paging.rightArrow = arrow("RightArrow", 580, ">", 1);
    arrows.SetActive(false);
    view.chapterArrowsHolder = Ref(&arrows);
    GameObject& overlay = GateWidgets::Blocker("LevelSelectionOverlay", item, kDim);
    overlay.SetActive(false);
    view.levelSelectionOverlay = Ref(&overlay);
    return item;
}

GameObject& BuildBoardGameItem(GameObject& root, Hub& hub) {
    GameObject& item = GateWidgets::Widget("BoardGameItem", root, {1280, 560}, {0, -30}).Owner();
    GameObject& board = GateWidgets::Panel("Board", item, {640, 360}, {0, 0}, kCream);
    GateWidgets::Label("Title", board, {600, 60}, {0, 110}, 40).SetText("DriftLoop");
    GateWidgets::Button("DriftLoopButton", board, {300, 84}, {0, -80}, kYellow,
                        GateWidgets::Call(hub, &Hub::OnDriftLoopBtnClick))
        .label.SetText("Play");
    item.SetActive(false);
    return item;
}

void BuildDescriptionPanel(GameObject& root, Page& page) {
    GameObject& holder = GateWidgets::Blocker("StageDescriptionPanel", root, kDim);
    auto& panel = holder.AddComponent<StageDescriptionPanel>();
    const Vec2 size{900, 560};
    GameObject& board = GateWidgets::Panel("Board", holder, size, {0, 0}, kCream);
    auto label = [&](const std::string& name, Vec2 labelSize, Vec2 position, int fontSize) {
        TextLabel& text = GateWidgets::Label(name, board, labelSize, position, fontSize);
        text.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
        return Ref(&text);
    };
    panel.localizedLabels.push_back(label("ObjectiveLabel", {600, 40}, {0, 240}, 26));
    panel.stageNumText = label("StageNumText", {600, 50}, {0, 195}, 34);
    panel.stageObjectiveText = label("StageObjectiveText", {820, 50}, {0, 145}, 26);
    RectTransform& picture = GateWidgets::Widget("Image0", board, {400, 300}, {-220, -40});
    RectTransform& goals = GateWidgets::Widget("Image1", board, {380, 200}, {230, 10});
    // The blocks stay where they are drawn (image0 and image1 unset): the panel's own mirroring
    // puts both at one place.
    RectTransform& image = GateWidgets::Widget("StageImage", picture.Owner(), {360, 220}, {0, 30});
    panel.panelImage = Ref(&Quiet(image.Owner().AddComponent<Image>("", kWhite)));
    GameObject& caption =
        GateWidgets::Widget("CaptionContainer", picture.Owner(), {400, 60}, {0, -120}).Owner();
    panel.stageImageText = Ref(&GateWidgets::Label("StageImageText", caption, {390, 60}, {0, 0}, 22));
    panel.localizedLabels.push_back(label("MissionLabel", {200, 30}, {-330, 240}, 20));
    panel.localizedLabels[1].Get()->Owner().SetActive(false);  // the number line names the mission
    panel.localizedLabels.push_back(
        Ref(&GateWidgets::Label("CollectLabel", goals.Owner(), {380, 50}, {0, 40}, 24)));
    panel.localizedLabels.push_back(
        Ref(&GateWidgets::Label("FinishLabel", goals.Owner(), {380, 50}, {0, -20}, 24)));
    GateWidgets::ButtonParts play =
        GateWidgets::Button("PlayButton", board, {280, 80}, {230, -200}, kYellow,
                            GateWidgets::Call(page, &Page::OnStageDescriptionGoToGameBtnClick));
    // Drawn from a large design, so both label sizes the panel sets fit the button.
    play.label.Owner().GetTransform().localScale = {0.3f, 0.3f, 1};
    play.label.Owner().GetComponent<RectTransform>()->SetSizeDelta({900, 250});
    play.label.GetText().bestFit = true;
    panel.localizedLabels.push_back(Ref(&play.label));
    panel.ButtonText = Ref(&play.label);
    GateWidgets::Button("CloseButton", board, {64, 64}, {size.x / 2 - 36, size.y / 2 - 36}, kYellow,
                        GateWidgets::Call(page, &Page::OnStageDescriptionCloseBtnClick))
        .label.SetText("X");
    holder.SetActive(false);
    page.stageDescriptionPanel = Ref(&holder);
}

}  // namespace

void LearningKitScene::Register(tw::engine::SceneManager& scenes) {
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::LearningKit),
                    [](tw::engine::Engine&) { Build(); });
}

void LearningKitScene::Build() {
    tw::engine::Canvas& canvas = GateWidgets::FittedCanvas(CanvasName, 0, {DesignWidth, DesignHeight});
    GameObject& root = canvas.Owner();
    Quiet(*GateWidgets::Blocker("Background", root, kSky).GetComponent<Image>());
    GameObject& screen = GateWidgets::Widget("Screen", root, {DesignWidth, DesignHeight}, {0, 0}).Owner();
    auto& view = screen.AddComponent<LearningKitSceneUIManager>();
    auto& page = screen.AddComponent<LKChapterPageManager>();
    auto& hub = screen.AddComponent<LearningKitSceneManager>();
    hub.uIManager = Ref(&view);
    hub.chapterPageManager = Ref(&page);

    BuildFigures(screen, hub);
    GameObject& missions = BuildMissionsItem(screen, page);
    GameObject& board = BuildBoardGameItem(screen, hub);
    view.sceneItemObjDrawer = {Ref(&missions), Ref(&board)};
    BuildTopBar(screen, hub, view);
    // The bind button sits in the top bar, under the description panel.
    LKBindingScreens::BuildBindingPanels(screen);
    BuildDescriptionPanel(screen, page);
    // The loading screen covers the scene until its cards are ready.
    Tamblewood::Core::ScreenTemplates::Instantiate(tw::ui::UiShell::LoadingScreenPath);
}

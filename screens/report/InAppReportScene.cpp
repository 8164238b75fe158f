#include "screens/report/InAppReportScene.h"

#include <algorithm>
#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/report/IARAssetRef.h"
#include "screens/report/IARManager.h"
#include "screens/report/IARTabController.h"
#include "screens/report/IARUIManager.h"
#include "ui/TextLabel.h"

namespace tw::analytics {
namespace {

using tw::engine::Colour;
using tw::engine::GameObject;
using tw::engine::Image;
using tw::engine::RectTransform;
using tw::engine::Ref;
using tw::engine::TextAnchor;
using tw::engine::Vec2;
using tw::ui::TextLabel;

constexpr Colour kBackground = Colour::FromHex(0xEAF4FB);
constexpr Colour kPanel = Colour::FromHex(0xFFFFFF);
constexpr Colour kCard = Colour::FromHex(0xF3F7FC);
constexpr Colour kInk = Colour::FromHex(0x3A3A4A);
constexpr Colour kSoftInk = Colour::FromHex(0x7A8194);
constexpr Colour kAccent = Colour::FromHex(0x2F80ED);
constexpr Colour kYellow = Colour::FromHex(0xFFC928);
constexpr Colour kTrack = Colour::FromHex(0xE3E8EF);
constexpr Colour kComplete = Colour::FromHex(0x3DB36B);
constexpr Colour kAttempted = Colour::FromHex(0xF2B63D);
constexpr Colour kNotPlayed = Colour::FromHex(0xB8BCC6);

constexpr const char* kPictures = "Images/IAR/";

std::string Picture(const std::string& name) { return kPictures + name; }

// Keeps the design layout whole on any screen: one design unit is this many pixels.
class IARCanvasFit : public tw::engine::Component {
protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        tw::engine::Canvas* canvas = Owner().GetComponent<tw::engine::Canvas>();
        if (!canvas) return;
        const tw::engine::Screen& screen = tw::engine::Screen::Get();
        canvas->scaleFactor = std::min(static_cast<float>(screen.Width()) / InAppReportScene::DesignWidth,
                                       static_cast<float>(screen.Height()) / InAppReportScene::DesignHeight);
    }
};

// A rect centred on `position` from its parent's centre (or from `anchor`).
RectTransform& Rect(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                    Vec2 anchor = {0.5f, 0.5f}) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, {0.5f, 0.5f}, size, position);
    return rect;
}

Image& Fill(GameObject& object, Colour colour, const std::string& sprite = "") {
    Image& image = object.AddComponent<Image>(sprite, colour);
    return image;
}

Image& PictureBox(const std::string& name, GameObject& parent, const std::string& sprite, Vec2 size,
                  Vec2 position) {
    Image& image = Fill(Rect(name, parent, size, position).Owner(), {1, 1, 1, 1}, sprite);
    image.raycastTarget = false;
    return image;
}

TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize,
                 TextAnchor alignment = TextAnchor::MiddleLeft, Colour colour = kInk) {
    TextLabel& label = TextLabel::Add(Rect(name, parent, size, position).Owner(), fontSize);
    tw::engine::Text& text = label.GetText();
    text.alignment = alignment;
    text.colour = colour;
    text.raycastTarget = false;
    return label;
}

tw::engine::Button& PressButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                                Colour colour, Vec2 anchor = {0.5f, 0.5f}) {
    RectTransform& rect = Rect(name, parent, size, position, anchor);
    Fill(rect.Owner(), colour);
    return rect.Owner().AddComponent<tw::engine::Button>();
}

// --- Reusable rows --------------------------------------------------------------------------------

IARTabController& MakeTab(GameObject& row, Vec2 size, int fontSize) {
    RectTransform& rect = RectTransform::Create("LevelTab", row);
    rect.SetSizeDelta(size);
    auto& layout = rect.Owner().AddComponent<tw::engine::LayoutElement>();
    layout.preferredWidth = size.x;
    layout.preferredHeight = size.y;
    auto& tab = rect.Owner().AddComponent<IARTabController>();
    tab.tabBgImg = Ref<Image>(&Fill(rect.Owner(), {1, 1, 1, 1}));
    tab.tabButton = Ref<tw::engine::Button>(&rect.Owner().AddComponent<tw::engine::Button>());
    RectTransform& mark = Rect("SelectedMark", rect.Owner(), {size.x - 48, 6}, {0, -size.y / 2 - 8});
    Fill(mark.Owner(), kYellow).raycastTarget = false;
    mark.Owner().AddComponent<IARTabOutline>();
    tab.tabNameTxt = Ref<TextLabel>(
        &Label("Name", rect.Owner(), {size.x - 24, size.y - 10}, {0, 3}, fontSize, TextAnchor::MiddleCentre));
    tab.decorationObject = Ref<GameObject>(
        &PictureBox("Decoration", rect.Owner(), Picture("Star"), {28, 28}, {-size.x / 2 + 22, 3}).Owner());
    return tab;
}

IARGradeBreakdownController& MakeBreakdownRow(GameObject& list) {
    RectTransform& rect = RectTransform::Create("BreakdownRow", list);
    rect.SetSizeDelta({720, 44});
    auto& layout = rect.Owner().AddComponent<tw::engine::LayoutElement>();
    layout.preferredWidth = 720;
    layout.preferredHeight = 44;
    auto& row = rect.Owner().AddComponent<IARGradeBreakdownController>();
    row.breakdownNameTxt = Ref<TextLabel>(&Label("Name", rect.Owner(), {520, 40}, {-100, 0}, 22));
    Image& background = PictureBox("GradeBg", rect.Owner(), "", {170, 40}, {275, 0});
    background.type = Image::Type::Sliced;
    background.border = {22, 0, 22, 0};  // the round ends stay round as the label widens
    row.gradeBgImg = Ref<Image>(&background);
    row.gradeTxt = Ref<TextLabel>(
        &Label("Grade", background.Owner(), {162, 36}, {0, 0}, 20, TextAnchor::MiddleCentre, {1, 1, 1, 1}));
    return row;
}

GameObject& TabRow(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, float spacing) {
    RectTransform& rect = Rect(name, parent, size, position, {0.5f, 1});
    auto& layout = rect.Owner().AddComponent<tw::engine::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::MiddleCentre;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    return rect.Owner();
}

// --- The table of pictures ----------------------------------------------------------------------

void FillAssetTable(IARAssetRef& assets) {
    using Program = LCEnum::ProgramType;
    const std::pair<Program, const char*> programs[] = {{Program::FullVersion, "FullVersion"},
                                                        {Program::Explorer, "Explorer"},
                                                        {Program::HourOfCode, "HourOfCode"},
                                                        {Program::Tinkerweek, "Tinkerweek"},
                                                        {Program::Pebblerun, "Pebblerun"}};
    for (const auto& [program, name] : programs) {
        for (int order : {1, 2}) {
            assets.iarAssetsByLevelList.push_back(
                {program, order, Picture(std::string("Tab_") + name),
                 Picture("LevelIcon_" + std::string(name) + "_" + std::to_string(order))});
        }
    }
    assets.tagUnselectedSprite = Picture("Tab_Unselected");
    assets.avatar_Dim = Picture("Avatar_Dim");
    assets.avatar_Level1 = Picture("Avatar_Level1");
    assets.avatar_Level2 = Picture("Avatar_Level2");
    assets.avatar_Level3 = Picture("Avatar_Level3");
    assets.gradeColorLabel_Level1 = Picture("GradeLabel_Level1");
    assets.gradeColorLabel_Level2 = Picture("GradeLabel_Level2");
    assets.gradeColorLabel_Level3 = Picture("GradeLabel_Level3");
}

// --- The parts of the report panel --------------------------------------------------------------

void BuildProfileColumn(GameObject& panel, IARUIManager& view) {
    GameObject& column = Rect("Profile", panel, {340, 560}, {-420, 0}).Owner();
    view.levelIconImg = Ref<Image>(&PictureBox("LevelIcon", column, "", {64, 64}, {-120, 235}));
    view.userNameTxt = Ref<TextLabel>(&Label("UserNameTxt", column, {220, 50}, {30, 235}, 28));
    GameObject& disk = Rect("GradeDisk", column, {220, 220}, {0, 85}).Owner();
    PictureBox("DiskBack", disk, Picture("Disk_Back"), {220, 220}, {0, 0});
    Image& mask = PictureBox("GradeColorMask", disk, Picture("Disk_Fill"), {220, 220}, {0, 0});
    mask.type = Image::Type::Filled;
    mask.fillMethod = Image::FillMethod::Radial360;
    mask.fillOrigin = 2;  // from the top
    mask.fillAmount = 0;
    view.gradeColorMaskImg = Ref<Image>(&mask);
    view.avatarImg = Ref<Image>(&PictureBox("Avatar", disk, Picture("Avatar_Dim"), {150, 150}, {0, 0}));
    view.gradeTextTxt = Ref<TextLabel>(
        &Label("GradeTextTxt", column, {300, 36}, {0, -50}, 24, TextAnchor::MiddleCentre, kSoftInk));
    view.gradeTxt =
        Ref<TextLabel>(&Label("GradeTxt", column, {300, 60}, {0, -95}, 44, TextAnchor::MiddleCentre));
    tw::engine::Button& play = PressButton("PlayMissionButton", column, {260, 70}, {0, -215}, kYellow);
    view.playMissionBtn = Ref<tw::engine::Button>(&play);
    view.playMissionBtnTxt = Ref<TextLabel>(
        &Label("PlayMissionBtnTxt", play.Owner(), {240, 60}, {0, 0}, 26, TextAnchor::MiddleCentre));
}

// A card of page 1: a caption over its value.
GameObject& Card(const std::string& name, GameObject& page, Vec2 position) {
    RectTransform& card = Rect(name, page, {380, 170}, position);
    Fill(card.Owner(), kCard).raycastTarget = false;
    return card.Owner();
}

void BuildOverviewPage(GameObject& page, IARUIManager& view) {
    GameObject& score = Card("ScoreCard", page, {-200, 100});
    view.overallScoreTxt = Ref<TextLabel>(
        &Label("OverallScoreTxt", score, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, kSoftInk));
    view.scoreTxt =
        Ref<TextLabel>(&Label("ScoreTxt", score, {150, 80}, {-95, -20}, 60, TextAnchor::MiddleRight));
    view.scoreDenominatorTxt = Ref<TextLabel>(&Label("ScoreDenominatorTxt", score, {180, 60}, {75, -25}, 30));

    GameObject& time = Card("TimeCard", page, {200, 100});
    view.timeSpentTxt = Ref<TextLabel>(
        &Label("TimeSpentTxt", time, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, kSoftInk));
    view.timeSpentHrTxt =
        Ref<TextLabel>(&Label("TimeSpentHrTxt", time, {90, 80}, {-125, -20}, 56, TextAnchor::MiddleRight));
    view.timeSpentHrUnitTxt = Ref<TextLabel>(&Label("TimeSpentHrUnitTxt", time, {60, 50}, {-50, -28}, 26));
    view.timeSpentMinTxt =
        Ref<TextLabel>(&Label("TimeSpentMinTxt", time, {90, 80}, {25, -20}, 56, TextAnchor::MiddleRight));
    view.timeSpentMinUnitTxt = Ref<TextLabel>(&Label("TimeSpentMinUnitTxt", time, {90, 50}, {115, -28}, 26));

    GameObject& missions = Card("MissionCard", page, {-200, -85});
    view.missionPlayedTxt = Ref<TextLabel>(
        &Label("MissionPlayedTxt", missions, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, kSoftInk));
    view.missionPlayedNumTxt =
        Ref<TextLabel>(&Label("MissionPlayedNumTxt", missions, {340, 80}, {0, -20}, 48));

    GameObject& stars = Card("StarCard", page, {200, -85});
    view.starCollectedTxt = Ref<TextLabel>(
        &Label("StarCollectedTxt", stars, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, kSoftInk));
    PictureBox("StarIcon", stars, Picture("Star"), {48, 48}, {-140, -20});
    view.starCollectedNumTxt = Ref<TextLabel>(&Label("StarCollectedNumTxt", stars, {270, 80}, {35, -20}, 48));

    view.lastUpdateTxt = Ref<TextLabel>(
        &Label("LastUpdateTxt", page, {780, 36}, {0, -205}, 20, TextAnchor::MiddleRight, kSoftInk));
}

void BuildCompletenessPage(GameObject& page, IARUIManager& view) {
    view.missionCompletenessTxt =
        Ref<TextLabel>(&Label("MissionCompletenessTxt", page, {780, 50}, {0, 190}, 30));
    struct Row {
        const char* name;
        Colour colour;
        IARUIManager::Label* caption;
        IARUIManager::Label* number;
        IARUIManager::Label* percentage;
    };
    const Row rows[] = {
        {"Completed", kComplete, &view.completedTxt, &view.completedNumTxt, &view.completedPercentageTxt},
        {"Attempted", kAttempted, &view.attemptedTxt, &view.attemptedNumTxt, &view.attemptedPercentageTxt},
        {"NotPlayed", kNotPlayed, &view.notPlayedTxt, &view.notPlayedNumTxt, &view.notPlayedPercentageTxt},
    };
    float y = 90;
    for (const Row& row : rows) {
        RectTransform& card = Rect(std::string(row.name) + "Row", page, {780, 100}, {0, y});
        Fill(card.Owner(), kCard).raycastTarget = false;
        Fill(Rect("Dot", card.Owner(), {28, 28}, {-350, 0}).Owner(), row.colour).raycastTarget = false;
        const std::string prefix = row.name;
        *row.caption = Ref<TextLabel>(&Label(prefix + "Txt", card.Owner(), {380, 50}, {-120, 0}, 28));
        *row.number = Ref<TextLabel>(
            &Label(prefix + "NumTxt", card.Owner(), {120, 60}, {170, 0}, 40, TextAnchor::MiddleRight));
        *row.percentage = Ref<TextLabel>(&Label(prefix + "PercentageTxt", card.Owner(), {140, 60}, {310, 0},
                                                32, TextAnchor::MiddleRight, row.colour));
        if (row.caption == &view.attemptedTxt) {
            view.orLessTxt = Ref<TextLabel>(&Label("OrLessTxt", card.Owner(), {200, 30}, {-190, -32}, 18,
                                                   TextAnchor::MiddleLeft, kSoftInk));
        }
        y -= 115;
    }
}

void BuildKnowledgePointPage(GameObject& page, IARUIManager& view, IARManager& manager) {
    view.knowledgePointTxt = Ref<TextLabel>(&Label("KnowledgePointTxt", page, {560, 50}, {-110, 190}, 30));
    view.knowledgePointNumTxt = Ref<TextLabel>(
        &Label("KnowledgePointNumTxt", page, {200, 50}, {290, 190}, 34, TextAnchor::MiddleRight));
    Fill(Rect("KnowledgePointTrack", page, {780, 24}, {0, 140}).Owner(), kTrack).raycastTarget = false;
    Image& bar = Fill(Rect("KnowledgePointBar", page, {780, 24}, {0, 140}).Owner(), kAccent);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    view.knowledgePointBarImg = Ref<Image>(&bar);
    view.gradeBreakdownTxt = Ref<TextLabel>(&Label("GradeBreakdownTxt", page, {780, 44}, {0, 85}, 26));
    RectTransform& list = Rect("GradeBreakdownList", page, {740, 260}, {0, -70});
    auto& layout = list.Owner().AddComponent<tw::engine::VerticalLayoutGroup>();
    layout.spacing = 8;
    layout.childAlignment = TextAnchor::UpperCentre;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    manager.gradeBreakdownParent = Ref<GameObject>(&list.Owner());
}

void BuildAdvicePage(GameObject& page, IARUIManager& view) {
    auto wrapped = [](TextLabel& label) {
        label.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
        label.GetText().alignment = TextAnchor::UpperLeft;
        return Ref<TextLabel>(&label);
    };
    auto twin = [&page](const std::string& name, Vec2 size, Vec2 position) {
        TextLabel& label = Label(name + "_RTL", page, size, position, 24, TextAnchor::UpperRight);
        label.GetText().rightToLeft = true;
        label.Owner().SetActive(false);
        return Ref<GameObject>(&label.Owner());
    };
    view.recommendationTxt = Ref<TextLabel>(&Label("RecommendationTxt", page, {780, 50}, {0, 190}, 30));
    view.recommendationContentTxt =
        wrapped(Label("RecommendationContentTxt", page, {780, 110}, {0, 105}, 24));
    view.recommendationContentTxt_RTL = twin("RecommendationContentTxt", {780, 110}, {0, 105});
    view.tryImproveTxt = Ref<TextLabel>(&Label("TryImproveTxt", page, {780, 50}, {0, 15}, 30));
    view.tryImproveNameTxt = Ref<TextLabel>(
        &Label("TryImproveNameTxt", page, {780, 44}, {0, -35}, 26, TextAnchor::MiddleLeft, kAccent));
    view.tryImproveNameTxt_RTL = twin("TryImproveNameTxt", {780, 44}, {0, -35});
    view.tryImproveDescriptionTxt =
        wrapped(Label("TryImproveDescriptionTxt", page, {780, 130}, {0, -130}, 24));
    view.tryImproveDescriptionTxt_RTL = twin("TryImproveDescriptionTxt", {780, 130}, {0, -130});
}

void BuildNoData(GameObject& area, IARUIManager& view) {
    RectTransform& noData = Rect("NoData", area, {820, 470}, {0, 0});
    Fill(noData.Owner(), kPanel);
    PictureBox("NoDataAvatar", noData.Owner(), Picture("Avatar_Dim"), {150, 150}, {0, 110});
    view.noDataTitleTxt = Ref<TextLabel>(
        &Label("NoDataTitleTxt", noData.Owner(), {780, 60}, {0, -10}, 36, TextAnchor::MiddleCentre));
    TextLabel& content = Label("NoDataContentTxt", noData.Owner(), {700, 100}, {0, -90}, 24,
                               TextAnchor::UpperCentre, kSoftInk);
    content.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    view.noDataContentTxt = Ref<TextLabel>(&content);
    view.noDataObj = Ref<GameObject>(&noData.Owner());
    noData.Owner().SetActive(false);
}

void BuildPageController(GameObject& panel, IARUIManager& view, IARManager& manager) {
    GameObject& controller = Rect("PageController", panel, {360, 60}, {170, -248}).Owner();
    view.pageControllerObj = Ref<GameObject>(&controller);
    Ref<IARManager> owner(&manager);
    tw::engine::Button& prev = PressButton("PrevPageButton", controller, {56, 56}, {-130, 0}, {1, 1, 1, 0});
    prev.onClick.AddListener([owner] {
        if (IARManager* report = owner.Get()) report->OnPrevBtnClick();
    });
    view.prevPageBtn = Ref<tw::engine::Button>(&prev);
    view.prevPageArrowImg =
        Ref<Image>(&PictureBox("Arrow", prev.Owner(), Picture("Arrow_Left"), {48, 48}, {0, 0}));
    tw::engine::Button& next = PressButton("NextPageButton", controller, {56, 56}, {130, 0}, {1, 1, 1, 0});
    next.onClick.AddListener([owner] {
        if (IARManager* report = owner.Get()) report->OnNextBtnClick();
    });
    view.nextPageBtn = Ref<tw::engine::Button>(&next);
    view.nextPageArrowImg =
        Ref<Image>(&PictureBox("Arrow", next.Owner(), Picture("Arrow_Right"), {48, 48}, {0, 0}));
    view.pageNumTxt =
        Ref<TextLabel>(&Label("PageNumTxt", controller, {160, 50}, {0, 0}, 28, TextAnchor::MiddleCentre));
}

}  // namespace

void InAppReportScene::Register(tw::engine::SceneManager& scenes) {
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::InAppReport),
                    [](tw::engine::Engine&) { Build(); });
}

void InAppReportScene::Build() {
    tw::engine::Canvas& canvas = tw::engine::Canvas::Create("InAppReportCanvas");
    GameObject& root = canvas.Owner();
    root.AddComponent<IARCanvasFit>();
    RectTransform& background = RectTransform::Create("Background", root);
    background.Stretch();
    Fill(background.Owner(), kBackground);

    // The scene's logic sits on the canvas.
    IARAssetRef& assets = root.AddComponent<IARAssetRef>();
    FillAssetTable(assets);
    IARUIManager& view = root.AddComponent<IARUIManager>();
    IARManager& manager = root.AddComponent<IARManager>();
    view.viewRoot = Ref<GameObject>(&root);
    view.assets = Ref<IARAssetRef>(&assets);
    manager.uiManager = Ref<IARUIManager>(&view);
    manager.assets = Ref<IARAssetRef>(&assets);

    Ref<IARManager> owner(&manager);
    tw::engine::Button& back = PressButton("BackButton", root, {80, 80}, {60, -55}, kAccent, {0, 1});
    PictureBox("Arrow", back.Owner(), Picture("Arrow_Left"), {56, 56}, {-2, 0});
    back.onClick.AddListener([owner] {
        if (IARManager* report = owner.Get()) report->OnBackBtnClick();
    });

    manager.tabParent_1_To_3 = Ref<GameObject>(&TabRow("TabRow_1_To_3", root, {960, 90}, {40, -55}, 20));
    manager.tabParent_More_Than_3 =
        Ref<GameObject>(&TabRow("TabRow_More_Than_3", root, {1080, 90}, {60, -55}, 8));
    manager.tabParent_More_Than_3.Get()->SetActive(false);
    manager.tabTemplate = [](GameObject& row) -> IARTabController& {
        const bool many = row.Name() == "TabRow_More_Than_3";
        return many ? MakeTab(row, {168, 64}, 20) : MakeTab(row, {260, 72}, 26);
    };
    manager.gradeBreakdownTemplate = [](GameObject& list) -> IARGradeBreakdownController& {
        return MakeBreakdownRow(list);
    };

    RectTransform& panel = Rect("ReportPanel", root, {1200, 580}, {0, -55});
    Fill(panel.Owner(), kPanel);
    BuildProfileColumn(panel.Owner(), view);
    tw::engine::Button& play = *view.playMissionBtn.Get();
    play.onClick.AddListener([owner] {
        if (IARManager* report = owner.Get()) report->OnPlayMissionBtnClick();
    });

    GameObject& area = Rect("PageArea", panel.Owner(), {820, 470}, {170, 30}).Owner();
    const char* pageNames[] = {"Page1_Overview", "Page2_Completeness", "Page3_KnowledgePoints",
                               "Page4_Advice"};
    for (int i = 0; i < 4; ++i) {
        RectTransform& page = Rect(pageNames[i], area, {820, 470}, {0, 0});
        view.pageObjsDrawer[static_cast<std::size_t>(i)] = Ref<GameObject>(&page.Owner());
        page.Owner().SetActive(i == 0);
    }
    BuildOverviewPage(*view.pageObjsDrawer[0].Get(), view);
    BuildCompletenessPage(*view.pageObjsDrawer[1].Get(), view);
    BuildKnowledgePointPage(*view.pageObjsDrawer[2].Get(), view, manager);
    BuildAdvicePage(*view.pageObjsDrawer[3].Get(), view);
    BuildNoData(area, view);
    BuildPageController(panel.Owner(), view, manager);
}

}  // namespace tw::analytics

/*
 * Builds the progress report's screen in code, with no layout file. Register ties Build to the
 * scene's name; Build then makes the canvas, puts the picture table, view and manager on it, and
 * lets one helper per area create the widgets. Each helper stores references to its widgets in the
 * fields of the view or the manager, which is how those two reach them later. The components must
 * therefore exist before the helpers run, and a widget must be built before a listener is added to
 * it. Tabs and breakdown rows depend on the report, so Build only leaves the manager functions
 * that make them.
 */
#include "screens/report/InAppReportScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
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
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::analytics {
namespace {

using tw::engine::Colour;
using tw::engine::GameObject;
using tw::engine::Image;
using tw::engine::RectTransform;
using tw::engine::Ref;
using tw::engine::TextAnchor;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using tw::ui::PlacedRect;
using tw::ui::PlainButton;
using tw::ui::TextLabel;
namespace theme = tw::ui::theme;

constexpr const char* kPictures = "Images/IAR/";

// The parameter is a std::string so that the + joins text; Picture("Star") gives
// "Images/IAR/Star".
std::string Picture(const std::string& name) { return kPictures + name; }

// Puts the image on an object that already exists, where PictureBox creates a child for it. It
// returns the image so that a caller can change a setting in the same statement.
Image& Fill(GameObject& object, Colour colour, const std::string& sprite = "") {
    Image& image = object.AddComponent<Image>(sprite, colour);
    return image;
}

// The report's pictures fill their rects.
Image& PictureBox(const std::string& name, GameObject& parent, const std::string& sprite, Vec2 size,
                  Vec2 position) {
    return tw::ui::PictureBox(name, parent, sprite, size, position, tw::ui::PictureFit::Stretch);
}

// The report's text: slate ink, set from the left unless told.
TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize,
                 TextAnchor alignment = TextAnchor::MiddleLeft, Colour colour = theme::PageInk) {
    // The last two arguments swap places: here alignment comes before colour, as it is the one
    // given more often, while the shared Label takes colour first.
    return tw::ui::Label(name, parent, size, position, fontSize, colour, alignment);
}

// --- Reusable rows --------------------------------------------------------------------------------

IARTabController& MakeTab(GameObject& row, Vec2 size, int fontSize) {
    // The manager gets tabs from here through tabTemplate, in two sizes, so the inner positions
    // are worked out from size. The tab sets its own size because the row's layout group does not
    // control its children's.
    RectTransform& rect = RectTransform::Create("LevelTab", row);
    rect.SetSizeDelta(size);
    auto& layout = rect.Owner().AddComponent<tw::engine::LayoutElement>();
    layout.preferredWidth = size.x;
    layout.preferredHeight = size.y;
    auto& tab = rect.Owner().AddComponent<IARTabController>();
    tab.tabBgImg = Ref<Image>(&Fill(rect.Owner(), theme::Untinted));
    tab.tabButton = Ref<tw::engine::Button>(&rect.Owner().AddComponent<tw::engine::Button>());
    // A bar just under the tab: for a height of 72, y is -36 - 8 = -44, with the tab's lower edge
    // at -36. It takes no pointer hits, so only the tab itself is pressed.
    RectTransform& mark = PlacedRect("SelectedMark", rect.Owner(), {size.x - 48, 6}, {0, -size.y / 2 - 8});
    Fill(mark.Owner(), theme::ButtonFace).raycastTarget = false;
    mark.Owner().AddComponent<IARTabOutline>();
    tab.tabNameTxt = Ref<TextLabel>(
        &Label("Name", rect.Owner(), {size.x - 24, size.y - 10}, {0, 3}, fontSize, TextAnchor::MiddleCentre));
    // The star is 28 wide and centred 22 in from the left edge, which leaves 8 units of margin at
    // either tab size.
    tab.decorationObject = Ref<GameObject>(
        &PictureBox("Decoration", rect.Owner(), Picture("Star"), {28, 28}, {-size.x / 2 + 22, 3}).Owner());
    return tab;
}

// One line of the grade breakdown, made for the manager through gradeBreakdownTemplate. In the 720
// wide row the name covers -360 to 160 and the grade label 190 to 360, so the two cannot overlap.
IARGradeBreakdownController& MakeBreakdownRow(GameObject& list) {
    RectTransform& rect = RectTransform::Create("BreakdownRow", list);
    rect.SetSizeDelta({720, 44});
    auto& layout = rect.Owner().AddComponent<tw::engine::LayoutElement>();
    layout.preferredWidth = 720;
    layout.preferredHeight = 44;
    auto& row = rect.Owner().AddComponent<IARGradeBreakdownController>();
    row.breakdownNameTxt = Ref<TextLabel>(&Label("Name", rect.Owner(), {520, 40}, {-100, 0}, 22));
    // No picture yet: the label's picture depends on the grade of the knowledge point, which is
    // known only when the row is filled.
    Image& background = PictureBox("GradeBg", rect.Owner(), "", {170, 40}, {275, 0});
    background.type = Image::Type::Sliced;
    background.border = {22, 0, 22, 0};  // the round ends stay round as the label widens
    row.gradeBgImg = Ref<Image>(&background);
    // A child of the background, so the wording stays centred on the label wherever that is
    // placed.
    row.gradeTxt = Ref<TextLabel>(&Label("Grade", background.Owner(), {162, 36}, {0, 0}, 20,
                                         TextAnchor::MiddleCentre, theme::LightInk));
    return row;
}

// The anchor {0.5, 1} is the middle of the parent's top edge, so a negative y moves the row down
// from there.
GameObject& TabRow(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, float spacing) {
    RectTransform& rect = PlacedRect(name, parent, size, position, {0.5f, 1});
    auto& layout = rect.Owner().AddComponent<tw::engine::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::MiddleCentre;
    // With control and expansion both off, the group only places the tabs side by side around the
    // middle; they keep the size MakeTab gave them and do not spread when there are few.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    return rect.Owner();
}

// --- The table of pictures ----------------------------------------------------------------------

void FillAssetTable(IARAssetRef& assets) {
    using Program = LCEnum::ProgramType;
    struct Pictured {
        Program program;
        const char* name;
        int levels;  // each level has its own planet
    };
    // The order matters: a program without an entry, such as LearningKit, gets the first one in
    // the list, so FullVersion has to stay on top. The names are also parts of the picture file
    // names.
    const Pictured programs[] = {{Program::FullVersion, "FullVersion", 3},
                                 {Program::Explorer, "Explorer", 2},
                                 {Program::HourOfCode, "HourOfCode", 2},
                                 {Program::Tinkerweek, "Tinkerweek", 2},
                                 {Program::Pebblerun, "Pebblerun", 2}};
    for (const auto& [program, name, levels] : programs) {
        // Level orders count from 1, as in the picture names. The table ends up with 3 + 4 * 2 =
        // 11 entries.
        for (int order = 1; order <= levels; ++order) {
            // The tab picture is the same for all levels of a program; only the icon carries the
            // order. Each name starts from a std::string, because two character pointers cannot be
            // added. The four values follow the entry's member order.
            assets.iarAssetsByLevelList.push_back(
                {program, order, Picture(std::string("Tab_") + name),
                 Picture("LevelIcon_" + std::string(name) + "_" + std::to_string(order))});
        }
    }
    // Pictures shared by all programs. The three levels stand for bands of grades, not for levels
    // of the content, and the dim avatar is for a report without a grade.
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
    GameObject& column = PlacedRect("Profile", panel, {340, 560}, {-420, 0}).Owner();
    // The icon starts without a picture, as it depends on the program and level being shown.
    view.levelIconImg = Ref<Image>(&PictureBox("LevelIcon", column, "", {64, 64}, {-120, 235}));
    view.userNameTxt = Ref<TextLabel>(&Label("UserNameTxt", column, {220, 50}, {30, 235}, 28));
    GameObject& disk = PlacedRect("GradeDisk", column, {220, 220}, {0, 85}).Owner();
    // Back, coloured fill and avatar are made from the bottom up; the smaller avatar, 150 against
    // 220, leaves a ring of the fill visible around it.
    PictureBox("DiskBack", disk, Picture("Disk_Back"), {220, 220}, {0, 0});
    Image& mask = PictureBox("GradeColorMask", disk, Picture("Disk_Fill"), {220, 220}, {0, 0});
    // The grade is shown by how much of the circle is filled: Grade5's 0.583 covers about 210 of
    // the 360 degrees. Starting at 0 keeps the disk empty until the view animates it.
    mask.type = Image::Type::Filled;
    mask.fillMethod = Image::FillMethod::Radial360;
    mask.fillOrigin = 2;  // from the top
    mask.fillAmount = 0;
    view.gradeColorMaskImg = Ref<Image>(&mask);
    view.avatarImg = Ref<Image>(&PictureBox("Avatar", disk, Picture("Avatar_Dim"), {150, 150}, {0, 0}));
    view.gradeTextTxt = Ref<TextLabel>(&Label("GradeTextTxt", column, {300, 36}, {0, -50}, 24,
                                              TextAnchor::MiddleCentre, theme::hue::Pewter));
    view.gradeTxt =
        Ref<TextLabel>(&Label("GradeTxt", column, {300, 60}, {0, -95}, 44, TextAnchor::MiddleCentre));
    // The click listener is added in Build, since this helper is not given the manager.
    tw::engine::Button& play =
        PlainButton("PlayMissionButton", column, {260, 70}, {0, -215}, theme::ButtonFace);
    view.playMissionBtn = Ref<tw::engine::Button>(&play);
    view.playMissionBtnTxt = Ref<TextLabel>(
        &Label("PlayMissionBtnTxt", play.Owner(), {240, 60}, {0, 0}, 26, TextAnchor::MiddleCentre));
}

// A card of page 1: a caption over its value.
GameObject& Card(const std::string& name, GameObject& page, Vec2 position) {
    // At 380 wide and 170 high, cards centred at x = -200 and 200 and y = 100 and -85 leave gaps
    // of 20 across and 15 down.
    RectTransform& card = PlacedRect(name, page, {380, 170}, position);
    Fill(card.Owner(), theme::hue::Haze).raycastTarget = false;
    return card.Owner();
}

void BuildOverviewPage(GameObject& page, IARUIManager& view) {
    GameObject& score = Card("ScoreCard", page, {-200, 100});
    view.overallScoreTxt = Ref<TextLabel>(
        &Label("OverallScoreTxt", score, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, theme::hue::Pewter));
    // The score is set from the right and its box ends at x = -20, while the denominator's box
    // starts at -15. The two therefore read as one text, whether the score has one digit or three.
    view.scoreTxt =
        Ref<TextLabel>(&Label("ScoreTxt", score, {150, 80}, {-95, -20}, 60, TextAnchor::MiddleRight));
    view.scoreDenominatorTxt = Ref<TextLabel>(&Label("ScoreDenominatorTxt", score, {180, 60}, {75, -25}, 30));

    GameObject& time = Card("TimeCard", page, {200, 100});
    view.timeSpentTxt = Ref<TextLabel>(
        &Label("TimeSpentTxt", time, {340, 40}, {0, 50}, 24, TextAnchor::MiddleLeft, theme::hue::Pewter));
    // Four boxes laid end to end: hours -170 to -80, their unit to -20, minutes to 70, their unit
    // to 160. The numbers are set from the right, so each stays next to its unit.
    view.timeSpentHrTxt =
        Ref<TextLabel>(&Label("TimeSpentHrTxt", time, {90, 80}, {-125, -20}, 56, TextAnchor::MiddleRight));
    view.timeSpentHrUnitTxt = Ref<TextLabel>(&Label("TimeSpentHrUnitTxt", time, {60, 50}, {-50, -28}, 26));
    view.timeSpentMinTxt =
        Ref<TextLabel>(&Label("TimeSpentMinTxt", time, {90, 80}, {25, -20}, 56, TextAnchor::MiddleRight));
    view.timeSpentMinUnitTxt = Ref<TextLabel>(&Label("TimeSpentMinUnitTxt", time, {90, 50}, {115, -28}, 26));

    GameObject& missions = Card("MissionCard", page, {-200, -85});
    view.missionPlayedTxt = Ref<TextLabel>(&Label("MissionPlayedTxt", missions, {340, 40}, {0, 50}, 24,
                                                  TextAnchor::MiddleLeft, theme::hue::Pewter));
    view.missionPlayedNumTxt =
        Ref<TextLabel>(&Label("MissionPlayedNumTxt", missions, {340, 80}, {0, -20}, 48));

    GameObject& stars = Card("StarCard", page, {200, -85});
    view.starCollectedTxt = Ref<TextLabel>(&Label("StarCollectedTxt", stars, {340, 40}, {0, 50}, 24,
                                                  TextAnchor::MiddleLeft, theme::hue::Pewter));
    PictureBox("StarIcon", stars, Picture("Star"), {48, 48}, {-140, -20});
    // This box starts at -100, clear of the star icon, which ends at -116.
    view.starCollectedNumTxt = Ref<TextLabel>(&Label("StarCollectedNumTxt", stars, {270, 80}, {35, -20}, 48));

    // Sits on the page itself, below the lower cards, whose bottom edge is at y = -170.
    view.lastUpdateTxt = Ref<TextLabel>(
        &Label("LastUpdateTxt", page, {780, 36}, {0, -205}, 20, TextAnchor::MiddleRight, theme::hue::Pewter));
}

void BuildCompletenessPage(GameObject& page, IARUIManager& view) {
    view.missionCompletenessTxt =
        Ref<TextLabel>(&Label("MissionCompletenessTxt", page, {780, 50}, {0, 190}, 30));
    // One line of the completeness table. The pointers lead to fields of the view, so the loop
    // below can store each new label straight into the right one.
    struct Row {
        const char* name;
        Colour colour;
        IARUIManager::Label* caption;
        IARUIManager::Label* number;
        IARUIManager::Label* percentage;
    };
    const Row rows[] = {
        {"Completed", theme::Complete, &view.completedTxt, &view.completedNumTxt,
         &view.completedPercentageTxt},
        {"Attempted", theme::Attempted, &view.attemptedTxt, &view.attemptedNumTxt,
         &view.attemptedPercentageTxt},
        {"NotPlayed", theme::Locked, &view.notPlayedTxt, &view.notPlayedNumTxt, &view.notPlayedPercentageTxt},
    };
    // Rows are 100 high and 115 apart, so they stand at y = 90, -25 and -140 with 15 units between
    // them.
    float y = 90;
    for (const Row& row : rows) {
        RectTransform& card = PlacedRect(std::string(row.name) + "Row", page, {780, 100}, {0, y});
        Fill(card.Owner(), theme::hue::Haze).raycastTarget = false;
        // The dot and the row's percentage share a colour, which ties the number to its kind.
        Fill(PlacedRect("Dot", card.Owner(), {28, 28}, {-350, 0}).Owner(), row.colour).raycastTarget = false;
        // Gives the object names, for example CompletedTxt, CompletedNumTxt and
        // CompletedPercentageTxt.
        const std::string prefix = row.name;
        *row.caption = Ref<TextLabel>(&Label(prefix + "Txt", card.Owner(), {380, 50}, {-120, 0}, 28));
        *row.number = Ref<TextLabel>(
            &Label(prefix + "NumTxt", card.Owner(), {120, 60}, {170, 0}, 40, TextAnchor::MiddleRight));
        *row.percentage = Ref<TextLabel>(&Label(prefix + "PercentageTxt", card.Owner(), {140, 60}, {310, 0},
                                                32, TextAnchor::MiddleRight, row.colour));
        // Only the attempted row has a second, smaller line under its caption. The row is
        // recognised by the address of its caption field, so the displayed text and object name
        // can change freely.
        if (row.caption == &view.attemptedTxt) {
            view.orLessTxt = Ref<TextLabel>(&Label("OrLessTxt", card.Owner(), {200, 30}, {-190, -32}, 18,
                                                   TextAnchor::MiddleLeft, theme::hue::Pewter));
        }
        y -= 115;
    }
}

// Takes the manager as well as the view, because the manager owns the breakdown rows and needs the
// list they go into.
void BuildKnowledgePointPage(GameObject& page, IARUIManager& view, IARManager& manager) {
    view.knowledgePointTxt = Ref<TextLabel>(&Label("KnowledgePointTxt", page, {560, 50}, {-110, 190}, 30));
    view.knowledgePointNumTxt = Ref<TextLabel>(
        &Label("KnowledgePointNumTxt", page, {200, 50}, {290, 190}, 34, TextAnchor::MiddleRight));
    Fill(PlacedRect("KnowledgePointTrack", page, {780, 24}, {0, 140}).Owner(), theme::hue::Silver)
        .raycastTarget = false;
    // The bar has the same rectangle as the track made before it, so the unfilled share shows as
    // the track. It starts at 0 and is filled once the page has slid in.
    Image& bar = Fill(PlacedRect("KnowledgePointBar", page, {780, 24}, {0, 140}).Owner(), theme::hue::Azure);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    view.knowledgePointBarImg = Ref<Image>(&bar);
    view.gradeBreakdownTxt = Ref<TextLabel>(&Label("GradeBreakdownTxt", page, {780, 44}, {0, 85}, 26));
    // Rows are stacked from the top at their own size. Five of them take 5 * 44 + 4 * 8 = 252 of
    // the 260 units of height.
    RectTransform& list = PlacedRect("GradeBreakdownList", page, {740, 260}, {0, -70});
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
    // For advice, whose length is not known here: lines wrap at the label's width and start at the
    // top left, so the first line stays in place however many follow. This replaces the alignment
    // Label set.
    auto wrapped = [](TextLabel& label) {
        label.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
        label.GetText().alignment = TextAnchor::UpperLeft;
        return Ref<TextLabel>(&label);
    };
    // Makes the right-to-left copy of an advice text, switched off from the start. It needs the
    // same size and position as the plain label it stands for, so change both calls together.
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
    view.tryImproveNameTxt = Ref<TextLabel>(&Label("TryImproveNameTxt", page, {780, 44}, {0, -35}, 26,
                                                   TextAnchor::MiddleLeft, theme::hue::Azure));
    view.tryImproveNameTxt_RTL = twin("TryImproveNameTxt", {780, 44}, {0, -35});
    view.tryImproveDescriptionTxt =
        wrapped(Label("TryImproveDescriptionTxt", page, {780, 130}, {0, -130}, 24));
    view.tryImproveDescriptionTxt_RTL = twin("TryImproveDescriptionTxt", {780, 130}, {0, -130});
}

// Has the size and position of the pages and an opaque background, and Build creates it after them
// in the same area, so it covers whichever page is active.
void BuildNoData(GameObject& area, IARUIManager& view) {
    RectTransform& noData = PlacedRect("NoData", area, {820, 470}, {0, 0});
    Fill(noData.Owner(), theme::Paper);
    PictureBox("NoDataAvatar", noData.Owner(), Picture("Avatar_Dim"), {150, 150}, {0, 110});
    view.noDataTitleTxt = Ref<TextLabel>(
        &Label("NoDataTitleTxt", noData.Owner(), {780, 60}, {0, -10}, 36, TextAnchor::MiddleCentre));
    TextLabel& content = Label("NoDataContentTxt", noData.Owner(), {700, 100}, {0, -90}, 24,
                               TextAnchor::UpperCentre, theme::hue::Pewter);
    content.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    view.noDataContentTxt = Ref<TextLabel>(&content);
    view.noDataObj = Ref<GameObject>(&noData.Owner());
    // Hidden until a level that was not played is shown.
    noData.Owner().SetActive(false);
}

void BuildPageController(GameObject& panel, IARUIManager& view, IARManager& manager) {
    GameObject& controller = PlacedRect("PageController", panel, {360, 60}, {170, -248}).Owner();
    view.pageControllerObj = Ref<GameObject>(&controller);
    // The button's own face is clear and the arrow is a separate image, so the view can grey the
    // arrow at the first and last page.
    tw::engine::Button& prev = PlainButton("PrevPageButton", controller, {56, 56}, {-130, 0}, theme::Clear);
    prev.onClick.AddListener(WeakCallback(manager, &IARManager::OnPrevBtnClick));
    view.prevPageBtn = Ref<tw::engine::Button>(&prev);
    view.prevPageArrowImg =
        Ref<Image>(&PictureBox("Arrow", prev.Owner(), Picture("Arrow_Left"), {48, 48}, {0, 0}));
    tw::engine::Button& next = PlainButton("NextPageButton", controller, {56, 56}, {130, 0}, theme::Clear);
    next.onClick.AddListener(WeakCallback(manager, &IARManager::OnNextBtnClick));
    view.nextPageBtn = Ref<tw::engine::Button>(&next);
    view.nextPageArrowImg =
        Ref<Image>(&PictureBox("Arrow", next.Owner(), Picture("Arrow_Right"), {48, 48}, {0, 0}));
    view.pageNumTxt =
        Ref<TextLabel>(&Label("PageNumTxt", controller, {160, 50}, {0, 0}, 28, TextAnchor::MiddleCentre));
}

}  // namespace

// Nothing is built here. The function is kept by the scene manager and runs when the scene is
// opened, and it captures nothing, so it can outlive this call.
void InAppReportScene::Register(tw::engine::SceneManager& scenes) {
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::InAppReport),
                    [](tw::engine::Engine&) { Build(); });
}

void InAppReportScene::Build() {
    tw::engine::Canvas& canvas = tw::engine::Canvas::Create("InAppReportCanvas");
    GameObject& root = canvas.Owner();
    root.AddComponent<tw::ui::FitToScreen>(Vec2{DesignWidth, DesignHeight});
    RectTransform& background = RectTransform::Create("Background", root);
    background.Stretch();
    Fill(background.Owner(), theme::hue::Cloud);

    // The scene's logic sits on the canvas.
    IARAssetRef& assets = root.AddComponent<IARAssetRef>();
    FillAssetTable(assets);
    IARUIManager& view = root.AddComponent<IARUIManager>();
    IARManager& manager = root.AddComponent<IARManager>();
    // The root is the canvas itself, so a change of font also reaches the tabs and rows added
    // later and the pages that are hidden.
    view.viewRoot = Ref<GameObject>(&root);
    view.assets = Ref<IARAssetRef>(&assets);
    manager.uiManager = Ref<IARUIManager>(&view);
    manager.assets = Ref<IARAssetRef>(&assets);

    // Anchored to the top left corner, so the offset of 60 right and 55 down holds at any canvas
    // width.
    tw::engine::Button& back =
        PlainButton("BackButton", root, {80, 80}, {60, -55}, theme::hue::Azure, "", {0, 1});
    PictureBox("Arrow", back.Owner(), Picture("Arrow_Left"), {56, 56}, {-2, 0});
    back.onClick.AddListener(WeakCallback(manager, &IARManager::OnBackBtnClick));

    // Two rows share one place and the manager picks by the number of levels. Three wide tabs take
    // 3 * 260 + 2 * 20 = 820 of 960 units; six narrow ones take 6 * 168 + 5 * 8 = 1048 of 1080.
    // The second row starts hidden.
    manager.tabParent_1_To_3 = Ref<GameObject>(&TabRow("TabRow_1_To_3", root, {960, 90}, {40, -55}, 20));
    manager.tabParent_More_Than_3 =
        Ref<GameObject>(&TabRow("TabRow_More_Than_3", root, {1080, 90}, {60, -55}, 8));
    manager.tabParent_More_Than_3.Get()->SetActive(false);
    // The tab's size is chosen by the name of the row it goes into, so this text must match the
    // name given to TabRow above. A row with another name gets the large tabs.
    manager.tabTemplate = [](GameObject& row) -> IARTabController& {
        const bool many = row.Name() == "TabRow_More_Than_3";
        return many ? MakeTab(row, {168, 64}, 20) : MakeTab(row, {260, 72}, 26);
    };
    manager.gradeBreakdownTemplate = [](GameObject& list) -> IARGradeBreakdownController& {
        return MakeBreakdownRow(list);
    };

    RectTransform& panel = PlacedRect("ReportPanel", root, {1200, 580}, {0, -55});
    Fill(panel.Owner(), theme::Paper);
    BuildProfileColumn(panel.Owner(), view);
    // Only valid after BuildProfileColumn, which creates the button and sets this reference.
    tw::engine::Button& play = *view.playMissionBtn.Get();
    play.onClick.AddListener(WeakCallback(manager, &IARManager::OnPlayMissionBtnClick));

    // The area covers x = -240 to 580 of the panel, and the profile column ends at -250, so the
    // two sit side by side.
    GameObject& area = PlacedRect("PageArea", panel.Owner(), {820, 470}, {170, 30}).Owner();
    // The order is the page order: index 0 is page 1, and the calls below fill the pages by the
    // same index.
    const char* pageNames[] = {"Page1_Overview", "Page2_Completeness", "Page3_KnowledgePoints",
                               "Page4_Advice"};
    for (int i = 0; i < 4; ++i) {
        RectTransform& page = PlacedRect(pageNames[i], area, {820, 470}, {0, 0});
        view.pageObjsDrawer[static_cast<std::size_t>(i)] = Ref<GameObject>(&page.Owner());
        // Just the first page starts active. The others are filled while hidden, so their widgets
        // exist before anyone turns to them.
        page.Owner().SetActive(i == 0);
    }
    BuildOverviewPage(*view.pageObjsDrawer[0].Get(), view);
    BuildCompletenessPage(*view.pageObjsDrawer[1].Get(), view);
    BuildKnowledgePointPage(*view.pageObjsDrawer[2].Get(), view, manager);
    BuildAdvicePage(*view.pageObjsDrawer[3].Get(), view);
    BuildNoData(area, view);
    // Placed on the panel, not in the page area, so the arrows and page number stay still while a
    // page slides.
    BuildPageController(panel.Owner(), view, manager);
}

}  // namespace tw::analytics

/*
 * Builds the whole interactive lessons scene in code and connects its widgets to the controllers
 * that run it. Register ties a builder to the scene's name, and each run of that builder lays out
 * the lesson column, the chapter lists, the book reader and the loading screen. The fixed parts
 * are made at once and handed to the controllers as Refs. Parts whose number depends on the data
 * are given as template functions, which the controllers call with a parent and an index or page
 * number. The controllers share one download manager and one loading screen.
 */
#include <algorithm>
#include <string>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/SceneMapping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/textbook/InteractiveLessons.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookEditModeController.h"
#include "screens/textbook/TextbookTouchController.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::WeakCallback;
namespace theme = ui::theme;
using Manager = TextbookCanvasController;

// Every position below is in these design units. Offsets from the middle of the screen run from
// -640 to 640 across and from -360 to 360 upwards, so a larger y is higher.
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;

// The index counts from 0 but the object's name from 1, so index 0 becomes Lesson_1. Rows step
// down by 112 for a height of 96, which leaves a gap of 16: indices 0, 1 and 2 land at y 150, 38
// and -74.
LessonButtonController& LessonButton(GameObject& parent, int index) {
    engine::Button& button = ui::PlainButton("Lesson_" + std::to_string(index + 1), parent, {300, 96},
                                             {0, 150 - index * 112.0f}, theme::hue::White);
    GameObject& object = button.Owner();
    auto& controller = object.AddComponent<LessonButtonController>();
    controller.lessonBtn = Ref(&button);
    controller.background = Ref(object.GetComponent<engine::Image>());
    controller.lessonIcon =
        Ref(&ui::PictureBox("Icon", object, "Images/Classroom/Entry_Lesson", {76, 76}, {-100, 0}));
    // The order of these paths matters: the first, second and third lesson are expected to show
    // them in this sequence.
    controller.lessonIconArry = {"Images/Classroom/Entry_Lesson", "Images/Classroom/Entry_CreativeSpace",
                                 "Images/Classroom/Entry_LessonIdeas"};
    ui::TextLabel& name = ui::Label("Name", object, {150, 80}, {10, 0}, 26, theme::Ink);
    controller.lessonBtnTxt = Ref(&name);
    controller.arrowIcon =
        Ref(&ui::PictureBox("Arrow", object, "Images/Partner/Arrow_Right", {36, 36}, {120, 0}));
    // The lock takes the same spot as the arrow, so the two would overlap if both were shown. The
    // Ref is to the lock's object rather than its picture, so the object as a whole can be
    // switched on or off.
    controller.lockIcon =
        Ref(&ui::PictureBox("Lock", object, "Images/Partner/Lock", {44, 44}, {120, 0}).Owner());
    controller.lessonBtnSelectedColor = theme::ButtonFace;
    controller.lessonNameSelectedColor = theme::Ink;
    button.onClick.AddListener(WeakCallback(controller, &LessonButtonController::OnLessonBtnClick));
    return controller;
}

// Makes the empty list of one lesson; its cards come later through chapterTemplate. Every list has
// the same place and size within its parent, so only one should be active at a time.
SelectChapterScrollManager& ChapterList(GameObject& parent, int lessonIndex) {
    GameObject& list =
        ui::PlacedRect("Chapters_" + std::to_string(lessonIndex + 1), parent, {820, 520}, {0, 0}).Owner();
    auto& manager = list.AddComponent<SelectChapterScrollManager>();
    // The list is its own card parent, which gives paths such as Chapters_1/Chapter_1.
    manager.chapterParent = Ref(&list);
    // Captures nothing, so it can be kept and called long after ChapterList has returned. Cards
    // are 170 high and step down by 190: indices 0, 1 and 2 sit at y 190, 0 and -190 with 20
    // between them.
    manager.chapterTemplate = [](GameObject& cards, int index) -> ChapterInfo& {
        GameObject& card = ui::ColourPanel("Chapter_" + std::to_string(index + 1), cards, {800, 170},
                                           {0, 190 - index * 190.0f}, theme::CardPaper);
        auto& view = card.AddComponent<ChapterInfoUI>();
        auto& chapter = card.AddComponent<ChapterInfo>();
        chapter.uiManager = Ref(&view);
        view.background = Ref(card.GetComponent<engine::Image>());
        view.chapterTxt = Ref(&ui::Label("Title", card, {380, 44}, {-190, 56}, 28, theme::Ink));
        view.chapterDescTxt = Ref(&ui::Label("Name", card, {380, 44}, {190, 56}, 24, theme::Ink));
        // The first pass makes the left book at x -190 and the second the right one at x 190.
        // Buttons and labels are appended together, so the same position in bookBtns and
        // bookBtnTxts belongs to the same book, and position 0 must stay the one bound to the left
        // handler.
        for (int k = 0; k < 2; ++k) {
            ui::ButtonParts button = ui::TintedButton(
                "Book_" + std::to_string(k + 1), card, {360, 80}, {-190 + k * 380.0f, -24}, theme::ButtonFace,
                k == 0 ? WeakCallback(chapter, &ChapterInfo::OnLeftBookBtnClick)
                       : WeakCallback(chapter, &ChapterInfo::OnRightBookBtnClick),
                30);
            view.bookBtns.emplace_back(&button.button);
            view.bookBtnTxts.emplace_back(&button.label);
        }
        return chapter;
    };
    return manager;
}

// Makes the cell of one page, with pages counted from 1. A cell is 300 wide, the picture plus a
// rim of 6 on each side for the highlight frame, and cells step by 316: page 1 starts at x 16,
// page 2 at 332 and page 7 at 1912.
TextbookThumbnail& Thumbnail(GameObject& content, int page) {
    constexpr float kWidth = 288;
    constexpr float kHeight = 162;
    engine::Button& button =
        ui::PlainButton("Thumbnail_" + std::to_string(page), content, {kWidth + 12, kHeight + 12}, {0, 0},
                        theme::WithAlpha(theme::hue::White, 0.0f));
    // Anchors the cell to the left edge of the row instead of its middle. The row is widened as
    // thumbnails are added, and cells anchored to the middle would shift each time.
    if (auto* rect = button.Owner().GetComponent<engine::RectTransform>())
        rect->Place({0, 0.5f}, {0, 0.5f}, {kWidth + 12, kHeight + 12}, {16 + (page - 1) * (kWidth + 28), 0});
    GameObject& object = button.Owner();
    auto& thumbnail = object.AddComponent<TextbookThumbnail>();
    thumbnail.highlightImage =
        Ref(&ui::PictureBox("Highlight", object, "Images/Textbook/Thumbnail_Frame",
                            {kWidth + 12, kHeight + 12}, {0, 0}, ui::PictureFit::Stretch));
    thumbnail.thumbNailImage =
        Ref(&ui::PictureBox("Picture", object, "", {kWidth, kHeight}, {0, 0}, ui::PictureFit::KeepAspect));
    // Fully transparent to begin with, so only the spinner shows in the cell until the picture's
    // alpha is raised.
    thumbnail.thumbNailImage.Get()->colour = {1, 1, 1, 0};
    thumbnail.loadingIcon =
        Ref(&ui::PictureBox("Loading", object, "Images/Classroom/Spinner", {56, 56}, {0, 0}).Owner());
    // Puts the number in the picture's top left corner. The centre works out at {-114, 57}, which
    // leaves 4 units between the badge and the picture's left and top edges.
    GameObject& badge = ui::ColourPanel("Number", object, {52, 40}, {-kWidth / 2 + 30, kHeight / 2 - 24},
                                        theme::WithAlpha(theme::hue::Night, 0.75f));
    thumbnail.pageNumTxt = Ref(&ui::Label("Text", badge, {52, 40}, {0, 0}, 24, theme::LightInk));
    button.onClick.AddListener(WeakCallback(thumbnail, &TextbookThumbnail::OnThumbnailBtnClick));
    return thumbnail;
}

// Buttons are 110 wide and step by 130, so indices 0, 1 and 2 lie at x -360, -230 and -100. The
// first one's left edge is at -415, just inside the 860 wide parent.
MissionButtonController& MissionButton(GameObject& parent, int index) {
    // The press handler is empty here because the controller that answers it is added to this very
    // button's object; the real listener follows once that exists.
    ui::ButtonParts button = ui::TintedButton(
        "Mission_" + std::to_string(index + 1), parent, {110, 110},
        {-360 + static_cast<float>(index) * 130, 0}, theme::ButtonFace, [] {}, 44);
    auto& controller = button.object.AddComponent<MissionButtonController>();
    controller.missionBtn = Ref(&button.button);
    controller.missionNumTxt = Ref(&button.label);
    button.button.onClick.AddListener(WeakCallback(controller, &MissionButtonController::OnMissionBtnClick));
    return controller;
}

// The reader over the whole screen: the strip of pages, the controls at the top right and the
// page controller at the bottom (both fading), the thumbnail panel and the mission panels.
void BuildReader(GameObject& screen, TextbookEditModeController& reader, InteractiveLessonsUIManager& view) {
    GameObject& book =
        ui::ColourPanel("Book", screen, {kDesignWidth, kDesignHeight}, {0, 0}, theme::hue::Navy);
    reader.textBookPanel = Ref(&book);
    // The reader's page size, the strip's viewport and the page template all use the same two
    // constants, so one page exactly fills the strip. Change them together.
    reader.pageWidth = kDesignWidth;
    reader.pageHeight = kDesignHeight;

    // The book view catches every touch of the pages; its router hands drags to the strip or to
    // the zoomed page.
    GameObject& bookView = ui::TouchBlocker("BookView", book, theme::WithAlpha(theme::hue::Navy, 0.0f));
    engine::RectTransform& viewport =
        ui::PlacedRect("Strip", bookView, {kDesignWidth, kDesignHeight}, {0, 0});
    viewport.Owner().AddComponent<engine::Mask>(false);
    engine::RectTransform& content = ui::AnchoredRect("Pages", viewport.Owner(), {0, 0.5f}, {0, 0.5f},
                                                      {kDesignWidth, kDesignHeight}, {0, 0});
    auto& strip = viewport.Owner().AddComponent<engine::ScrollRect>();
    strip.content = Ref(&content);
    strip.vertical = false;
    // The content is built exactly as wide as its viewport, so clamped movement would leave the
    // strip no room to move.
    strip.movementType = engine::ScrollRect::MovementType::Unrestricted;
    reader.bookViewScrollRect = Ref(&strip);
    reader.bookViewScrollContentRect = Ref(&content);
    // The page number goes straight into the name, so the first page is Page_1. The view inside is
    // the new page and hides the outer parameter of the same name.
    reader.bookPageTemplate = [](GameObject& pages, int page) -> ScrollPageInfo& {
        ScrollPageInfo& view = MakeScrollPageInfo(pages, {kDesignWidth, kDesignHeight});
        view.Owner().SetName("Page_" + std::to_string(page));
        return view;
    };
    // Comes after the strip and its content have been given to the reader, so the router starts
    // with a reader that already holds both.
    bookView.AddComponent<TextbookTouchController>().Init(reader);

    GameObject& top = ui::AnchoredRect("RightTopBtns", book, {1, 1}, {1, 1}, {420, 110}, {-10, -10}).Owner();
    // A group on the parent gives its buttons one common alpha, so they fade as a unit.
    top.AddComponent<engine::CanvasGroup>();
    reader.rightTopBtns = Ref(&top);
    ui::ButtonParts exit =
        ui::TintedButton("ExitButton", top, {160, 72}, {120, 0}, theme::ButtonFace,
                         WeakCallback(reader, &TextbookEditModeController::OnExitBtnClick));
    view.exitBtnTxt = Ref(&exit.label);
    ui::ButtonParts thumbnails = ui::RoundIconButton(
        "ThumbnailsButton", top, {84, 84}, {-20, 0}, "Images/Textbook/Icon_Thumbnails",
        WeakCallback(reader, &TextbookEditModeController::OnToggleThumbnailPanelBtnClick));
    (void)thumbnails;
    ui::RoundIconButton("MissionsButton", top, {84, 84}, {-120, 0}, "Images/Textbook/Icon_Missions",
                        WeakCallback(reader, &TextbookEditModeController::OnMissionBtnClick));

    GameObject& controller =
        ui::AnchoredRect("PageController", book, {0.5f, 0}, {0.5f, 0}, {560, 110}, {0, 12}).Owner();
    controller.AddComponent<engine::CanvasGroup>();
    controller.AddComponent<engine::Image>().colour = theme::WithAlpha(theme::hue::Night, 0.7f);
    reader.pageController = Ref(&controller);
    ui::ButtonParts prev =
        ui::RoundIconButton("PrevButton", controller, {84, 84}, {-220, 0}, ui::icon::Back,
                            WeakCallback(reader, &TextbookEditModeController::OnPrevPageBtnClick));
    ui::ButtonParts next =
        ui::RoundIconButton("NextButton", controller, {84, 84}, {220, 0}, ui::icon::Forward,
                            WeakCallback(reader, &TextbookEditModeController::OnNextPageBtnClick));
    // Naming the type makes this a Ref to CustomBtnBase instead of one deduced from the button's
    // pointer.
    reader.prevBtn = Ref<ui::CustomBtnBase>(&prev.button);
    reader.nextBtn = Ref<ui::CustomBtnBase>(&next.button);
    reader.prevArrowImg = Ref(prev.object.GetComponent<engine::Image>());
    reader.nextArrowImg = Ref(next.object.GetComponent<engine::Image>());
    reader.pageControllerThumbnail =
        Ref(&ui::PictureBox("Thumbnail", controller, "", {144, 81}, {-100, 0}, ui::PictureFit::KeepAspect));
    reader.pageControllerSlideNumTxt =
        Ref(&ui::Label("SlideNumber", controller, {220, 60}, {70, 0}, 28, theme::LightInk));

    // Stands just above the page controller, which covers heights 12 to 122 from the bottom edge;
    // this panel covers 130 to 330.
    GameObject& panel =
        ui::AnchoredRect("ThumbnailPanel", book, {0.5f, 0}, {0.5f, 0}, {kDesignWidth, 200}, {0, 130}).Owner();
    panel.AddComponent<engine::Image>().colour = theme::WithAlpha(theme::hue::Night, 0.8f);
    panel.AddComponent<engine::Mask>(true);
    engine::RectTransform& row =
        ui::AnchoredRect("Thumbnails", panel, {0, 0.5f}, {0, 0.5f}, {kDesignWidth, 200}, {0, 0});
    auto& rowScroll = panel.AddComponent<engine::ScrollRect>();
    rowScroll.content = Ref(&row);
    rowScroll.vertical = false;
    rowScroll.movementType = engine::ScrollRect::MovementType::Clamped;
    reader.thumbnailPanel = Ref(&panel);
    reader.thumbnailContent = Ref(&row.Owner());
    // The capture refers to the row's RectTransform itself, not to a local of BuildReader, so the
    // function works after BuildReader returns for as long as the row exists.
    reader.thumbnailTemplate = [&row](GameObject& thumbnails, int page) -> TextbookThumbnail& {
        // Each call sets the width for its own page, so thumbnails must be made in ascending
        // order; a lower page made last would cut the later ones off from scrolling. Page 12 gives
        // 16 + 12 * 316 = 3808, which is its right edge at 3792 plus a margin of 16. Up to page 4
        // the result is at most 1280, and the row keeps the full screen width.
        row.SetSizeDelta({std::max(kDesignWidth, 16 + page * 316.0f), 200});
        return Thumbnail(thumbnails, page);
    };
    panel.SetActive(false);

    // The overlay and the mission panel are siblings, so each has to be shown and hidden by
    // itself. The overlay is made first so that the panel lies over it and its buttons can be
    // pressed.
    GameObject& overlay = ui::TouchBlocker("MissionOverlay", book, theme::WithAlpha(theme::hue::Night, 0.6f));
    reader.backgroundOverlay = Ref(&overlay);
    GameObject& missions = ui::ColourPanel("MissionPanel", book, {900, 360}, {0, 0}, theme::Board);
    reader.missionListPanel = Ref(&missions);
    view.selectAMissionTxt = Ref(&ui::Label("SelectAMission", missions, {700, 50}, {0, 120}, 32, theme::Ink));
    reader.missionParent = Ref(&ui::PlacedRect("Missions", missions, {860, 140}, {0, -20}).Owner());
    reader.missionTemplate = [](GameObject& parent, int index) -> MissionButtonController& {
        return MissionButton(parent, index);
    };
    // The centre is 20 in from the panel's top right corner, so the button, 36 from centre to
    // edge, sticks out by 16 on both sides.
    ui::RoundIconButton("CloseButton", missions, {72, 72}, {430, 160}, ui::icon::Close,
                        WeakCallback(reader, &TextbookEditModeController::OnMissionPanelCloseBtnClick));
    overlay.SetActive(false);
    missions.SetActive(false);

    // The mission's description over the mission panel: its number, objective, picture and caption.
    GameObject& shade = ui::TouchBlocker("StageDescription", book, theme::WithAlpha(theme::hue::Night, 0.6f));
    // The Ref is to the shade, and the board is its child, so switching this one object shows or
    // hides both.
    reader.stageDescriptionPanel = Ref(&shade);
    GameObject& description = ui::ColourPanel("Board", shade, {900, 600}, {0, 0}, theme::Board);
    reader.stageNumText = Ref(&ui::Label("StageNumText", description, {600, 50}, {0, 250}, 34, theme::Ink));
    ui::TextLabel& objective =
        ui::Label("StageObjectiveText", description, {820, 80}, {0, 185}, 28, theme::Ink);
    // Lets a long objective break into lines within the label's 820 width instead of running past
    // it; the caption below is set the same way.
    objective.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    reader.stageObjectiveText = Ref(&objective);
    reader.stageImage = Ref(&ui::PictureBox("StageImage", description, "", {420, 250}, {0, 15}));
    ui::TextLabel& caption = ui::Label("StageImageText", description, {820, 50}, {0, -145}, 24, theme::Ink);
    caption.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    reader.stageImageText = Ref(&caption);
    ui::RoundIconButton("CloseButton", description, {72, 72}, {430, 280}, ui::icon::Close,
                        WeakCallback(reader, &TextbookEditModeController::OnStageDescPanelCloseBtnClick));
    ui::ButtonParts play =
        ui::TintedButton("StartButton", description, {300, 84}, {0, -235}, theme::ButtonFace,
                         WeakCallback(reader, &TextbookEditModeController::OnStageDescPanelStartBtnClick));
    view.playMissionBtnTxt = Ref(&play.label);
    shade.SetActive(false);

    // The two control groups are switched off in their own right, not just through the book.
    // Activating the book alone leaves them hidden, so they have to be activated as well.
    top.SetActive(false);
    controller.SetActive(false);
    book.SetActive(false);
}

}  // namespace

// Hands over the scene's name and a builder. Build takes nothing from the engine passed in, and it
// makes a new set of objects and controllers on each run.
void InteractiveLessonsScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::InteractiveLessons),
                    [](engine::Engine&) { Build(); });
}

// Creates the controllers first, all on the Screen object, and then links them. Code that runs
// inside AddComponent therefore cannot count on downloads, editModeController or the templates
// being set yet.
void InteractiveLessonsScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {kDesignWidth, kDesignHeight});
    GameObject& root = canvas.Owner();
    ui::TouchBlocker("Background", root, theme::hue::Navy);
    GameObject& screen = ui::PlacedRect("Screen", root, {kDesignWidth, kDesignHeight}, {0, 0}).Owner();
    auto& view = screen.AddComponent<InteractiveLessonsUIManager>();
    auto& downloads = screen.AddComponent<classroom::TextbookDownloadManager>();
    auto& reader = screen.AddComponent<TextbookEditModeController>();
    auto& manager = screen.AddComponent<Manager>();
    manager.downloads = Ref(&downloads);
    manager.editModeController = Ref(&reader);
    // The same instance the manager holds, so the lesson list and the reader work through one
    // download manager.
    reader.downloads = Ref(&downloads);

    ui::RoundIconButton("QuitButton", screen, {64, 64}, {-590, 310}, ui::icon::Back,
                        WeakCallback(manager, &Manager::OnQuitBtnClick));
    view.lessonTitleTxt = Ref(&ui::Label("Title", screen, {700, 56}, {0, 310}, 38, theme::TitleInk));
    view.lessonDescTxt = Ref(&ui::Label("Description", screen, {900, 36}, {0, 262}, 24, theme::LightInk));

    // This column spans x -610 to -290 and the chapter lists -240 to 580, which leaves 50 between
    // them.
    manager.lessonButtonParent = Ref(&ui::PlacedRect("Lessons", screen, {320, 520}, {-450, -60}).Owner());
    manager.lessonScrollParent = Ref(&ui::PlacedRect("ChapterLists", screen, {820, 520}, {170, -60}).Owner());
    manager.lessonButtonTemplate = [](GameObject& parent, int index) -> LessonButtonController& {
        return LessonButton(parent, index);
    };
    manager.lessonScrollRectTemplate = [](GameObject& parent, int index) -> SelectChapterScrollManager& {
        return ChapterList(parent, index);
    };
    // Comes after the quit button, titles and lists, so that the book, which fills the screen,
    // covers them while it is open. It also needs the view, which receives the reader's exit,
    // mission title and start labels.
    BuildReader(screen, reader, view);

    // Belongs to the root and is made after Screen, so it covers the lessons and the open reader
    // alike. Unlike the reader's panels it is not switched off here, so the scene begins with it
    // showing.
    GameObject& loading = ui::TouchBlocker("LoadingScreen", root, theme::WithAlpha(theme::hue::Night, 0.85f));
    ui::PictureBox("Spinner", loading, "Images/Classroom/Spinner", {96, 96}, {0, 0});
    manager.loadingScreen = Ref(&loading);
    // Both controllers hold the same object, so when one hides the loading screen it is hidden for
    // the other too.
    reader.loadingScreen = Ref(&loading);
}

}  // namespace tw::screens

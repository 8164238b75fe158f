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
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/textbook/InteractiveLessons.h"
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
using Manager = InteractiveLessonsManager;

constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;

LessonButtonController& LessonButton(GameObject& parent, int index) {
    engine::Button& button = ui::PlainButton("Lesson_" + std::to_string(index + 1), parent, {300, 96},
                                             {0, 150 - index * 112.0f}, theme::hue::White);
    GameObject& object = button.Owner();
    auto& controller = object.AddComponent<LessonButtonController>();
    controller.lessonBtn = Ref(&button);
    controller.background = Ref(object.GetComponent<engine::Image>());
    controller.lessonIcon =
        Ref(&ui::PictureBox("Icon", object, "Images/Classroom/Entry_Lesson", {76, 76}, {-100, 0}));
    controller.lessonIconArry = {"Images/Classroom/Entry_Lesson", "Images/Classroom/Entry_CreativeSpace"};
    ui::TextLabel& name = ui::Label("Name", object, {150, 80}, {10, 0}, 26, theme::Ink);
    controller.lessonBtnTxt = Ref(&name);
    controller.arrowIcon =
        Ref(&ui::PictureBox("Arrow", object, "Images/Partner/Arrow_Right", {36, 36}, {120, 0}));
    controller.lockIcon =
        Ref(&ui::PictureBox("Lock", object, "Images/Partner/Lock", {44, 44}, {120, 0}).Owner());
    controller.lessonBtnSelectedColor = theme::ButtonFace;
    controller.lessonNameSelectedColor = theme::Ink;
    button.onClick.AddListener(WeakCallback(controller, &LessonButtonController::OnLessonBtnClick));
    return controller;
}

GameObject& ChapterList(GameObject& parent, const classroom::LessonList& lesson, Manager& manager) {
    GameObject& list =
        ui::PlacedRect("Chapters_" + std::to_string(lesson.id), parent, {820, 520}, {0, 0}).Owner();
    float y = 190;
    for (const classroom::Chapter& chapter : lesson.chapters) {
        GameObject& card = ui::ColourPanel("Chapter_" + std::to_string(chapter.orderInt), list, {800, 170},
                                           {0, y}, theme::CardPaper);
        ui::TextLabel& title = ui::Label("Title", card, {760, 44}, {0, 56}, 28, theme::Ink);
        title.SetText(
            ui::LanguageManager::Instance()->GetWord("CHAPTER", {std::to_string(chapter.orderInt)}));
        const std::size_t books = std::min<std::size_t>(chapter.materials.size(), 2);
        for (std::size_t i = 0; i < books; ++i) {
            const classroom::ChapterMaterial& book = chapter.materials[i];
            const std::string uuid = book.uuid;
            ui::ButtonParts button = ui::TintedButton(
                "Book_" + std::to_string(i + 1), card, {360, 80}, {-190 + static_cast<float>(i) * 380, -24},
                theme::ButtonFace,
                engine::IfAlive(Ref(&manager), [uuid](Manager& live) { live.OpenBook(uuid); }), 26);
            button.label.SetText(book.name);
        }
        y -= 190;
    }
    return list;
}

}  // namespace

void InteractiveLessonsScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::InteractiveLessons),
                    [](engine::Engine&) { Build(); });
}

void InteractiveLessonsScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {kDesignWidth, kDesignHeight});
    GameObject& root = canvas.Owner();
    ui::TouchBlocker("Background", root, theme::hue::Navy);
    GameObject& screen = ui::PlacedRect("Screen", root, {kDesignWidth, kDesignHeight}, {0, 0}).Owner();
    auto& view = screen.AddComponent<InteractiveLessonsUIManager>();
    auto& downloads = screen.AddComponent<classroom::TextbookDownloadManager>();
    auto& manager = screen.AddComponent<Manager>();
    manager.downloads = Ref(&downloads);

    ui::RoundIconButton("QuitButton", screen, {64, 64}, {-590, 310}, ui::icon::Back,
                        WeakCallback(manager, &Manager::OnQuitBtnClick));
    view.lessonTitleTxt = Ref(&ui::Label("Title", screen, {700, 56}, {0, 310}, 38, theme::TitleInk));
    view.lessonDescTxt = Ref(&ui::Label("Description", screen, {900, 36}, {0, 262}, 24, theme::LightInk));

    manager.lessonButtonParent = Ref(&ui::PlacedRect("Lessons", screen, {320, 520}, {-450, -60}).Owner());
    manager.lessonScrollParent = Ref(&ui::PlacedRect("ChapterLists", screen, {820, 520}, {170, -60}).Owner());
    manager.lessonButtonTemplate = [](GameObject& parent, int index) -> LessonButtonController& {
        return LessonButton(parent, index);
    };
    manager.lessonScrollRectTemplate = [&manager](GameObject& parent,
                                                  const classroom::LessonList& lesson) -> GameObject& {
        return ChapterList(parent, lesson, manager);
    };

    // The open book: its thumbnails and its missions, over the chapters.
    GameObject& book = ui::ColourPanel("Book", screen, {1180, 540}, {0, -80}, theme::Board);
    manager.textBookPanel = Ref(&book);
    ui::ButtonParts exit = ui::TintedButton("ExitButton", book, {200, 64}, {470, 220}, theme::ButtonFace,
                                            WeakCallback(manager, &Manager::CloseBook));
    view.exitBtnTxt = Ref(&exit.label);
    manager.thumbnailContent = Ref(&ui::PlacedRect("Thumbnails", book, {1120, 200}, {0, 70}).Owner());
    // Eight pages a row, so a book of sixteen pages fits in two.
    manager.thumbnailTemplate = [](GameObject& parent, int page) -> engine::Image& {
        const int column = (page - 1) % 8;
        const int row = (page - 1) / 8;
        return ui::PictureBox("Page_" + std::to_string(page), parent, "", {128, 72},
                              {-490 + static_cast<float>(column) * 140, 45 - static_cast<float>(row) * 90},
                              ui::PictureFit::Stretch);
    };
    view.selectAMissionTxt = Ref(&ui::Label("SelectAMission", book, {600, 44}, {0, -70}, 30, theme::Ink));
    manager.missionParent = Ref(&ui::PlacedRect("Missions", book, {1120, 120}, {0, -160}).Owner());
    manager.missionTemplate = [](GameObject& parent, int index) -> MissionButtonController& {
        ui::ButtonParts button = ui::TintedButton(
            "Mission_" + std::to_string(index + 1), parent, {96, 96},
            {-300 + static_cast<float>(index) * 120, 0}, theme::ButtonFace, [] {}, 40);
        auto& controller = button.object.AddComponent<MissionButtonController>();
        controller.missionBtn = Ref(&button.button);
        controller.missionNumTxt = Ref(&button.label);
        button.button.onClick.AddListener(
            WeakCallback(controller, &MissionButtonController::OnMissionBtnClick));
        return controller;
    };
    book.SetActive(false);

    GameObject& loading = ui::TouchBlocker("LoadingScreen", root, theme::WithAlpha(theme::hue::Night, 0.85f));
    ui::PictureBox("Spinner", loading, "Images/Classroom/Spinner", {96, 96}, {0, 0});
    manager.loadingScreen = Ref(&loading);
}

}  // namespace tw::screens

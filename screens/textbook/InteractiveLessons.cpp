/*
 * Runs the lesson menu from loading its data to handing a book to the reader. The root controller
 * takes the lesson list from the shared game data or downloads it, then builds a button and a
 * chapter list for each lesson; selecting a lesson switches which list is active. A chapter card
 * passes its material's uuid to OpenBook, which decides whether to fetch and then calls the root,
 * which forwards to the reader. The bookOpening flag and the loading overlay link these steps:
 * OpenBook sets the flag, and OnBookOpened or quitting clears it. Callbacks that may outlive the
 * scene look it up again before touching it.
 */
#include "screens/textbook/InteractiveLessons.h"

#include <utility>
#include <vector>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/textbook/TextbookEditModeController.h"
#include "screens/textbook/TextbookSceneUtil.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using classroom::TextbookDownloadManager;
using textbook::ClearChildren;
using textbook::ConfirmSound;
using textbook::SetShown;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A reference that is unset or whose label has been destroyed is skipped, so a layout may omit
// labels.
void SetWord(const engine::Ref<ui::TextLabel>& label, const char* key) {
    if (ui::TextLabel* live = label.Get()) live->SetText(ui::LanguageManager::Instance()->GetWord(key));
}

}  // namespace

void InteractiveLessonsUIManager::Start() {
    SetWord(lessonTitleTxt, "IL_LESSON");
    SetWord(lessonDescTxt, "IL_LESSON_DESC");
    SetWord(exitBtnTxt, "EXIT");
    SetWord(playMissionBtnTxt, "IL_PLAY_MISISON");
    SetWord(selectAMissionTxt, "IL_SELECT_A_MISSION");
}

void LessonButtonController::Init(const classroom::LessonList& lesson, bool locked,
                                  TextbookCanvasController& root) {
    if (ui::TextLabel* text = lessonBtnTxt.Get()) {
        text->SetFontName(ui::LanguageManager::Instance()->GetFont());
        text->SetText(lesson.name);
        // The laid-out colours are recorded here so that deselecting can restore them. This has to
        // happen before the first ToggleSelectedColor; running Init on a selected button would
        // record the selected colours as the originals.
        lessonNameOriginalColor = text->GetText().colour;
    }
    if (engine::Image* face = background.Get()) lessonBtnOriginalColor = face->colour;
    lessonId = lesson.id;
    lessonOrder = lesson.orderInt;
    textbookCanvasController = engine::Ref<TextbookCanvasController>(&root);
    SetIsLock(locked);
    SetIcon(lessonOrder);
}

void LessonButtonController::SetIsLock(bool locked) {
    // The flag is kept as well as disabling the button, because OnLessonBtnClick tests it for
    // calls that don't come through the button.
    isLocked = locked;
    if (engine::Button* button = lessonBtn.Get()) button->SetInteractable(!locked);
    SetShown(lockIcon, locked);
    if (engine::Image* arrow = arrowIcon.Get()) arrow->Owner().SetActive(!locked);
}

void LessonButtonController::SetIcon(int order) {
    // Orders count from 1 and the array from 0: order 3 takes element 2, while 0 or anything above
    // the array's size leaves early.
    if (order < 1 || order > static_cast<int>(lessonIconArry.size())) return;
    if (engine::Image* icon = lessonIcon.Get())
        icon->sprite = lessonIconArry[static_cast<std::size_t>(order - 1)];
}

void LessonButtonController::ToggleSelectedColor(bool selected) {
    const engine::Colour ink = selected ? lessonNameSelectedColor : lessonNameOriginalColor;
    if (ui::TextLabel* text = lessonBtnTxt.Get()) text->SetColour(ink);
    if (engine::Image* arrow = arrowIcon.Get()) arrow->colour = ink;
    if (engine::Image* face = background.Get())
        face->colour = selected ? lessonBtnSelectedColor : lessonBtnOriginalColor;
}

void LessonButtonController::OnLessonBtnClick() {
    if (isLocked) return;
    if (TextbookCanvasController* root = textbookCanvasController.Get()) root->ShowDesireScrollRect(lessonId);
    ConfirmSound();
}

void MissionButtonController::Init(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission,
                                   TextbookEditModeController& reader) {
    details = std::move(mission);
    textbookEditModeController = engine::Ref<TextbookEditModeController>(&reader);
    if (ui::TextLabel* text = missionNumTxt.Get()) {
        text->SetFontName(ui::LanguageManager::Instance()->GetFont());
        // A null mission is accepted and shows as number 0.
        text->SetText(std::to_string(details ? details->order : 0));
    }
}

void MissionButtonController::OnMissionBtnClick() {
    if (TextbookEditModeController* reader = textbookEditModeController.Get())
        reader->PrepareToPlayQuestion(details);
    ConfirmSound();
}

void SelectChapterScrollManager::Init(TextbookCanvasController& canvas, const classroom::LessonList& lesson) {
    textbookCanvasController = engine::Ref<TextbookCanvasController>(&canvas);
    lessonId = lesson.id;
    // The canvas reference and lesson id must be set first, since GetContent hands both to each
    // card and builds nothing without a canvas.
    GetContent(lesson.chapters);
}

void SelectChapterScrollManager::GetContent(const std::vector<classroom::Chapter>& chapters) {
    engine::GameObject* parent = chapterParent.Get();
    TextbookCanvasController* canvas = textbookCanvasController.Get();
    if (!parent || !canvas || !chapterTemplate) return;
    int index = 0;
    for (const classroom::Chapter& chapter : chapters) {
        ChapterInfo& card = chapterTemplate(*parent, index++);
        card.Init(lessonId, chapter, *canvas);
        chapterInfoList.emplace_back(&card);
    }
}

void ChapterInfoUI::InitInfo(int lessonId, const classroom::Chapter& chapter) {
    ui::LanguageManager& words = *ui::LanguageManager::Instance();
    const std::string font = words.GetFont();
    if (ui::TextLabel* title = chapterTxt.Get()) {
        title->SetFontName(font);
        title->SetText(words.GetWord("CHAPTER", {std::to_string(chapter.orderInt)}));
    }
    if (ui::TextLabel* name = chapterDescTxt.Get()) {
        name->SetFontName(font);
        name->SetText(chapter.name);
    }
    for (std::size_t k = 0; k < bookBtnTxts.size(); ++k) {
        if (ui::TextLabel* number = bookBtnTxts[k].Get()) {
            number->SetFontName(font);
            // Books are numbered through the whole lesson, two to a chapter: chapter 3 gives 2 * 3
            // - 1 + 0 = 5 for the first button and 6 for the second.
            number->SetText(std::to_string(2 * chapter.orderInt - 1 + static_cast<int>(k)));
        }
        if (k < bookBtns.size()) {
            // A button works only if the chapter has a material at its position; with a single
            // material, button 0 is enabled and button 1 disabled.
            if (ui::CustomBtnBase* button = bookBtns[k].Get())
                button->SetIsInteractable(k < chapter.materials.size());
        }
    }
    // The sign is tested before the cast, as a negative id would become a huge index. An id past
    // the end or an empty entry keeps the background as laid out.
    if (lessonId >= 0 && static_cast<std::size_t>(lessonId) < backGroundSprites.size() &&
        !backGroundSprites[static_cast<std::size_t>(lessonId)].empty()) {
        if (engine::Image* face = background.Get())
            face->sprite = backGroundSprites[static_cast<std::size_t>(lessonId)];
    }
}

void ChapterInfo::Init(int lessonId, const classroom::Chapter& chapter, TextbookCanvasController& canvas) {
    textbookCanvasController = engine::Ref<TextbookCanvasController>(&canvas);
    // The card keeps its own copy, so it stays valid when the shared lesson list is replaced by a
    // later download.
    chapterDetails = std::make_shared<const classroom::Chapter>(chapter);
    if (ChapterInfoUI* view = uiManager.Get()) view->InitInfo(lessonId, chapter);
}

void ChapterInfo::OpenMaterial(std::size_t index) {
    // Covers a card that was never initialised, a chapter with too few materials and a material
    // without a uuid; in each case nothing opens and no sound plays.
    if (!chapterDetails || index >= chapterDetails->materials.size() ||
        chapterDetails->materials[index].uuid.empty()) {
        TWLOG_Important("Material is empty!", Category::GUI);
        return;
    }
    OpenBook(chapterDetails->materials[index].uuid);
    ConfirmSound();
}

void ChapterInfo::OpenBook(const std::string& uuid) {
    TextbookCanvasController* canvas = TextbookCanvasController::Instance.Get();
    // Further requests are dropped, not queued, until OnBookOpened or OnQuitBtnClick clears the
    // flag.
    if (!canvas || canvas->bookOpening) return;
    core::GameDataCtx& state = core::GameDataCtx::Current();
    const auto& book = state.InteractiveLessonReadingBook;
    // These flags are worked out now and captured by value, because the success callback may
    // replace the kept book that they are read from. With no book kept, any uuid counts as new.
    const bool isOpenNewBook = !book || book->uuid != uuid;
    const bool isBackFromGame = book && book->isBackFromGame;
    // Asking again for the kept book while the data is current needs no download, and unless the
    // class is returning from a game it shows no overlay either.
    const bool fetch = isOpenNewBook || state.isILNeedToCallApi;
    // Set before the reader can be reached, since the direct path below calls it at once; setting
    // the flag afterwards could undo the clearing done by OnBookOpened.
    canvas->bookOpening = true;
    if (isBackFromGame || fetch) canvas->SetLoading(true);
    // May run after a download, when this function has returned and the scene may be gone, so it
    // captures only values and looks up the game data and the controller afresh.
    auto onDownloadSuccess = [uuid, isOpenNewBook, isBackFromGame] {
        TWLOG_Normal("onDownloadSuccess", Category::GUI);
        core::GameDataCtx& now = core::GameDataCtx::Current();
        // Only a different book gets a new record; reopening the same one leaves the kept record,
        // and whatever state it holds, in place.
        if (isOpenNewBook) {
            now.InteractiveLessonReadingBook = std::make_shared<classroom::ILReadingBook>(
                uuid, "bookName", TextbookDownloadManager::GetBookMaxPageNum(uuid), 1);
        }
        if (TextbookCanvasController* live = TextbookCanvasController::Instance.Get())
            live->InitAndOpenBook(isBackFromGame, isOpenNewBook);
    };
    if (!fetch) {
        TWLOG_Normal(std::string("not api: isOpenNew: ") + BoolText(isOpenNewBook) +
                         " isBackFromGame: " + BoolText(isBackFromGame),
                     Category::GUI);
        onDownloadSuccess();
        return;
    }
    TWLOG_Normal(std::string("call api: isOpenNew: ") + BoolText(isOpenNewBook) +
                     " isILNeedToCallApi: " + BoolText(state.isILNeedToCallApi),
                 Category::GUI);
    TextbookDownloadManager* manager = canvas->downloads.Get();
    if (!manager) return;
    // Close on the detail's popup leaves the class on the menu rather than under the overlay.
    manager->GetMaterialDetailJson(uuid, onDownloadSuccess, [] {
        if (TextbookCanvasController* live = TextbookCanvasController::Instance.Get()) live->OnQuitBtnClick();
    });
}

void TextbookCanvasController::Init() {
    core::GameDataCtx& state = core::GameDataCtx::Current();
    const auto& book = state.InteractiveLessonReadingBook;
    if (book && book->isBackFromGame) {
        // Started before the lessons are built, so that bookOpening is already set when
        // BuildLessons decides about the overlay. OpenBook finds this controller through Instance,
        // which Awake sets before Start calls Init.
        ChapterInfo::OpenBook(book->uuid);
        if (TextbookEditModeController* reader = editModeController.Get()) reader->ShowHideMissionPanel(true);
    } else {
        SetLoading(true);
    }
    // The kept list is used only while it is present and not marked stale; either condition
    // failing leads to a download.
    if (!state.isILNeedToCallApi && state.ILLevelAndChapter) {
        BuildLessons();
        return;
    }
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) return;
    // Wrapping the callbacks in IfAlive ties them to this controller: a reply that arrives after
    // the scene is destroyed neither stores the list nor opens a popup.
    engine::Ref<TextbookCanvasController> self(this);
    manager->GetLevelAndChapterJson(
        engine::IfAlive(
            self,
            [](TextbookCanvasController& scene, std::shared_ptr<classroom::LevelAndChapterListJson> list) {
                core::GameDataCtx::Current().ILLevelAndChapter = std::move(list);
                scene.BuildLessons();
            }),
        engine::IfAlive(self, [](TextbookCanvasController& scene, core::AccountErrorType) {
            engine::Ref<TextbookCanvasController> again(&scene);
            // Of the two handlers, the first leaves for the classroom and the second runs Init
            // again from the top. On such a retry OpenBook returns at once if the book is still
            // opening.
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, "SERVER_CONNECTION_FAILED",
                engine::IfAlive(again, [](TextbookCanvasController& live) { live.OnQuitBtnClick(); }),
                engine::IfAlive(again, [](TextbookCanvasController& live) { live.Init(); }));
        }));
}

void TextbookCanvasController::BuildLessons() {
    // The old objects and the references to them are cleared together, so building again, after a
    // retry for instance, doesn't duplicate lessons.
    ClearChildren(lessonButtonParent.Get());
    ClearChildren(lessonScrollParent.Get());
    lessonButtonControllers.clear();
    chaptersScrollManagerList.clear();
    const auto& list = core::GameDataCtx::Current().ILLevelAndChapter;
    engine::GameObject* buttons = lessonButtonParent.Get();
    engine::GameObject* chapters = lessonScrollParent.Get();
    // If the list, a parent or a template is absent, no lessons are made, but the steps after this
    // block still run and the overlay can come down.
    if (list && buttons && chapters && lessonButtonTemplate && lessonScrollRectTemplate) {
        int index = 0;
        for (const classroom::LessonList& lesson : list->lessonLists) {
            LessonButtonController& button = lessonButtonTemplate(*buttons, index);
            // Every lesson except the one with EnabledLessonId is locked: id 68 can be clicked, id
            // 67 shows the lock.
            button.Init(lesson, lesson.id != EnabledLessonId, *this);
            lessonButtonControllers.emplace_back(&button);
            SelectChapterScrollManager& chapterList = lessonScrollRectTemplate(*chapters, index);
            chapterList.Init(*this, lesson);
            chaptersScrollManagerList.emplace_back(&chapterList);
            ++index;
        }
    }
    // Must follow the loop, because it works on the two lists just filled; it leaves the enabled
    // lesson selected and the other chapter lists hidden.
    ShowDesireScrollRect(EnabledLessonId);
    // A book reopening after a game takes the overlay down itself once its pages are there.
    if (!bookOpening) SetLoading(false);
}

// Both passes compare against the same id, which keeps the visible chapters and the marked button
// in step. An id that matches no lesson hides every list and unmarks every button.
void TextbookCanvasController::ShowDesireScrollRect(int lessonId) {
    for (auto& chapterList : chaptersScrollManagerList) {
        if (SelectChapterScrollManager* live = chapterList.Get())
            live->Owner().SetActive(live->GetLessonId() == lessonId);
    }
    for (auto& button : lessonButtonControllers) {
        if (LessonButtonController* live = button.Get())
            live->ToggleSelectedColor(live->GetLessonId() == lessonId);
    }
}

void TextbookCanvasController::InitAndOpenBook(bool isBackFromGame, bool isOpenNewBook) {
    if (TextbookEditModeController* reader = editModeController.Get())
        reader->InitAndOpenBook(isBackFromGame, isOpenNewBook);
}

// Ends what OpenBook began; until this runs, choosing another book has no effect.
void TextbookCanvasController::OnBookOpened() {
    bookOpening = false;
    SetLoading(false);
}

// Also serves as the Close handler of the network popups, so the flag is cleared here in case a
// book was still being fetched.
void TextbookCanvasController::OnQuitBtnClick() {
    bookOpening = false;
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::Classroom);
    ConfirmSound();
}

void TextbookCanvasController::SetLoading(bool shown) { SetShown(loadingScreen, shown); }

// An overlay that is unset or destroyed counts as not loading.
bool TextbookCanvasController::IsLoading() const {
    const engine::GameObject* overlay = loadingScreen.Get();
    return overlay && overlay->ActiveSelf();
}

}  // namespace tw::screens

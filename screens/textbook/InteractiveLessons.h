// The interactive lessons scene ("InteractiveLessons"): a button a lesson, the chapters of the
// chosen lesson with their books, and the reader of a chosen book (TextbookEditModeController).
// The quit button goes back to the classroom menu; so does Close on the lesson list's network
// popup, so an offline class is never stuck behind the loading overlay. Scene components built by
// InteractiveLessonsScene; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {
class Button;
class GameObject;
class Image;
class SceneManager;
}  // namespace tw::engine
namespace tw::ui {
class ColorTintImageTextBtn;
class CustomBtnBase;
class TextLabel;
}  // namespace tw::ui
namespace tw::classroom {
struct Chapter;
struct CRMaterialQuestionDetails;
struct LessonList;
class TextbookDownloadManager;
}  // namespace tw::classroom

namespace tw::screens {

class ChapterInfo;
class TextbookCanvasController;
class TextbookEditModeController;

// The scene's five labels, set once when the scene starts.
class InteractiveLessonsUIManager : public Tamblewood::LogableMonoBahaviour {
public:
    engine::Ref<ui::TextLabel> lessonTitleTxt;
    engine::Ref<ui::TextLabel> lessonDescTxt;
    engine::Ref<ui::TextLabel> exitBtnTxt;
    engine::Ref<ui::TextLabel> playMissionBtnTxt;
    engine::Ref<ui::TextLabel> selectAMissionTxt;

protected:
    void Start() override;
};

class LessonButtonController : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(const classroom::LessonList& lesson, bool isLocked, TextbookCanvasController& root);
    void SetIsLock(bool locked);
    // Shows the picture at position lessonOrder (from 1) of lessonIconArry; any other order keeps
    // the picture as laid out.
    void SetIcon(int order);
    void ToggleSelectedColor(bool selected);
    int GetLessonId() const { return lessonId; }
    void OnLessonBtnClick();

    engine::Ref<engine::Button> lessonBtn;
    engine::Ref<ui::TextLabel> lessonBtnTxt;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::Image> arrowIcon;
    engine::Ref<engine::Image> lessonIcon;
    engine::Ref<engine::Image> background;  // the button's face
    std::vector<std::string> lessonIconArry;
    engine::Colour lessonBtnSelectedColor;
    engine::Colour lessonBtnOriginalColor;
    engine::Colour lessonNameSelectedColor;
    engine::Colour lessonNameOriginalColor;
    engine::Ref<TextbookCanvasController> textbookCanvasController;
    int lessonId = 0;
    int lessonOrder = 0;
    bool isLocked = false;
};

class MissionButtonController : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission,
              TextbookEditModeController& reader);
    void OnMissionBtnClick();

    engine::Ref<ui::ColorTintImageTextBtn> missionBtn;
    engine::Ref<ui::TextLabel> missionNumTxt;
    engine::Ref<TextbookEditModeController> textbookEditModeController;
    std::shared_ptr<classroom::CRMaterialQuestionDetails> details;
};

// One lesson's chapter list: a card a chapter, shown only while its lesson is selected.
class SelectChapterScrollManager : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(TextbookCanvasController& canvas, const classroom::LessonList& lesson);
    void GetContent(const std::vector<classroom::Chapter>& chapters);
    int GetLessonId() const { return lessonId; }

    engine::Ref<engine::GameObject> chapterParent;
    std::function<ChapterInfo&(engine::GameObject& parent, int index)> chapterTemplate;
    engine::Ref<TextbookCanvasController> textbookCanvasController;
    int lessonId = 0;
    std::vector<engine::Ref<ChapterInfo>> chapterInfoList;
};

// A chapter card's view: title, name and the numbers of its two books.
class ChapterInfoUI : public Tamblewood::LogableMonoBahaviour {
public:
    void InitInfo(int lessonId, const classroom::Chapter& chapterDetails);

    engine::Ref<ui::TextLabel> chapterTxt;
    engine::Ref<ui::TextLabel> chapterDescTxt;
    std::vector<engine::Ref<ui::CustomBtnBase>> bookBtns;
    std::vector<engine::Ref<ui::TextLabel>> bookBtnTxts;
    engine::Ref<engine::Image> background;
    std::vector<std::string> backGroundSprites;  // by lesson id; may be empty
};

// A chapter card: its two book buttons open the chapter's first and second material.
class ChapterInfo : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(int lessonId, const classroom::Chapter& chapter, TextbookCanvasController& canvas);
    void OnLeftBookBtnClick() { OpenMaterial(0); }
    void OnRightBookBtnClick() { OpenMaterial(1); }
    // Opens a book in the reader: fetched anew when it is another book or the data is stale.
    static void OpenBook(const std::string& uuid);

    engine::Ref<TextbookCanvasController> textbookCanvasController;
    engine::Ref<ChapterInfoUI> uiManager;
    std::shared_ptr<const classroom::Chapter> chapterDetails;

private:
    void OpenMaterial(std::size_t index);
};

// The scene's root: the lessons, their chapter lists and the reader.
class TextbookCanvasController : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr engine::SceneInstance<TextbookCanvasController> Instance{};
    static constexpr int EnabledLessonId = 68;

    // Opens the book kept for a return from a game, and builds the lessons, from the kept list or
    // fetched anew.
    void Init();
    // Shows that lesson's chapters, hides the others and marks its button.
    void ShowDesireScrollRect(int lessonId);
    void InitAndOpenBook(bool isBackFromGame, bool isOpenNewBook);
    // The reader is open: the overlay comes down and another book may be chosen.
    void OnBookOpened();
    void OnQuitBtnClick();
    void SetLoading(bool shown);
    bool IsLoading() const;

    // Filled by the scene's builder.
    engine::Ref<classroom::TextbookDownloadManager> downloads;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> lessonButtonParent;
    engine::Ref<engine::GameObject> lessonScrollParent;
    std::function<LessonButtonController&(engine::GameObject& parent, int index)> lessonButtonTemplate;
    std::function<SelectChapterScrollManager&(engine::GameObject& parent, int index)>
        lessonScrollRectTemplate;
    engine::Ref<TextbookEditModeController> editModeController;

    std::vector<engine::Ref<LessonButtonController>> lessonButtonControllers;
    std::vector<engine::Ref<SelectChapterScrollManager>> chaptersScrollManagerList;
    bool bookOpening = false;  // one book opens at a time

protected:
    void Awake() override { Instance.Set(*this); }
    void Start() override { Init(); }
    void OnDestroy() override { Instance.Clear(*this); }

private:
    void BuildLessons();
};

class InteractiveLessonsScene {
public:
    static constexpr const char* CanvasName = "InteractiveLessonsCanvas";

    static void Register(engine::SceneManager& scenes);
    static void Build();
};

}  // namespace tw::screens

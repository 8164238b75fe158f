// The interactive lessons scene ("InteractiveLessons"): a button a lesson, the chapters of the
// chosen lesson with their books, and, once a book is chosen and its pages, thumbnails and missions
// are in the textbook cache, the book's thumbnails and mission buttons. The quit button goes back
// to the classroom menu; so does Close on any network popup, so an offline class is never stuck
// behind the loading overlay. Scene components built by InteractiveLessonsScene; main thread only.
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
class TextLabel;
}  // namespace tw::ui
namespace tw::classroom {
struct CRMaterialQuestionDetails;
struct LessonList;
class TextbookDownloadManager;
}  // namespace tw::classroom

namespace tw::screens {

class InteractiveLessonsManager;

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
    void Init(const classroom::LessonList& lesson, bool isLocked, InteractiveLessonsManager& root);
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
    engine::Ref<InteractiveLessonsManager> textbookCanvasController;
    int lessonId = 0;
    int lessonOrder = 0;
    bool isLocked = false;
};

class MissionButtonController : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission,
              InteractiveLessonsManager& reader);
    void OnMissionBtnClick();

    engine::Ref<ui::ColorTintImageTextBtn> missionBtn;
    engine::Ref<ui::TextLabel> missionNumTxt;
    engine::Ref<InteractiveLessonsManager> textbookEditModeController;
    std::shared_ptr<classroom::CRMaterialQuestionDetails> details;
};

class InteractiveLessonsManager : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr engine::SceneInstance<InteractiveLessonsManager> Instance{};
    static constexpr int EnabledLessonId = 68;

    // Shows the loading overlay and builds the lessons, from the kept list or fetched anew.
    void Init();
    // Shows that lesson's chapters, hides the others and marks its button.
    void ShowDesireScrollRect(int lessonId);
    // Fetches the book's pages, then its thumbnails and pictures one by one, then its missions,
    // and shows the book.
    void OpenBook(const std::string& uuid);
    void CloseBook();
    // Keeps the chosen mission and puts its map in the cache.
    void PrepareToPlayQuestion(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission);
    void OnQuitBtnClick();
    void SetLoading(bool shown);
    bool IsBookShown() const;

    // Filled by the scene's builder.
    engine::Ref<classroom::TextbookDownloadManager> downloads;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> lessonButtonParent;
    engine::Ref<engine::GameObject> lessonScrollParent;
    engine::Ref<engine::GameObject> textBookPanel;
    engine::Ref<engine::GameObject> thumbnailContent;
    engine::Ref<engine::GameObject> missionParent;
    std::function<LessonButtonController&(engine::GameObject& parent, int index)> lessonButtonTemplate;
    // One chapter list of a lesson, its book buttons calling OpenBook.
    std::function<engine::GameObject&(engine::GameObject& parent, const classroom::LessonList& lesson)>
        lessonScrollRectTemplate;
    std::function<engine::Image&(engine::GameObject& parent, int page)> thumbnailTemplate;
    std::function<MissionButtonController&(engine::GameObject& parent, int index)> missionTemplate;

    std::vector<engine::Ref<LessonButtonController>> lessonButtonControllers;
    std::vector<std::pair<int, engine::Ref<engine::GameObject>>> chaptersScrollManagerList;
    std::vector<engine::Ref<MissionButtonController>> missionButtonControllers;

protected:
    void Awake() override { Instance.Set(*this); }
    void Start() override { Init(); }
    void OnDestroy() override { Instance.Clear(*this); }

private:
    void BuildLessons();
    void FetchPage(int page, bool thumbnails);
    void ShowBook();
    void Clear(engine::GameObject* parent);

    std::string openingBook;
};

class InteractiveLessonsScene {
public:
    static constexpr const char* CanvasName = "InteractiveLessonsCanvas";

    static void Register(engine::SceneManager& scenes);
    static void Build();
};

}  // namespace tw::screens

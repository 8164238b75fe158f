#include "screens/textbook/InteractiveLessons.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using classroom::TextbookDownloadManager;
using Part = TextbookDownloadManager::MaterialDetailPart;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

void SetWord(const engine::Ref<ui::TextLabel>& label, const char* key) {
    if (ui::TextLabel* live = label.Get()) live->SetText(ui::LanguageManager::Instance()->GetWord(key));
}

void ConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// The picture name of a cached file, the data folder being one of the picture roots.
std::string CachedPictureSprite(const std::string& file) {
    const std::filesystem::path folder = Tamblewood::Core::FrameworkConstant::PersistentDataPath();
    engine::ResourceManager& resources = engine::ResourceManager::Get();
    const auto& roots = resources.Roots();
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) resources.AddRoot(folder);
    return std::filesystem::path(file).lexically_relative(folder).generic_string();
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
                                  InteractiveLessonsManager& root) {
    if (ui::TextLabel* text = lessonBtnTxt.Get()) {
        text->SetFontName(ui::LanguageManager::Instance()->GetFont());
        text->SetText(lesson.name);
        lessonNameOriginalColor = text->GetText().colour;
    }
    if (engine::Image* face = background.Get()) lessonBtnOriginalColor = face->colour;
    lessonId = lesson.id;
    lessonOrder = lesson.orderInt;
    textbookCanvasController = engine::Ref<InteractiveLessonsManager>(&root);
    SetIsLock(locked);
    SetIcon(lessonOrder);
}

void LessonButtonController::SetIsLock(bool locked) {
    isLocked = locked;
    if (engine::Button* button = lessonBtn.Get()) button->SetInteractable(!locked);
    SetShown(lockIcon, locked);
    if (engine::Image* arrow = arrowIcon.Get()) arrow->Owner().SetActive(!locked);
}

void LessonButtonController::SetIcon(int order) {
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
    if (InteractiveLessonsManager* root = textbookCanvasController.Get())
        root->ShowDesireScrollRect(lessonId);
    ConfirmSound();
}

void MissionButtonController::Init(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission,
                                   InteractiveLessonsManager& reader) {
    details = std::move(mission);
    textbookEditModeController = engine::Ref<InteractiveLessonsManager>(&reader);
    if (ui::TextLabel* text = missionNumTxt.Get()) {
        text->SetFontName(ui::LanguageManager::Instance()->GetFont());
        text->SetText(std::to_string(details ? details->order : 0));
    }
}

void MissionButtonController::OnMissionBtnClick() {
    if (InteractiveLessonsManager* reader = textbookEditModeController.Get())
        reader->PrepareToPlayQuestion(details);
    ConfirmSound();
}

void InteractiveLessonsManager::Init() {
    SetLoading(true);
    core::GameDataCtx& state = core::GameDataCtx::Current();
    if (!state.isILNeedToCallApi && state.ILLevelAndChapter) {
        BuildLessons();
        return;
    }
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) return;
    engine::Ref<InteractiveLessonsManager> self(this);
    manager->GetLevelAndChapterJson(
        engine::IfAlive(
            self,
            [](InteractiveLessonsManager& scene, std::shared_ptr<classroom::LevelAndChapterListJson> list) {
                core::GameDataCtx::Current().ILLevelAndChapter = std::move(list);
                scene.BuildLessons();
            }),
        engine::IfAlive(self, [](InteractiveLessonsManager& scene, core::AccountErrorType) {
            engine::Ref<InteractiveLessonsManager> again(&scene);
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, "SERVER_CONNECTION_FAILED",
                engine::IfAlive(again, [](InteractiveLessonsManager& live) { live.OnQuitBtnClick(); }),
                engine::IfAlive(again, [](InteractiveLessonsManager& live) { live.Init(); }));
        }));
}

void InteractiveLessonsManager::BuildLessons() {
    Clear(lessonButtonParent.Get());
    Clear(lessonScrollParent.Get());
    lessonButtonControllers.clear();
    chaptersScrollManagerList.clear();
    const auto& list = core::GameDataCtx::Current().ILLevelAndChapter;
    engine::GameObject* buttons = lessonButtonParent.Get();
    engine::GameObject* chapters = lessonScrollParent.Get();
    if (list && buttons && chapters && lessonButtonTemplate && lessonScrollRectTemplate) {
        int index = 0;
        for (const classroom::LessonList& lesson : list->lessonLists) {
            LessonButtonController& button = lessonButtonTemplate(*buttons, index++);
            button.Init(lesson, lesson.id != EnabledLessonId, *this);
            lessonButtonControllers.emplace_back(&button);
            chaptersScrollManagerList.emplace_back(
                lesson.id, engine::Ref<engine::GameObject>(&lessonScrollRectTemplate(*chapters, lesson)));
        }
    }
    ShowDesireScrollRect(EnabledLessonId);
    SetLoading(false);
}

void InteractiveLessonsManager::ShowDesireScrollRect(int lessonId) {
    for (auto& [id, chapterList] : chaptersScrollManagerList) SetShown(chapterList, id == lessonId);
    for (auto& button : lessonButtonControllers) {
        if (LessonButtonController* live = button.Get())
            live->ToggleSelectedColor(live->GetLessonId() == lessonId);
    }
}

void InteractiveLessonsManager::OpenBook(const std::string& uuid) {
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager || !openingBook.empty()) return;
    openingBook = uuid;
    SetLoading(true);
    engine::Ref<InteractiveLessonsManager> self(this);
    manager->GetMaterialDetailJson(
        uuid, engine::IfAlive(self, [](InteractiveLessonsManager& scene) { scene.FetchPage(1, true); }),
        engine::IfAlive(self, [](InteractiveLessonsManager& scene) { scene.OnQuitBtnClick(); }));
}

// Thumbnails, then pictures, one after the other; a page that fails does not stop the others.
void InteractiveLessonsManager::FetchPage(int page, bool thumbnails) {
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) return;
    const int pages = TextbookDownloadManager::GetBookMaxPageNum(openingBook);
    if (page > pages) {
        if (thumbnails) {
            FetchPage(1, false);
            return;
        }
        engine::Ref<InteractiveLessonsManager> self(this);
        manager->GetMissionList(
            openingBook,
            engine::IfAlive(
                self,
                [](InteractiveLessonsManager& scene, TextbookDownloadManager::MissionList missions) {
                    core::GameDataCtx::Current().CRMaterialQuestionDetaiList = std::move(missions);
                    scene.ShowBook();
                }),
            engine::IfAlive(self, [](InteractiveLessonsManager& scene, core::AccountErrorType) {
                core::GameDataCtx::Current().CRMaterialQuestionDetaiList.clear();
                scene.ShowBook();
            }));
        return;
    }
    std::string path;
    engine::Ref<InteractiveLessonsManager> self(this);
    manager->TryDownLoadAndGetPathBookDetail(
        openingBook, page, thumbnails ? Part::Thumbnail : Part::Image,
        engine::IfAlive(self,
                        [page, thumbnails](InteractiveLessonsManager& scene,
                                           TextbookDownloadManager::DownloadResultType) {
                            scene.FetchPage(page + 1, thumbnails);
                        }),
        path);
}

void InteractiveLessonsManager::ShowBook() {
    core::GameDataCtx& state = core::GameDataCtx::Current();
    const int pages = TextbookDownloadManager::GetBookMaxPageNum(openingBook);
    if (!state.InteractiveLessonReadingBook || state.InteractiveLessonReadingBook->uuid != openingBook) {
        state.InteractiveLessonReadingBook =
            std::make_shared<classroom::ILReadingBook>(openingBook, "bookName", pages, 1);
    }
    state.isILNeedToCallApi = false;
    Clear(thumbnailContent.Get());
    Clear(missionParent.Get());
    missionButtonControllers.clear();
    if (engine::GameObject* strip = thumbnailContent.Get(); strip && thumbnailTemplate) {
        for (int page = 1; page <= pages; ++page) {
            engine::Image& thumbnail = thumbnailTemplate(*strip, page);
            const std::string path =
                TextbookDownloadManager::GetCachedPagePath(openingBook, page, Part::Thumbnail);
            if (!path.empty() && TextbookDownloadManager::IsGoodCacheFile(path)) {
                thumbnail.sprite = CachedPictureSprite(path);
                thumbnail.colour = {1, 1, 1, 1};
            }
        }
    }
    if (engine::GameObject* missions = missionParent.Get(); missions && missionTemplate) {
        int index = 0;
        for (const auto& mission : state.CRMaterialQuestionDetaiList) {
            MissionButtonController& button = missionTemplate(*missions, index++);
            button.Init(mission, *this);
            missionButtonControllers.emplace_back(&button);
        }
    }
    openingBook.clear();
    SetShown(lessonScrollParent, false);
    SetShown(textBookPanel, true);
    SetLoading(false);
}

void InteractiveLessonsManager::CloseBook() {
    SetShown(textBookPanel, false);
    SetShown(lessonScrollParent, true);
    ConfirmSound();
}

void InteractiveLessonsManager::PrepareToPlayQuestion(
    std::shared_ptr<classroom::CRMaterialQuestionDetails> mission) {
    if (!mission || !downloads.Get()) return;
    core::GameDataCtx::Current().SelectedClassroomQuestionDetails = mission;
    SetLoading(true);
    engine::Ref<InteractiveLessonsManager> self(this);
    downloads.Get()->DownloadMissionMap(
        *mission,
        engine::IfAlive(self, [](InteractiveLessonsManager& scene, bool) { scene.SetLoading(false); }));
}

void InteractiveLessonsManager::OnQuitBtnClick() {
    openingBook.clear();
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::Classroom);
    ConfirmSound();
}

void InteractiveLessonsManager::SetLoading(bool shown) { SetShown(loadingScreen, shown); }

bool InteractiveLessonsManager::IsBookShown() const {
    const engine::GameObject* panel = textBookPanel.Get();
    return panel && panel->ActiveSelf();
}

void InteractiveLessonsManager::Clear(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* child : std::vector<engine::GameObject*>(parent->Children())) child->Destroy();
}

}  // namespace tw::screens

// The textbook reader: a book's pages side by side in a horizontal strip of which one fills the
// screen (only the three around the page on show have views), the thumbnail panel, the page
// controller, the controls that fade out when nobody touches, and the book's missions. Opened by
// TextbookCanvasController; a scene component built by InteractiveLessonsScene; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "screens/textbook/TextbookTouchHost.h"

namespace tw::engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class CustomBtnBase;
class TextLabel;
}  // namespace tw::ui
namespace tw::classroom {
struct CRMaterialQuestionDetails;
struct TextbookMissionInfo;
class TextbookDownloadManager;
}  // namespace tw::classroom

namespace tw::screens {

class MissionButtonController;
class ScrollPageInfo;
class TextbookEditModeController;

// One page's thumbnail in the thumbnail panel; a press jumps the reader to its page.
class TextbookThumbnail : public Tamblewood::LogableMonoBahaviour {
public:
    void Init(TextbookEditModeController& reader, int pageNum);
    void SetImage(const std::string& sprite);
    void HighlightThumbnail();
    void UnhighlightThumbnail();
    void OnThumbnailBtnClick();
    bool IsHighlighted() const;
    const std::string& Picture() const { return picture; }

    int page = 0;
    engine::Ref<TextbookEditModeController> textbookEditModeController;
    engine::Ref<ui::TextLabel> pageNumTxt;
    engine::Ref<engine::Image> highlightImage;
    engine::Ref<engine::Image> thumbNailImage;
    engine::Ref<engine::GameObject> loadingIcon;

private:
    std::string picture;
};

class TextbookEditModeController : public Tamblewood::LogableMonoBahaviour, public TextbookTouchHost {
public:
    using Done = std::function<void()>;
    using MissionList = std::vector<std::shared_ptr<classroom::CRMaterialQuestionDetails>>;

    // Opening and closing.
    void InitAndOpenBook(bool isBackFromGame, bool isOpenNewBook);
    void OpenBook(bool isBackFromGame, bool isOpenNewBook);
    void CloseBook();
    void ShowHideMissionPanel(bool isShow);
    void InitTextAndString();

    // The controls that fade in and out.
    void FadeInOutLayout(bool isFadeIn);
    void ToggleUILayout() override;
    // Any touch of the book: closes the thumbnail panel and restarts the hiding timer.
    void OnPointerDown() override;
    bool IsFading() const { return fadeRunning; }

    // Buttons.
    void OnPrevPageBtnClick();
    void OnNextPageBtnClick();
    void OnToggleThumbnailPanelBtnClick();
    void OnMissionBtnClick();
    void OnMissionPanelCloseBtnClick();
    void OnStageDescPanelCloseBtnClick();
    void OnExitBtnClick();

    // The page strip.
    void ShowAndLoadPage(const std::string& bookUuid, int orderNum, bool isPlaceAtFirst);
    void ShowAndLoadPageSet(int page);
    void LoadAndUnLoadNeigborPages(int newFocusPage, int prevPage);
    void UnloadNotFocusPage(int newFocusPage);
    void LerpToPage(int page, float forceSnapThreshold);
    // The end of a strip drag: settles on the page nearest the centre; true when it changed.
    bool OnEndDrag() override;
    void OnStartDrag() { isBookViewDragging = true; }
    bool GetIsBookViewDragging() const { return isBookViewDragging; }
    int GetFocusPageNum() const { return focusPage; }
    void ShowNeigborPage(bool isPrevivous) override;
    void JumpToPage(int page);
    void BehaviourAfterChangePage(int nextPage);
    void SetPageController(int page);
    ScrollPageInfo* GetLoadedScrollPageInfo(int loadedPage) override;
    engine::ScrollRect* GetFocusPageScrollRect() override;
    bool CheckIfFocusedPageCentered() override;
    float GetXPosOfPage(int page) const;
    // The pages that have views, in strip order.
    std::vector<int> LoadedPages() const;
    float StripX() const;

    // Thumbnails.
    void DownloadAndCreateThumbnails(int focus, int totalThumbnailNum, Done onFinished);
    void CreateAllThumbnailEmpty(int thumbNailCount);
    void DownloadAllThumbnailImageRecursive(int thumbNailCount, Done onAllFinished);
    void DownloadEachThumbnailImage(const std::string& bookUuid, int page, Done onFinished);
    void HighlightFocusedThumbnail(int page);
    void UnhighlightFocusedThumbnail(int notFocusPage);

    // What the touch router reads and sets.
    bool IsBookOpenned() const override { return isBookOpenned; }
    int FocusPage() const override { return focusPage; }
    bool IsBookViewDragging() const override { return isBookViewDragging; }
    void SetBookViewDragging(bool dragging) override { isBookViewDragging = dragging; }
    bool IsThumbnailPanelShown() const override;
    engine::ScrollRect* BookViewScrollRect() override;

    // Missions.
    void DownloadAndInitMissionList(const std::string& uuid, Done onFinished);
    void InitStoredMissionList(const MissionList& questionDetails, Done onFinished);
    // A mission button's choice: its description, whose start button plays it.
    void PrepareToPlayQuestion(std::shared_ptr<classroom::CRMaterialQuestionDetails> details);
    void OpenDescriptionPanel(const classroom::TextbookMissionInfo& info);
    // Makes sure the mission's map is in the cache, then plays it.
    void OnStageDescPanelStartBtnClick();
    // Keeps the page to come back to and loads the mission's game by its player count.
    void LoadAndPlayQuestion(std::shared_ptr<classroom::CRMaterialQuestionDetails> mission);

    // Filled by the scene's builder.
    engine::Ref<classroom::TextbookDownloadManager> downloads;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> chapterLists;  // hidden while the book is open
    engine::Ref<engine::GameObject> textBookPanel;
    engine::Ref<engine::GameObject> backgroundOverlay;
    float pageWidth = 1280;  // one page, the canvas's design size
    float pageHeight = 720;
    engine::Ref<engine::ScrollRect> bookViewScrollRect;
    engine::Ref<engine::RectTransform> bookViewScrollContentRect;
    std::function<ScrollPageInfo&(engine::GameObject& content, int page)> bookPageTemplate;
    float bookPageGapSpace = 50;
    float bookViewSnapSpeedStart = 5;
    float bookViewSnapSpeedEnd = 7;
    float snapSpeed = 0;
    float bookViewForceSnapThreshold = 1;
    bool isBookOpenned = false;
    bool isBookViewDragging = false;
    int focusPage = 1;

    engine::Ref<engine::GameObject> thumbnailPanel;
    engine::Ref<engine::GameObject> thumbnailContent;
    std::function<TextbookThumbnail&(engine::GameObject& content, int page)> thumbnailTemplate;
    std::map<int, engine::Ref<TextbookThumbnail>> pageThumbnailDict;
    int downloadThumbnailPage = 1;

    engine::Ref<ui::CustomBtnBase> prevBtn;
    engine::Ref<engine::Image> prevArrowImg;
    bool isPrevBtnInteractable = false;
    engine::Ref<ui::CustomBtnBase> nextBtn;
    engine::Ref<engine::Image> nextArrowImg;
    bool isNextBtnInteractable = false;
    engine::Colour arrowColors[2] = {{1, 1, 1, 1}, {1, 1, 1, 0.35f}};
    engine::Ref<engine::Image> pageControllerThumbnail;
    engine::Ref<ui::TextLabel> pageControllerSlideNumTxt;
    std::string slideString;

    engine::Ref<engine::GameObject> missionListPanel;
    engine::Ref<engine::GameObject> missionParent;
    std::function<MissionButtonController&(engine::GameObject& parent, int index)> missionTemplate;
    std::vector<engine::Ref<MissionButtonController>> missionButtonControllers;
    engine::Ref<engine::GameObject> stageDescriptionPanel;
    engine::Ref<ui::TextLabel> stageNumText;
    engine::Ref<ui::TextLabel> stageObjectiveText;
    engine::Ref<ui::TextLabel> stageImageText;
    engine::Ref<engine::Image> stageImage;
    std::shared_ptr<classroom::CRMaterialQuestionDetails> toPlayQuestionDetails;

    engine::Ref<engine::GameObject> rightTopBtns;
    engine::Ref<engine::GameObject> pageController;
    float toggleLayoutAnimLength = 0.5f;
    float uiLayoutAutoFadeOutTime = 3;
    float uiFadeOutTimer = 0;

protected:
    void Update() override;

private:
    void PrepareToOpenBookSequence(bool isBackFromGame, bool isOpenNewBook, int step);
    void DownloadAllBookPages(int page, Done onAllFinished);
    void TurnByButton(bool isPrevious);
    void StepFade(float deltaTime);
    void SetControlsAlpha(float alpha);
    void DestroyPageViews();
    std::string ReadingBookUuid() const;
    int PageCount() const;

    // The running fade: its direction and the seconds it has run.
    bool fadeRunning = false;
    bool fadeIn = false;
    float fadeElapsed = 0;
    // The opening sequence waits one frame before it builds thumbnails.
    std::function<void()> nextFrame;
};

}  // namespace tw::screens

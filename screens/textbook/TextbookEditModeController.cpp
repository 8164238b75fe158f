/*
 * Runs an open textbook: its page strip, thumbnails, fading controls and missions. Opening goes
 * through numbered steps that pass control on by callback, and OpenBook comes last. After that
 * focusPage is the shared truth: buttons, thumbnails and drags change it through
 * BehaviourAfterChangePage, and Update glides the strip towards it each frame. Pages are loaded
 * and unloaded around it before it changes, because those steps need both the old and the new
 * page. Downloads outlive frames, so their callbacks hold weak references and check them before
 * touching the scene.
 */
#include "screens/textbook/TextbookEditModeController.h"

#include <algorithm>
#include <utility>

#include "account/AccountManager.h"
#include "account/AccountStore.h"
#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookMissionRules.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/level/StageDescriptionPanel.h"
#include "screens/textbook/InteractiveLessons.h"
#include "screens/textbook/PageStripRules.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookSceneUtil.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using classroom::TextbookDownloadManager;
using Part = TextbookDownloadManager::MaterialDetailPart;
using textbook::CachedPictureSprite;
using textbook::ClearChildren;
using textbook::ConfirmSound;
using textbook::IsShown;
using textbook::SetShown;

// The download callbacks ignore their result type and ask here instead: an empty name means there
// is no picture to show, and both kinds of view then keep their loading icon.
std::string CachedPicture(const std::string& uuid, int page, Part part) {
    return CachedPictureSprite(TextbookDownloadManager::GetCachedPagePath(uuid, page, part));
}

float DeltaTime() { return static_cast<float>(engine::Engine::Current().GetTime().DeltaTime()); }

}  // namespace

void TextbookThumbnail::Init(TextbookEditModeController& reader, int pageNum) {
    page = pageNum;
    textbookEditModeController = engine::Ref<TextbookEditModeController>(&reader);
    if (ui::TextLabel* number = pageNumTxt.Get()) number->SetText(std::to_string(page));
    // Each thumbnail starts without its frame, so the focused one has to be highlighted after
    // Init.
    UnhighlightThumbnail();
    SetShown(loadingIcon, true);
}

void TextbookThumbnail::SetImage(const std::string& sprite) {
    // A failed fetch arrives as an empty name and leaves the loading icon on.
    if (sprite.empty()) return;
    picture = sprite;
    if (engine::Image* image = thumbNailImage.Get()) {
        image->sprite = sprite;
        image->colour = {1, 1, 1, 1};
    }
    SetShown(loadingIcon, false);
}

void TextbookThumbnail::HighlightThumbnail() {
    // The frame is shown and hidden by its alpha alone; its object's active state is left as it
    // is.
    if (engine::Image* frame = highlightImage.Get()) frame->colour.a = 1;
}

void TextbookThumbnail::UnhighlightThumbnail() {
    if (engine::Image* frame = highlightImage.Get()) frame->colour.a = 0;
}

bool TextbookThumbnail::IsHighlighted() const {
    const engine::Image* frame = highlightImage.Get();
    return frame && frame->colour.a > 0.5f;
}

void TextbookThumbnail::OnThumbnailBtnClick() {
    // The page number was fixed in Init, and JumpToPage itself ignores the page already on screen.
    if (TextbookEditModeController* reader = textbookEditModeController.Get()) reader->JumpToPage(page);
    ConfirmSound();
}

// ---- opening and closing

void TextbookEditModeController::InitAndOpenBook(bool isBackFromGame, bool isOpenNewBook) {
    core::GameDataCtx& state = core::GameDataCtx::Current();
    // A return from a game, or a reopening with nothing new to fetch, shows the panel at once;
    // otherwise it stays as it was until OpenBook, after the downloads.
    if (isBackFromGame || (!isOpenNewBook && !state.isILNeedToCallApi)) SetShown(textBookPanel, true);
    InitTextAndString();
    // Thumbnails and page views belong to one book, so a new book drops them, and reopening the
    // same one can use them again.
    if (isOpenNewBook) {
        pageThumbnailDict.clear();
        ClearChildren(thumbnailContent.Get());
        DestroyPageViews();
    }
    // Missions are cleared on each opening because step 4 builds the list again every time.
    ClearChildren(missionParent.Get());
    missionButtonControllers.clear();
    engine::ResourceManager::Get().ReleaseUnused();
    // The thumbnail downloads count on from this member, so it must be back at 1 before step 2
    // starts them.
    downloadThumbnailPage = 1;
    const auto& book = state.InteractiveLessonReadingBook;
    // The inner max keeps the clamp's bounds in order for a book of 0 pages. A saved page 12 in a
    // book of 10 opens at 10, and without a book the focus is 1.
    focusPage = book ? std::clamp(book->currentFocusPage, 1, std::max(book->totalPageNum, 1)) : 1;
    // Thumbnails are found by their place among the container's children: the ones just destroyed
    // must be gone before new ones are made.
    engine::Ref<TextbookEditModeController> self(this);
    // Update runs this on its next call, even though the book is not open yet.
    nextFrame = engine::IfAlive(self, [isBackFromGame, isOpenNewBook](TextbookEditModeController& reader) {
        reader.PrepareToOpenBookSequence(isBackFromGame, isOpenNewBook, 2);
    });
}

// The opening steps after the first frame: thumbnails, a new book's pictures, the missions.
void TextbookEditModeController::PrepareToOpenBookSequence(bool isBackFromGame, bool isOpenNewBook,
                                                           int step) {
    engine::Ref<TextbookEditModeController> self(this);
    // Each step ends by calling next, at once or when its downloads are done; if the controller is
    // gone by then the sequence simply stops.
    auto next = [self, isBackFromGame, isOpenNewBook, step] {
        if (TextbookEditModeController* reader = self.Get())
            reader->PrepareToOpenBookSequence(isBackFromGame, isOpenNewBook, step + 1);
    };
    // Read again at each step, which works because the flag is cleared here only in OpenBook,
    // after the last step.
    const bool fetched = core::GameDataCtx::Current().isILNeedToCallApi;
    switch (step) {
        case 2:
            // Reopening a book that needs no fetch skips this step and keeps the thumbnails it
            // has.
            if (isOpenNewBook || isBackFromGame || fetched) {
                DownloadAndCreateThumbnails(focusPage, PageCount(), next);
                return;
            }
            break;
        case 3:
            if (isOpenNewBook) {
                DownloadAllBookPages(1, next);
                return;
            }
            break;
        case 4:
            // The mission list stored before the game started is used again, so coming back needs
            // no request for it.
            if (isBackFromGame)
                InitStoredMissionList(core::GameDataCtx::Current().CRMaterialQuestionDetaiList, next);
            else
                DownloadAndInitMissionList(ReadingBookUuid(), next);
            return;
        default:
            // The page control takes its picture from the focused thumbnail, so it is filled in
            // after the thumbnail step.
            SetPageController(focusPage);
            OpenBook(isBackFromGame, isOpenNewBook);
            return;
    }
    next();
}

// One page after the other, so a new book makes no burst of downloads; a failed page does not
// stop the others.
void TextbookEditModeController::DownloadAllBookPages(int page, Done onAllFinished) {
    TextbookDownloadManager* manager = downloads.Get();
    // Running past the last page is the normal end of the chain; a missing manager ends it the
    // same way, so the opening still goes on.
    if (!manager || page > PageCount()) {
        onAllFinished();
        return;
    }
    engine::Ref<TextbookEditModeController> self(this);
    std::string path;
    // Each page starts the next from its own callback, with page + 1. The pictures are left in the
    // cache, where ShowAndLoadPage looks for them by book and page.
    manager->TryDownLoadAndGetPathBookDetail(
        ReadingBookUuid(), page, Part::Image,
        [self, page, onAllFinished](TextbookDownloadManager::DownloadResultType) {
            if (TextbookEditModeController* reader = self.Get())
                reader->DownloadAllBookPages(page + 1, onAllFinished);
        },
        path);
}

void TextbookEditModeController::OpenBook(bool isBackFromGame, bool isOpenNewBook) {
    core::GameDataCtx& state = core::GameDataCtx::Current();
    SetShown(textBookPanel, true);
    isBookOpenned = true;
    // A plain reopening keeps its page views. The flag is tested here before it is cleared below,
    // or a freshly fetched book would keep stale views.
    if (isBackFromGame || isOpenNewBook || state.isILNeedToCallApi) {
        // The old views may still be children for a while after this; the lookups skip those being
        // destroyed, so new views for the same pages can be added at once.
        DestroyPageViews();
        ShowAndLoadPageSet(focusPage);
    }
    if (TextbookCanvasController* canvas = TextbookCanvasController::Instance.Get()) canvas->OnBookOpened();
    if (state.InteractiveLessonReadingBook) state.InteractiveLessonReadingBook->isBackFromGame = false;
    state.isILNeedToCallApi = false;
    // Fading the controls in also starts the timer that hides them again.
    FadeInOutLayout(true);
}

void TextbookEditModeController::CloseBook() {
    isBookOpenned = false;
    isBookViewDragging = false;
    // The page is written back to the book, where InitAndOpenBook reads it at the next opening.
    if (const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook)
        book->currentFocusPage = focusPage;
    SetShown(textBookPanel, false);
    // Update stops early once the book is closed, so a fade under way would not finish; it is
    // cancelled and the controls are hidden directly.
    fadeRunning = false;
    SetShown(rightTopBtns, false);
    SetShown(pageController, false);
}

void TextbookEditModeController::ShowHideMissionPanel(bool isShow) {
    SetShown(missionListPanel, isShow);
    SetShown(backgroundOverlay, isShow);
}

void TextbookEditModeController::InitTextAndString() {
    // Looked up once for each opening, before SetPageController builds the page text from it.
    slideString = ui::LanguageManager::Instance()->GetWord("IL_SLIDE");
}

// ---- the controls that fade

void TextbookEditModeController::Update() {
    // The callback is taken out before it runs, so it runs once and may set a new one for the
    // following frame.
    if (nextFrame) std::exchange(nextFrame, nullptr)();
    if (!isBookOpenned) return;
    const float deltaTime = DeltaTime();
    // While a finger drags the strip the glide stays off, or the two would pull against each
    // other; OnEndDrag turns it on again by clearing the flag.
    if (!isBookViewDragging) LerpToPage(focusPage, bookViewForceSnapThreshold);
    if (fadeRunning) StepFade(deltaTime);
    if (uiFadeOutTimer > 0) {
        // The frame that brings the timer to zero does not start the fade; the next one does,
        // provided no fade is running and the thumbnail panel is closed.
        uiFadeOutTimer -= deltaTime;
    } else if (!fadeRunning && IsShown(rightTopBtns) && !IsShown(thumbnailPanel)) {
        FadeInOutLayout(false);
    }
}

void TextbookEditModeController::FadeInOutLayout(bool isFadeIn) {
    if (isFadeIn) uiFadeOutTimer = uiLayoutAutoFadeOutTime;
    fadeRunning = true;
    fadeIn = isFadeIn;
    fadeElapsed = 0;
    // The controls must be active to be seen fading in. For a fade-out they stay active until
    // StepFade reaches the end.
    if (isFadeIn) {
        SetShown(rightTopBtns, true);
        SetShown(pageController, true);
    }
    // Each fade starts from a full end value, so a new fade during an old one jumps there first.
    SetControlsAlpha(isFadeIn ? 0.0f : 1.0f);
}

void TextbookEditModeController::StepFade(float deltaTime) {
    fadeElapsed += deltaTime;
    // With a length of 0.5 s, 0.2 s gives 0.4, so alpha is 0.4 fading in and 0.6 fading out. A
    // length of 0 finishes in a single step.
    const float done =
        toggleLayoutAnimLength > 0 ? std::min(fadeElapsed / toggleLayoutAnimLength, 1.0f) : 1.0f;
    SetControlsAlpha(fadeIn ? done : 1 - done);
    if (done < 1) return;
    if (!fadeIn) {
        SetShown(rightTopBtns, false);
        SetShown(pageController, false);
    }
    fadeRunning = false;
}

void TextbookEditModeController::SetControlsAlpha(float alpha) {
    for (const auto& control : {rightTopBtns, pageController}) {
        if (engine::GameObject* live = control.Get()) {
            // A control without a CanvasGroup keeps its look during the fade and is just switched
            // on or off at its ends.
            if (auto* group = live->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
        }
    }
}

// The direction follows whether the controls are active, which they still are during a fade-out.
void TextbookEditModeController::ToggleUILayout() { FadeInOutLayout(!IsShown(rightTopBtns)); }

void TextbookEditModeController::OnPointerDown() {
    // A touch on the book closes the thumbnail panel and gives the controls their full time again.
    SetShown(thumbnailPanel, false);
    uiFadeOutTimer = uiLayoutAutoFadeOutTime;
}

// ---- buttons

void TextbookEditModeController::OnPrevPageBtnClick() { TurnByButton(true); }

void TextbookEditModeController::OnNextPageBtnClick() { TurnByButton(false); }

// An inactive button only restarts the hiding timer.
void TextbookEditModeController::TurnByButton(bool isPrevious) {
    // A turn during a drag would change the focus page under the finger, so the press is dropped
    // before anything else happens.
    if (isBookViewDragging) return;
    uiFadeOutTimer = uiLayoutAutoFadeOutTime;
    if (!(isPrevious ? isPrevBtnInteractable : isNextBtnInteractable)) return;
    ShowNeigborPage(isPrevious);
    SetShown(thumbnailPanel, false);
    ConfirmSound();
}

void TextbookEditModeController::OnToggleThumbnailPanelBtnClick() {
    uiFadeOutTimer = uiLayoutAutoFadeOutTime;
    const bool show = !IsShown(thumbnailPanel);
    SetShown(thumbnailPanel, show);
    // Update's check for the panel only stops a new fade-out from starting. One already running
    // would still hide the controls at its end, so opening the panel replaces it with a fade-in.
    if (show && fadeRunning) FadeInOutLayout(true);
    ConfirmSound();
}

void TextbookEditModeController::OnMissionBtnClick() {
    ShowHideMissionPanel(true);
    ConfirmSound();
}

void TextbookEditModeController::OnMissionPanelCloseBtnClick() {
    ShowHideMissionPanel(false);
    ConfirmSound();
}

void TextbookEditModeController::OnStageDescPanelCloseBtnClick() {
    // The mission list is left as it is, so another mission can be picked from it if it is open.
    SetShown(stageDescriptionPanel, false);
    ConfirmSound();
}

void TextbookEditModeController::OnExitBtnClick() {
    CloseBook();
    ConfirmSound();
}

// ---- the page strip

float TextbookEditModeController::GetXPosOfPage(int page) const {
    // With a width of 1900 and a gap of 100, page 1 is at 0 and page 3 at -4000: the strip moves
    // left as the page number grows.
    return XPosOfPage(page, pageWidth + bookPageGapSpace);
}

float TextbookEditModeController::StripX() const {
    const engine::RectTransform* content = bookViewScrollContentRect.Get();
    // Without the content the answer is 0, which is also the place of page 1.
    return content ? content->AnchoredPosition().x : 0;
}

std::vector<int> TextbookEditModeController::LoadedPages() const {
    std::vector<int> pages;
    if (const engine::RectTransform* content = bookViewScrollContentRect.Get()) {
        for (const engine::GameObject* child : content->Owner().Children()) {
            // A destroyed view can remain among the children for a time; counting it would let a
            // released strip settle on a page that is going away.
            if (child->IsDestroying()) continue;
            if (const auto* view = child->GetComponent<ScrollPageInfo>()) pages.push_back(view->page);
        }
    }
    return pages;
}

ScrollPageInfo* TextbookEditModeController::GetLoadedScrollPageInfo(int loadedPage) {
    const engine::RectTransform* content = bookViewScrollContentRect.Get();
    if (!content) return nullptr;
    for (engine::GameObject* child : content->Owner().Children()) {
        // A page can have an old view on its way out beside its new one, and callers must get the
        // new one.
        if (child->IsDestroying()) continue;
        auto* view = child->GetComponent<ScrollPageInfo>();
        if (view && view->page == loadedPage) return view;
    }
    return nullptr;
}

void TextbookEditModeController::ShowAndLoadPage(const std::string& bookUuid, int orderNum,
                                                 bool isPlaceAtFirst) {
    engine::RectTransform* content = bookViewScrollContentRect.Get();
    // The range check lives here, so a caller with a page outside the book, or with no book at
    // all, adds nothing.
    if (orderNum <= 0 || orderNum > PageCount() || !content || !bookPageTemplate) return;
    ScrollPageInfo& view = bookPageTemplate(content->Owner(), orderNum);
    view.Init(*this, orderNum);
    if (auto* rect = view.Owner().GetComponent<engine::RectTransform>()) {
        // The view sits at the opposite of the strip's x: page 3 is placed at 4000, and a strip at
        // -4000 brings it to the left edge of the screen.
        rect->Place({0, 0.5f}, {0, 0.5f}, {pageWidth, pageHeight}, {-GetXPosOfPage(orderNum), 0});
    }
    // A page added while moving backwards goes in front, which keeps the children in page order;
    // LoadedPages returns that order.
    if (isPlaceAtFirst) view.Owner().SetAsFirstSibling();
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) return;
    std::string path;
    manager->TryDownLoadAndGetPathBookDetail(
        bookUuid, orderNum, Part::Image,
        engine::IfAlive(
            engine::Ref<ScrollPageInfo>(&view),
            [bookUuid, orderNum](ScrollPageInfo& live, TextbookDownloadManager::DownloadResultType) {
                const std::string sprite = CachedPicture(bookUuid, orderNum, Part::Image);
                // No cached picture is passed on as null, which the view takes as a failed fetch.
                live.SetImage(sprite.empty() ? nullptr : engine::ResourceManager::Get().LoadImage(sprite));
            }),
        path);
}

void TextbookEditModeController::ShowAndLoadPageSet(int page) {
    const PageSpan window = PageWindow(page, PageCount());
    if (engine::RectTransform* content = bookViewScrollContentRect.Get()) {
        const float step = pageWidth + bookPageGapSpace;
        // The content is as wide as the whole book even though at most three pages have views, so
        // that each page keeps a fixed place. The max keeps it one step wide for an empty book.
        content->SetSizeDelta({step * static_cast<float>(std::max(PageCount(), 1)), pageHeight});
        // The strip is put straight onto the page, so after a far jump there is no long glide past
        // pages without views.
        content->SetAnchoredPosition({page <= 1 ? 0 : GetXPosOfPage(page), content->AnchoredPosition().y});
    }
    const std::string uuid = ReadingBookUuid();
    for (int n = window.first; n <= window.last; ++n) ShowAndLoadPage(uuid, n, false);
}

void TextbookEditModeController::LerpToPage(int page, float forceSnapThreshold) {
    engine::RectTransform* content = bookViewScrollContentRect.Get();
    if (!content) return;
    const float x = content->AnchoredPosition().x;
    const float target = GetXPosOfPage(page);
    // The speed is worked out again each frame from the distance still left, so it changes along
    // the way.
    snapSpeed = SnapSpeed(std::abs(x - target), pageWidth + bookPageGapSpace, bookViewSnapSpeedStart,
                          bookViewSnapSpeedEnd);
    const float moved = GlideStep(x, target, forceSnapThreshold, snapSpeed, DeltaTime());
    // A strip at rest on its page is left alone, so its position is not written again every frame.
    if (moved != x) content->SetAnchoredPosition({moved, content->AnchoredPosition().y});
}

void TextbookEditModeController::LoadAndUnLoadNeigborPages(int newFocusPage, int prevPage) {
    const std::optional<PageToLoad> load = NeighbourPageToLoad(newFocusPage, prevPage, PageCount());
    // When nothing has to be loaded nothing is unloaded either. Going from 9 to 10 in a book of 10
    // keeps 8, 9 and 10, although 8 is two pages from the focus.
    if (!load) return;
    ShowAndLoadPage(ReadingBookUuid(), load->page, load->placeFirst);
    // Going from 3 to 4 in a book of 10 loads 5 and then drops 2, leaving 3, 4 and 5.
    UnloadNotFocusPage(newFocusPage);
}

void TextbookEditModeController::UnloadNotFocusPage(int newFocusPage) {
    engine::RectTransform* content = bookViewScrollContentRect.Get();
    if (!content) return;
    // Loops over a copy of the child list, so destroying a child cannot upset the loop.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(content->Owner().Children())) {
        const auto* view = child->GetComponent<ScrollPageInfo>();
        if (view && std::abs(view->page - newFocusPage) > 1) child->Destroy();
    }
    // Comes after the views are destroyed, so that pictures they no longer need can be let go.
    engine::ResourceManager::Get().ReleaseUnused();
}

void TextbookEditModeController::DestroyPageViews() {
    if (engine::RectTransform* content = bookViewScrollContentRect.Get()) ClearChildren(&content->Owner());
}

bool TextbookEditModeController::OnEndDrag() {
    // The result says whether the page changed. A release without a drag before it reports false
    // and leaves the strip as it is.
    if (!isBookViewDragging) return false;
    isBookViewDragging = false;
    // Stops the strip's own momentum, which would otherwise work against the glide that Update now
    // takes up.
    if (engine::ScrollRect* strip = bookViewScrollRect.Get()) strip->StopMovement();
    // Strip coordinates: a page is centred when its left edge meets the viewport's.
    const std::vector<int> pages = LoadedPages();
    std::vector<float> offsets;
    offsets.reserve(pages.size());
    const float x = StripX();
    // With a step of 2000 and the strip at -2900, pages 1, 2 and 3 give -2900, -900 and 1100, so
    // page 2 is nearest to 0.
    for (int page : pages) offsets.push_back(x - GetXPosOfPage(page));
    const std::optional<std::size_t> nearest = NearestPageIndex(offsets, 0);
    // Back on the same page there is nothing to load, and Update glides the strip home.
    if (!nearest || pages[*nearest] == focusPage) return false;
    const int oldFocus = focusPage;
    // The old view is reset before the loading below, which may destroy it. After a neighbouring
    // move it often stays in the window and must not come back zoomed.
    if (ScrollPageInfo* old = GetLoadedScrollPageInfo(oldFocus)) {
        old->EndAndResetZoom();
        if (engine::ScrollRect* pan = old->pageScrollRect.Get()) {
            pan->horizontal = false;
            pan->vertical = false;
        }
    }
    // A drag can cross two pages: from 1 to 3 in a book of 10 it loads 4 and drops 1, with 2
    // already there.
    LoadAndUnLoadNeigborPages(pages[*nearest], oldFocus);
    BehaviourAfterChangePage(pages[*nearest]);
    return true;
}

engine::ScrollRect* TextbookEditModeController::GetFocusPageScrollRect() {
    // Null when the focused page has no view, so callers must check the result.
    ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage);
    return view ? view->pageScrollRect.Get() : nullptr;
}

bool TextbookEditModeController::CheckIfFocusedPageCentered() {
    const ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage);
    if (!view) return false;
    const float centred = GetXPosOfPage(focusPage);
    const float x = StripX();
    // The test depends on the edge the picture was panned to. With page 2 centred at -2000 and the
    // right edge reached, -1900 passes and -2100 does not; at the left edge it is the other way
    // round.
    if (view->CheckIsReachedRightEdge()) return x >= centred;
    if (view->CheckIsReachedLeftEdge()) return x <= centred;
    // A picture panned to neither edge counts as not centred, wherever the strip is.
    return false;
}

bool TextbookEditModeController::IsThumbnailPanelShown() const { return IsShown(thumbnailPanel); }

engine::ScrollRect* TextbookEditModeController::BookViewScrollRect() { return bookViewScrollRect.Get(); }

void TextbookEditModeController::ShowNeigborPage(bool isPrevivous) {
    const int target = focusPage + (isPrevivous ? -1 : 1);
    // Checked here as well as by the button state, because JumpToPage also comes this way.
    if (target < 1 || target > PageCount()) return;
    if (engine::ScrollRect* strip = bookViewScrollRect.Get()) strip->StopMovement();
    // The zoom is reset while focusPage still names the page being left.
    if (ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage)) view->EndAndResetZoom();
    LoadAndUnLoadNeigborPages(target, focusPage);
    BehaviourAfterChangePage(target);
}

void TextbookEditModeController::JumpToPage(int page) {
    // Choosing the page already on screen would destroy and reload its views for nothing.
    if (page <= 0 || page > PageCount() || page == focusPage) return;
    // A neighbour shares pages with the present window, so it takes the gliding route and keeps
    // the views it can.
    if (page == focusPage + 1) {
        ShowNeigborPage(false);
        return;
    }
    if (page == focusPage - 1) {
        ShowNeigborPage(true);
        return;
    }
    // A far page has none of its neighbours ready, so the whole window is built again around it.
    DestroyPageViews();
    engine::ResourceManager::Get().ReleaseUnused();
    ShowAndLoadPageSet(page);
    // Follows the move of the strip within the same call, so no frame sees the new position with
    // the old focus page.
    BehaviourAfterChangePage(page);
}

void TextbookEditModeController::BehaviourAfterChangePage(int nextPage) {
    // Needs the old focusPage, so it comes before the assignment; otherwise two thumbnails would
    // stay highlighted.
    UnhighlightFocusedThumbnail(focusPage);
    focusPage = nextPage;
    HighlightFocusedThumbnail(nextPage);
    SetPageController(nextPage);
}

void TextbookEditModeController::SetPageController(int page) {
    const int pages = PageCount();
    if (engine::Image* picture = pageControllerThumbnail.Get()) {
        // Uses find and then checks the reference, because a page may have no entry and an entry
        // may outlive its thumbnail.
        auto found = pageThumbnailDict.find(page);
        const TextbookThumbnail* thumbnail = found != pageThumbnailDict.end() ? found->second.Get() : nullptr;
        // Without its thumbnail the picture stays blank rather than showing another page.
        picture->sprite = thumbnail ? thumbnail->Picture() : std::string();
        picture->colour = picture->sprite.empty() ? engine::Colour{1, 1, 1, 0} : engine::Colour{1, 1, 1, 1};
    }
    if (ui::TextLabel* text = pageControllerSlideNumTxt.Get())
        text->SetText(slideString + " " + std::to_string(page) + " / " + std::to_string(pages));
    // On page 1 of 1 both buttons are inactive. TurnByButton reads these members, not the state of
    // the button objects.
    isPrevBtnInteractable = page != 1;
    isNextBtnInteractable = page != pages;
    if (ui::CustomBtnBase* button = prevBtn.Get()) button->SetIsInteractable(isPrevBtnInteractable);
    if (ui::CustomBtnBase* button = nextBtn.Get()) button->SetIsInteractable(isNextBtnInteractable);
    // Colour 0 is for an active button and colour 1 for an inactive one.
    if (engine::Image* arrow = prevArrowImg.Get()) arrow->colour = arrowColors[isPrevBtnInteractable ? 0 : 1];
    if (engine::Image* arrow = nextArrowImg.Get()) arrow->colour = arrowColors[isNextBtnInteractable ? 0 : 1];
}

// ---- thumbnails

void TextbookEditModeController::DownloadAndCreateThumbnails(int focus, int totalThumbnailNum,
                                                             Done onFinished) {
    // The order matters: Init removes the highlight, so focus is marked after all thumbnails
    // exist, and the downloads then look for them among the container's children.
    CreateAllThumbnailEmpty(totalThumbnailNum);
    HighlightFocusedThumbnail(focus);
    DownloadAllThumbnailImageRecursive(totalThumbnailNum, std::move(onFinished));
}

void TextbookEditModeController::CreateAllThumbnailEmpty(int thumbNailCount) {
    engine::GameObject* content = thumbnailContent.Get();
    if (!content || !thumbnailTemplate) return;
    // Created in page order, which the downloads rely on: page n is the live child at index n - 1.
    for (int page = 1; page <= thumbNailCount; ++page) {
        TextbookThumbnail& thumbnail = thumbnailTemplate(*content, page);
        thumbnail.Init(*this, page);
        pageThumbnailDict[page] = engine::Ref<TextbookThumbnail>(&thumbnail);
    }
}

void TextbookEditModeController::DownloadAllThumbnailImageRecursive(int thumbNailCount, Done onAllFinished) {
    // Also ends at once for a book of 0 pages, since the counter starts at 1.
    if (thumbNailCount < downloadThumbnailPage) {
        TWLOG_Normal("Finished download all Thumbnails", Category::GUI);
        if (onAllFinished) onAllFinished();
        return;
    }
    engine::Ref<TextbookEditModeController> self(this);
    DownloadEachThumbnailImage(
        ReadingBookUuid(), downloadThumbnailPage, [self, thumbNailCount, onAllFinished] {
            if (TextbookEditModeController* reader = self.Get()) {
                // The counter moves on after each download, whatever its result, so thumbnails
                // load one at a time and a failure does not hold up the opening.
                ++reader->downloadThumbnailPage;
                reader->DownloadAllThumbnailImageRecursive(thumbNailCount, onAllFinished);
            }
        });
}

void TextbookEditModeController::DownloadEachThumbnailImage(const std::string& bookUuid, int page,
                                                            Done onFinished) {
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) {
        onFinished();
        return;
    }
    engine::Ref<TextbookThumbnail> thumbnail;
    if (engine::GameObject* content = thumbnailContent.Get()) {
        std::vector<engine::GameObject*> live;
        // Children being destroyed are left out, or a previous book's thumbnails would shift the
        // index and the picture would go to the wrong page.
        for (engine::GameObject* child : content->Children())
            if (!child->IsDestroying()) live.push_back(child);
        // A page without a live child leaves the reference empty; the download still runs and the
        // chain goes on.
        if (page >= 1 && page <= static_cast<int>(live.size()))
            thumbnail = engine::Ref<TextbookThumbnail>(
                live[static_cast<std::size_t>(page - 1)]->GetComponent<TextbookThumbnail>());
    }
    std::string path;
    manager->TryDownLoadAndGetPathBookDetail(
        bookUuid, page, Part::Thumbnail,
        [thumbnail, bookUuid, page, onFinished](TextbookDownloadManager::DownloadResultType) {
            // The thumbnail may have been cleared away during the download. The picture is then
            // dropped, but onFinished is still called.
            if (TextbookThumbnail* live = thumbnail.Get())
                live->SetImage(CachedPicture(bookUuid, page, Part::Thumbnail));
            onFinished();
        },
        path);
}

void TextbookEditModeController::HighlightFocusedThumbnail(int page) {
    // A lookup with find adds no empty entry for a page that has no thumbnail.
    auto found = pageThumbnailDict.find(page);
    if (found == pageThumbnailDict.end()) return;
    if (TextbookThumbnail* thumbnail = found->second.Get()) thumbnail->HighlightThumbnail();
}

void TextbookEditModeController::UnhighlightFocusedThumbnail(int notFocusPage) {
    auto found = pageThumbnailDict.find(notFocusPage);
    // The focus page may have no thumbnail, so this is a normal case and leaves the others as they
    // are.
    if (found == pageThumbnailDict.end()) return;
    if (TextbookThumbnail* thumbnail = found->second.Get()) thumbnail->UnhighlightThumbnail();
}

// ---- missions

void TextbookEditModeController::DownloadAndInitMissionList(const std::string& uuid, Done onFinished) {
    TextbookDownloadManager* manager = downloads.Get();
    if (!manager) return;
    engine::Ref<TextbookEditModeController> self(this);
    manager->GetMissionList(
        uuid,
        engine::IfAlive(
            self,
            [onFinished](TextbookEditModeController& reader, TextbookDownloadManager::MissionList list) {
                // The list is kept in the shared state for step 4 to use after a return from a
                // game.
                core::GameDataCtx::Current().CRMaterialQuestionDetaiList = list;
                reader.InitStoredMissionList(list, onFinished);
            }),
        engine::IfAlive(self, [uuid, onFinished](TextbookEditModeController& reader, core::AccountErrorType) {
            engine::Ref<TextbookEditModeController> again(&reader);
            // Close leaves for the menu, so an offline class is never stuck under the overlay.
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, "SERVER_CONNECTION_FAILED",
                [] {
                    if (TextbookCanvasController* canvas = TextbookCanvasController::Instance.Get())
                        canvas->OnQuitBtnClick();
                },
                engine::IfAlive(again, [uuid, onFinished](TextbookEditModeController& live) {
                    live.DownloadAndInitMissionList(uuid, onFinished);
                }));
        }));
}

void TextbookEditModeController::InitStoredMissionList(const MissionList& questionDetails, Done onFinished) {
    engine::GameObject* parent = missionParent.Get();
    if (parent && missionTemplate) {
        // The template gets a position from 0, in the order of the list.
        int index = 0;
        for (const auto& mission : questionDetails) {
            MissionButtonController& button = missionTemplate(*parent, index++);
            button.Init(mission, *this);
            missionButtonControllers.emplace_back(&button);
        }
    }
    // Called even when there is nowhere to put buttons, so the opening is not held up.
    if (onFinished) onFinished();
}

void TextbookEditModeController::PrepareToPlayQuestion(
    std::shared_ptr<classroom::CRMaterialQuestionDetails> details) {
    if (!details) return;
    // The parameter is empty after this move, so the lines below read the member. The start button
    // uses the same member later.
    toPlayQuestionDetails = std::move(details);
    // The number first: the panel shows it as it opens.
    account::AccountStore::SetChosenStageNum(toPlayQuestionDetails->order);
    OpenDescriptionPanel(toPlayQuestionDetails->info);
}

void TextbookEditModeController::OpenDescriptionPanel(const classroom::TextbookMissionInfo& info) {
    TWLOG_Normal("question info ::" + std::to_string(info.imagesAndText.size()), Category::GUI);
    ui::LanguageManager& words = *ui::LanguageManager::Instance();
    // The objective and picture are looked up with both the current language and the root
    // language.
    const core::LangType root = core::GameSetting::GetRootLanguage();
    const classroom::MissionObjective objectiveShown =
        classroom::MissionObjectiveOf(info, words.Lang(), root);
    const classroom::MissionPicture shown = classroom::MissionPictureOf(info, words.Lang(), root);
    SetShown(stageDescriptionPanel, true);
    if (ui::TextLabel* number = stageNumText.Get())
        number->SetText(words.GetWord("MISSION") + " " +
                        std::to_string(account::AccountStore::ChosenStageNum()));
    if (ui::TextLabel* objective = stageObjectiveText.Get()) objective->SetText(objectiveShown.text);
    if (ui::TextLabel* caption = stageImageText.Get()) {
        caption->SetText(shown.caption);
        // Hides the caption's object when there is no text for it.
        caption->Owner().SetActive(!shown.caption.empty());
    }
    if (engine::Image* picture = stageImage.Get()) {
        // The picture may come from the root language, so the image is looked up under the code of
        // the language it was found for, not simply the current one.
        const core::LangType lang = shown.isRootLanguage ? root : words.Lang();
        const std::string code = ui::LanguageManager::GetShortLangCode(lang, true).value_or("en");
        picture->sprite = StageDescriptionPanel::FindStageImage(code, shown.picturePath).value_or("");
        picture->preserveAspect = true;
        // Without an image the box is made transparent, so that an empty sprite does not show as a
        // white block.
        picture->colour = picture->sprite.empty() ? engine::Colour{1, 1, 1, 0} : engine::Colour{1, 1, 1, 1};
    }
}

void TextbookEditModeController::OnStageDescPanelStartBtnClick() {
    TextbookDownloadManager* manager = downloads.Get();
    // Held by its own pointer, so the download and the start use the mission chosen now, even if
    // another is picked meanwhile.
    const std::shared_ptr<classroom::CRMaterialQuestionDetails> mission = toPlayQuestionDetails;
    if (!manager || !mission) return;
    if (TextbookCanvasController* canvas = TextbookCanvasController::Instance.Get()) canvas->SetLoading(true);
    // A cached question is only noted in the log; the map download below runs either way.
    if (TextbookDownloadManager::LoadQuestionJsonFromCache(mission->uuid))
        TWLOG_Normal("Load Question form cache: uuid: " + mission->uuid, Category::GUI);
    engine::Ref<TextbookEditModeController> self(this);
    manager->DownloadMissionMap(
        *mission, engine::IfAlive(self, [mission](TextbookEditModeController& reader, bool ok) {
            if (ok) {
                // The loading cover stays on here, since the game scene comes next; a failure
                // takes it off before the error panel opens.
                reader.LoadAndPlayQuestion(mission);
                return;
            }
            if (TextbookCanvasController* canvas = TextbookCanvasController::Instance.Get())
                canvas->SetLoading(false);
            // Close keeps the description open, so the class can choose another mission.
            engine::Ref<TextbookEditModeController> again(&reader);
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, "SERVER_CONNECTION_FAILED", nullptr,
                engine::IfAlive(
                    again, [](TextbookEditModeController& live) { live.OnStageDescPanelStartBtnClick(); }));
        }));
    ConfirmSound();
}

void TextbookEditModeController::LoadAndPlayQuestion(
    std::shared_ptr<classroom::CRMaterialQuestionDetails> mission) {
    if (!mission) return;
    core::GameDataCtx& state = core::GameDataCtx::Current();
    // The page and the flag are stored for the return: InitAndOpenBook opens at this page again,
    // and OpenBook clears the flag.
    if (state.InteractiveLessonReadingBook) {
        state.InteractiveLessonReadingBook->currentFocusPage = focusPage;
        state.InteractiveLessonReadingBook->isBackFromGame = true;
    }
    state.SelectedClassroomQuestionDetails = mission;
    TWLOG_Normal("playerNum: " + std::to_string(mission->noOfPlayers), Category::GUI);
    const classroom::MissionGame game = classroom::MissionGameOf(*mission);
    state.isSinglePlayer = game.isSinglePlayer;
    // The play mode and difficulty are passed through the account only for a game with several
    // players; for a single player they are left untouched.
    if (!game.isSinglePlayer) {
        if (account::AccountManager* account = account::AccountManager::Instance()) {
            account->ClassroomCollabChosenPlayMode = game.playMode;
            account->ClassroomCollabChosenDifficulty = static_cast<int>(game.difficulty);
        }
    }
    // Comes last, because the game scene has to find the selected mission and modes already set.
    core::GameManager::LoadGameScene(game.mode);
}

std::string TextbookEditModeController::ReadingBookUuid() const {
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    // Without a book the uuid is empty, so callers need no check of their own.
    return book ? book->uuid : std::string();
}

int TextbookEditModeController::PageCount() const {
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    // A count of 0 gives an empty page window and makes the range checks in ShowAndLoadPage,
    // ShowNeigborPage and JumpToPage refuse every page.
    return book ? book->totalPageNum : 0;
}

}  // namespace tw::screens

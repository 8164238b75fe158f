/*
 * Keeps an ordered list of cards and slides them all by a single offset. InitPanels takes the list
 * from the children of chapterParent, so the cards must exist before it runs, and focuses one
 * without animation. Arrow clicks and drags go through Swipe to MoveToPage, which sets the target
 * offset, dims the other cards and announces the focus. Update then eases the offset and the card
 * sizes frame by frame. OnDisable drops the list, after which Swipe and Update do nothing until
 * InitPanels runs again.
 */
#include "screens/level/ChapterPanelPaging.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"

namespace tw::screens {

using ProgramType = core::LCEnum::ProgramType;
using Trackers = LevelSceneRecords::Trackers;

// The event belongs to the running engine, not to a carousel, so a listener can register before
// any carousel exists.
ChapterPanelPaging::FocusEvent& ChapterPanelPaging::FocusChapterChangedEvent() {
    return engine::PerEngine<FocusEvent>::Get("ChapterPanelPaging.FocusChapterChangedEvent");
}

// Gives null for an index out of range, a destroyed card or a child without a ChapterPanel, so
// callers test the result.
ChapterPanel* ChapterPanelPaging::PanelAt(int index) const {
    if (index < 0 || index >= PanelCount()) return nullptr;
    engine::RectTransform* rect = chapterPanels[static_cast<std::size_t>(index)].Get();
    return rect ? rect->Owner().GetComponent<ChapterPanel>() : nullptr;
}

ChapterPanel* ChapterPanelPaging::FocusedPanel() const { return PanelAt(panelIndex); }

void ChapterPanelPaging::InitPanels(int initChapterIndex, int initQuestionIndex) {
    engine::GameObject* parent = chapterParent.Get();
    if (!parent) return;
    parent->SetActive(true);
    chapterPanels.clear();
    // The list is taken before the siblings are reordered below. From then on a card's number is
    // its place in chapterPanels, not its place among the children.
    for (engine::GameObject* child : parent->Children()) {
        if (auto* rect = child->GetComponent<engine::RectTransform>()) chapterPanels.emplace_back(rect);
    }
    for (int j = 0; j < PanelCount(); ++j) {
        chapterPanels[static_cast<std::size_t>(j)].Get()->SetAnchoredPosition(
            {static_cast<float>(j * panelOffset), 0});
    }
    // Card 0 is drawn on top of the others.
    for (int j = PanelCount() - 1; j >= 0; --j)
        chapterPanels[static_cast<std::size_t>(j)].Get()->Owner().SetAsLastSibling();
    // The clamp below needs at least one card: with none, its upper bound of -1 would lie under
    // its lower bound.
    if (chapterPanels.empty()) return;
    MoveToPage(std::clamp(initChapterIndex, 0, PanelCount() - 1), false, false);
    if (initQuestionIndex > 0) {
        if (ChapterPanel* focused = FocusedPanel()) focused->ScrollToCell(initQuestionIndex);
    }
}

// The index must be in range; InitPanels and Swipe clamp it before they call.
void ChapterPanelPaging::MoveToPage(int index, bool isManuallyClicked, bool hasAnim) {
    lerpTimer = 0;
    panelIndex = index;
    // The target is where card 0 must lie for the focused card to reach 0. For card 2 at 275 units
    // a card it is -550, and -550 + 2 * 275 = 0.
    lerpPage = static_cast<float>(-index * panelOffset);
    if (hasAnim) {
        lastScreenPosition = screenPosition;
    } else {
        // Start, current and target offsets are made equal, so the next Update has no distance
        // left to ease.
        screenPosition = lastScreenPosition = lerpPage;
        PlaceCards();
    }
    for (int i = 0; i < PanelCount(); ++i) {
        if (ChapterPanel* card = PanelAt(i)) card->ShowOverlay(i != index);
    }
    // Listeners run when panelIndex and the overlays are already new, but before the drawing order
    // and the arrows are updated.
    if (ChapterPanel* focused = FocusedPanel()) {
        FocusEvent& focus = FocusChapterChangedEvent();
        if (focus.ListenerCount() > 0) focus.Invoke(focused->GetStageDetails(), isManuallyClicked);
    }
    // The focused card sits on top of its neighbours.
    for (int i : {index - 1, index + 1, index}) {
        if (i >= 0 && i < PanelCount()) {
            if (engine::RectTransform* rect = chapterPanels[static_cast<std::size_t>(i)].Get())
                rect->Owner().SetAsLastSibling();
        }
    }
    // The first card has no left arrow and the last no right one, so a single card shows neither.
    SetShown(leftArrow, index != 0);
    SetShown(rightArrow, index != PanelCount() - 1);
}

// At either end the index stays where it is, but the move, its event and the tracking still run.
// The flag passed on tells an arrow click (true) from a drag (false).
void ChapterPanelPaging::Swipe(int direction, bool isCalledByBtnClick) {
    if (chapterPanels.empty()) return;
    const bool isNext = direction != 0;
    const int index = isNext ? std::min(panelIndex + 1, PanelCount() - 1) : std::max(panelIndex - 1, 0);
    MoveToPage(index, isCalledByBtnClick, true);
    TrackTurn(isNext);
}

// Turns in any other program are not tracked.
void ChapterPanelPaging::TrackTurn(bool isNext) const {
    switch (account::AccountStore::LCSelectedProgramType()) {
        case ProgramType::LearningKit:
            LevelSceneRecords::Track(isNext ? Trackers::tap_lk_next_chapter
                                            : Trackers::tap_lk_previous_chapter);
            return;
        case ProgramType::Explorer:
            LevelSceneRecords::Track(isNext ? Trackers::tap_explorer_next_chapter
                                            : Trackers::tap_explorer_previous_chapter);
            return;
        case ProgramType::FullVersion:
            LevelSceneRecords::Track(isNext ? Trackers::tap_full_ver_next_chapter
                                            : Trackers::tap_full_ver_previous_chapter);
            return;
        default:
            return;
    }
}

void ChapterPanelPaging::Update() {
    if (chapterPanels.empty()) return;
    const float delta = static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    lerpTimer += delta * speed;
    // The start point moves with every frame, so the approach slows towards the target and stops
    // where it is once the clock passes 0.3.
    if (lerpTimer < 0.3f) {
        // The share of the remaining way grows with the clock. From 0 towards -275 at speed 0.5, a
        // first frame of 0.02 s covers 3 percent and reaches -8.25; the second covers 6 percent of
        // the rest.
        screenPosition = lastScreenPosition =
            lastScreenPosition + (lerpPage - lastScreenPosition) * (lerpTimer * 3);
    }
    PlaceCards();
    for (int i = 0; i < PanelCount(); ++i) {
        engine::RectTransform* rect = chapterPanels[static_cast<std::size_t>(i)].Get();
        if (!rect) continue;
        engine::Transform& card = rect->Owner().GetTransform();
        // Sizes ease apart from the clock above and go on after the cards stop sliding. At 0.02 s
        // a frame and scaleSpeed 5, a tenth of the gap closes: 0.8 becomes 0.82.
        card.SetLocalScale(engine::Vec3::Lerp(
            card.LocalScale(), i == panelIndex ? normalSizeVector3 : smallSizeVector3, delta * scaleSpeed));
    }
}

void ChapterPanelPaging::PlaceCards() {
    for (int i = 0; i < PanelCount(); ++i) {
        if (engine::RectTransform* rect = chapterPanels[static_cast<std::size_t>(i)].Get())
            rect->SetAnchoredPosition({screenPosition + static_cast<float>(i * panelOffset), 0});
    }
}

void ChapterPanelPaging::OnDisable() {
    chapterPanels.clear();
    screenPosition = 0;
    panelIndex = 0;
    SetShown(leftArrow, false);
}

void ChapterPagingDragController::OnEndDrag(engine::PointerEventData& data) {
    ChapterPanelPaging* paging = chapterPanelPagingObj.Get();
    if (!paging) return;
    // Only the press and release points count, not the way between them. A drag of 250 to the left
    // gives -250 and turns to the next card; exactly 200 either way turns nothing.
    const float distance = data.position.x - data.pressPosition.x;
    if (distance < -switchPageTriggerDragDistance) {
        paging->Swipe(1, false);
    } else if (distance > switchPageTriggerDragDistance) {
        paging->Swipe(0, false);
    }
}

}  // namespace tw::screens

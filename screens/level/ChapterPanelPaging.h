// The chapter carousel: the stage cards side by side, one in focus on top at full size and its
// neighbours behind it, smaller and dimmed; turned by the arrow buttons or by a drag across the
// drag area, and eased towards the focused card each frame. Every change of focus is announced
// through one event. A scene component living with its screen; main thread only.
#pragma once

#include <vector>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine
namespace tw::screens {

class ChapterPanel;

class ChapterPanelPaging : public engine::Component {
public:
    using FocusEvent = engine::Event<const learning::LCStageDetails&, bool>;

    // Raised with the focused card's stage and whether the player turned to it.
    static FocusEvent& FocusChapterChangedEvent();

    // After the scene has made every card: places them and focuses one (clamped into range).
    void InitPanels(int initChapterIndex, int initQuestionIndex);
    void MoveToPage(int index, bool isManuallyClicked, bool hasAnim);
    // 0 turns to the previous card, any other value to the next.
    void Swipe(int direction, bool isCalledByBtnClick);
    void OnClickArrowSwipe(int direction) { Swipe(direction, true); }

    int PanelIndex() const { return panelIndex; }
    int PanelCount() const { return static_cast<int>(chapterPanels.size()); }
    float ScreenPosition() const { return screenPosition; }
    ChapterPanel* FocusedPanel() const;

    engine::Ref<engine::GameObject> chapterParent;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;
    int panelOffset = 275;  // canvas units between neighbouring cards
    float speed = 0.5f;     // how fast the animation clock runs
    float scaleSpeed = 5;
    engine::Vec3 normalSizeVector3{1, 1, 1};
    engine::Vec3 smallSizeVector3{0.8f, 0.8f, 0.8f};

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PlaceCards();
    void TrackTurn(bool isNext) const;
    ChapterPanel* PanelAt(int index) const;

    std::vector<engine::Ref<engine::RectTransform>> chapterPanels;  // cards in child order
    int panelIndex = 0;
    float screenPosition = 0;  // horizontal offset of card 0
    float lastScreenPosition = 0;
    float lerpTimer = 0;
    float lerpPage = 0;  // target offset of card 0
};

// The carousel's drag area: a finished drag of more than 200 units turns one card.
class ChapterPagingDragController : public engine::Component,
                                    public engine::DragHandler,
                                    public engine::EndDragHandler {
public:
    static constexpr float switchPageTriggerDragDistance = 200;

    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& data) override;

    engine::Ref<ChapterPanelPaging> chapterPanelPagingObj;
};

}  // namespace tw::screens

// Page snapping for a paged scroll view: 0.2 s after a drag ends, the view glides to the page
// nearest to where it was left (on each axis that snaps), and the optional page dots follow.
// NextPage and PrevPage glide horizontally one page. A component beside the scroll view, which
// hears the view's drags with it; main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class GameObject;
class ScrollRect;
}  // namespace tw::engine

namespace tw::ui {

class PageController;

class ScrollRectSnap : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
public:
    // Seconds between the end of a drag and the glide.
    static constexpr double SnapDelay = 0.2;

    void NextPage();
    void PrevPage();
    // Wired to the scroll view's end-of-drag and drag notifications.
    void DragEnd();
    void OnDrag();
    void OnDrag(engine::PointerEventData&) override { OnDrag(); }
    void OnEndDrag(engine::PointerEventData&) override { DragEnd(); }

    int screens = 1;  // at least two for any spacing between pages
    std::vector<float> points;
    float stepSize = 0;
    engine::Ref<engine::ScrollRect> scroll;  // the one on this object when not set
    bool snapInH = true;
    bool snapInV = true;
    bool LerpH = false;
    bool LerpV = false;
    float targetH = 0;
    float targetV = 0;
    int page = 0;
    engine::Ref<PageController> pageController;
    engine::Ref<engine::GameObject> PageContainer;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SnapAfterDelay();
    int NearestPage(float position) const;

    engine::RoutineHandle pendingSnap;
};

}  // namespace tw::ui

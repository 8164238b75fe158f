/*
 * Converts between a horizontal scroll position and a page number with two tables picked by the
 * level key. UpdatePaging runs on every Update and works the page out from where the view stands,
 * so drags, snapping and arrow taps all end in the same arrows and texts. SetPosition goes the
 * other way and moves the view to a page. The texts themselves come from LevelMapManager. The dots
 * are separate: init rebuilds them and setCurrentPage colours them.
 */
#include "screens/partner/maps/LevelMapPaging.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/partner/maps/LevelMapManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// Upper bounds of each page but the last, by level key.
const std::vector<float>& Thresholds(int levelKey) {
    // Each bound must lie between two neighbouring entries of PagePositions, as 0.25 lies between
    // 0.21 and 0.405; otherwise a jump to a page would be read back as a different one. A table
    // therefore has one entry fewer than the positions.
    static const std::vector<float> levelOne{0.085f, 0.25f, 0.45f, 0.65f, 0.85f};
    static const std::vector<float> other{0.075f, 0.23f, 0.39f, 0.56f, 0.73f, 0.89f};
    return levelKey == 1 ? levelOne : other;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

}  // namespace

const std::vector<float>& LevelMapPaging::PagePositions(int levelKey) {
    static const std::vector<float> levelOne{0, 0.21f, 0.405f, 0.625f, 0.81f, 1.0f};
    static const std::vector<float> other{0, 0.176f, 0.34f, 0.507f, 0.668f, 0.832f, 1.0f};
    return levelKey == 1 ? levelOne : other;
}

int LevelMapPaging::PageAt(int levelKey, float position) {
    const std::vector<float>& bounds = Thresholds(levelKey);
    // Finds the first bound above the position. With key 1, 0.3 passes 0.085 and 0.25 and stops at
    // 0.45, which is page 2. A position equal to a bound belongs to the page after it, and one
    // past the last bound gives the last page.
    const auto page =
        std::find_if(bounds.begin(), bounds.end(), [position](float bound) { return position < bound; });
    return static_cast<int>(page - bounds.begin());
}

void LevelMapPaging::Choose(int key) {
    levelKey = key;
    currentScrollRect = key == 1 ? gameStageOneScrollRect : gameStageTwoScrollRect;
    normPosition = PagePositions(key);
}

void LevelMapPaging::UpdatePaging() {
    engine::ScrollRect* view = currentScrollRect.Get();
    if (!view) return;
    SetActive(leftArrow, true);
    SetActive(rightArrow, true);
    currentPageNum = PageAt(levelKey, view->HorizontalNormalizedPosition());
    // The number of bounds is the index of the last page: five bounds for key 1 make pages 0 to 5.
    const int lastPage = static_cast<int>(Thresholds(levelKey).size());
    if (currentPageNum == 0) SetActive(leftArrow, false);
    if (currentPageNum == lastPage) SetActive(rightArrow, false);
    UpdateTexts();
}

void LevelMapPaging::ArrowClicked(bool isLeft) {
    // Stepping past either end is harmless to the index, as SetPosition clamps it: left from page
    // 0 stays at 0.
    SetPosition(currentPageNum + (isLeft ? -1 : 1));
    UpdatePaging();
}

void LevelMapPaging::JumpToPage(int page) {
    SetPosition(page);
    UpdatePaging();
}

void LevelMapPaging::SetPosition(int page) {
    if (normPosition.empty()) return;
    currentPageNum = std::clamp(page, 0, static_cast<int>(normPosition.size()) - 1);
    if (engine::ScrollRect* view = currentScrollRect.Get()) {
        // Stops the glide left over from a drag, which could otherwise carry the view away from
        // the position set next.
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(normPosition[currentPageNum]);
    }
}

void LevelMapPaging::UpdateTexts() {
    LevelMapManager* map = levelMapManager.Get();
    if (!map) return;
    const std::size_t page = static_cast<std::size_t>(currentPageNum);
    if (ui::TextLabel* label = stageNumText.Get()) {
        label->SetText(page < map->GetStageNumTexts().size() ? map->GetStageNumTexts()[page] : "");
    }
    if (ui::TextLabel* label = stageNameText.Get()) {
        label->SetText(page < map->GetStageNameTexts().size() ? map->GetStageNameTexts()[page] : "");
    }
}

void PageDots::init(int count) {
    engine::GameObject* container = pagePanelContainer.Get();
    if (!container) return;
    // A copy of the child list is walked, so destroying dots cannot disturb the loop.
    const std::vector<engine::GameObject*> old = container->Children();
    for (engine::GameObject* dot : old) dot->Destroy();
    pageControlObjs.clear();
    for (int i = 0; i < count; ++i) {
        engine::RectTransform& dot = engine::RectTransform::Create("Dot" + std::to_string(i), *container);
        // Dots stand 30 apart, centred on the container: three lie at -30, 0 and 30, four at -45,
        // -15, 15 and 45.
        dot.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {18, 18},
                  {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 30, 0});
        engine::Vec3 position = dot.Owner().GetTransform().LocalPosition();
        position.z = 0;
        dot.Owner().GetTransform().SetLocalPosition(position);
        dot.Owner().GetTransform().SetLocalScale({1, 1, 1});
        pageControlObjs.emplace_back(&dot.Owner().AddComponent<engine::Image>("", Grey));
    }
}

// A page number outside the dots leaves them all grey.
void PageDots::setCurrentPage(int page) {
    for (std::size_t i = 0; i < pageControlObjs.size(); ++i) {
        if (engine::Image* dot = pageControlObjs[i].Get()) {
            dot->colour = static_cast<int>(i) == page ? White : Grey;
        }
    }
}

}  // namespace tw::screens

// The stage map's paging: which page a horizontal scroll position shows (by the level's table of
// thresholds), its arrows and its number and name texts, and jumps to a page's position; and the
// page dots that page snapping drives. Scene components built by PartnerMapScenes; main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "ui/PageController.h"
#include "ui/Theme.h"

namespace tw::engine {
class GameObject;
class Image;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

class LevelMapManager;

class LevelMapPaging : public tw::engine::Component {
public:
    // Normalized horizontal positions of the pages: six for level key 1, seven for any other.
    static const std::vector<float>& PagePositions(int levelKey);
    // The page a position shows by the level's thresholds.
    static int PageAt(int levelKey, float position);

    // Picks the level's scroll view and table.
    void Choose(int levelKey);
    void UpdatePaging();
    void ArrowClicked(bool isLeft);
    void JumpToPage(int page);
    void UpdateTexts();
    int CurrentPage() const { return currentPageNum; }

    tw::engine::Ref<tw::engine::ScrollRect> currentScrollRect;
    tw::engine::Ref<tw::engine::ScrollRect> gameStageOneScrollRect;
    tw::engine::Ref<tw::engine::ScrollRect> gameStageTwoScrollRect;
    tw::engine::Ref<tw::ui::TextLabel> stageNumText;
    tw::engine::Ref<tw::ui::TextLabel> stageNameText;
    tw::engine::Ref<tw::engine::GameObject> leftArrow;
    tw::engine::Ref<tw::engine::GameObject> rightArrow;
    tw::engine::Ref<LevelMapManager> levelMapManager;  // holds each page's texts
    std::vector<float> normPosition;
    int currentPageNum = 0;

protected:
    // Follows the player's drags.
    void Update() override { UpdatePaging(); }

private:
    void SetPosition(int page);
    int levelKey = 1;
};

// The page dots: one per page, the current one white and the others grey.
class PageDots : public tw::ui::PageController {
public:
    static constexpr tw::engine::Colour Grey = tw::ui::theme::hue::Ash;
    static constexpr tw::engine::Colour White = tw::ui::theme::Untinted;

    void init(int count) override;
    void setCurrentPage(int page) override;

    tw::engine::Ref<tw::engine::GameObject> pagePanelContainer;
    std::vector<tw::engine::Ref<tw::engine::Image>> pageControlObjs;
};

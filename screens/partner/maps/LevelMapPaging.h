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

namespace tw::screens {

class LevelMapManager;

class LevelMapPaging : public engine::Component {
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

    engine::Ref<engine::ScrollRect> currentScrollRect;
    engine::Ref<engine::ScrollRect> gameStageOneScrollRect;
    engine::Ref<engine::ScrollRect> gameStageTwoScrollRect;
    engine::Ref<ui::TextLabel> stageNumText;
    engine::Ref<ui::TextLabel> stageNameText;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;
    engine::Ref<LevelMapManager> levelMapManager;  // holds each page's texts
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
class PageDots : public ui::PageController {
public:
    static constexpr engine::Colour Grey = ui::theme::hue::Ash;
    static constexpr engine::Colour White = ui::theme::Untinted;

    void init(int count) override;
    void setCurrentPage(int page) override;

    engine::Ref<engine::GameObject> pagePanelContainer;
    std::vector<engine::Ref<engine::Image>> pageControlObjs;
};

}  // namespace tw::screens

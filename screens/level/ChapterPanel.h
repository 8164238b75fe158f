// A stage card of the chapter carousel: the stage's title, its lock, its star bar (for some
// programs) and one mission tile per question, made from the scene's tile templates. Made by the
// scene for one level and destroyed when the level changes or the scene ends. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class SelectQuestionPanelBase;

class ChapterPanel : public engine::Component {
public:
    // Makes a tile under the given parent; an empty template is an absent one.
    using TileTemplate = std::function<SelectQuestionPanelBase&(engine::GameObject& parent)>;

    // Fills a freshly made card; a missing template stops the filling with an error.
    void SetChapterDetails(const learning::LCStageDetails& stageDetails, const TileTemplate& singleTemplate,
                           const TileTemplate& collaborationTemplate);
    void ShowOverlay(bool isShow);
    // Scrolls the card's tile list so that the tile shows, when the card has a scroll view.
    void ScrollToCell(int index);

    bool GetIsStageCompleted() const { return isStageCompleted; }
    bool GetIsStagePerfectlyCompleted() const { return isStagePerfectlyCompleted; }
    const learning::LCStageDetails& GetStageDetails() const { return stageDetails; }
    // The star bar's fill for these stars: 0 for a stage without stars to collect.
    static float StarFill(int collectedStars, int totalStars);
    // Tiles in each row of a grid of tileCount tiles at most maxPerRow wide, with rows as even as
    // they can be (6 at most 4 a row: 3 and 3).
    static int TilesPerRow(int tileCount, int maxPerRow);
    // The scale that fits a row of tileCount tiles and their gaps into rowWidth: 1 when they fit.
    static float RowScale(int tileCount, float tileWidth, float spacing, float rowWidth);

    engine::Ref<ui::TextLabel> chapterNoText;
    engine::Ref<ui::TextLabel> chapterName;
    engine::Ref<ui::TextLabel> chapterName_PBRN;
    engine::Ref<engine::GameObject> missionParent;
    engine::Ref<engine::GameObject> missionMask;
    engine::Ref<engine::ScrollRect> scrollRect;  // optional
    engine::Ref<engine::GameObject> collaborationMessage;
    engine::Ref<ui::TextLabel> collaborationMessageText;
    engine::Ref<ui::TextLabel> collaborationMessageText_RTL;
    engine::Ref<engine::GameObject> overallStarStatusObject;
    engine::Ref<engine::Image> greenBar;
    engine::Ref<ui::TextLabel> totalNumberOfStars;
    engine::Ref<engine::GameObject> greyOverlay;
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<engine::Image> background;  // the card's own image
    // With a grid under missionParent: the most tiles in a row, the rows kept even (0: as set).
    int maxTilesPerRow = 0;
    std::string backgroundPanelSprite_FullVersion;
    std::string backgroundPanelSprite_Explorer;

protected:
private:
    void SetBackgroundAndStars();
    void BalanceTileRows(int tileCount);
    // Tile 1 starts the row on the reading side: the right for a right-to-left language.
    void OrderTiles(bool rightToLeft);
    void OnLangChanged();
    // Writes the card's number and name now and on every language change.
    void WriteTexts();

    learning::LCStageDetails stageDetails;
    bool isUnlock = false;
    bool isStageCompleted = false;
    bool isStagePerfectlyCompleted = false;
    bool isTileRowReversed = false;
    ui::LanguageListener langListener;
};

}  // namespace tw::screens

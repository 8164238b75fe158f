// A stage card of the chapter carousel: the stage's title, its lock, its star bar (for some
// programs) and one mission tile per question, made from the scene's tile templates. Made by the
// scene for one level and destroyed when the level changes or the scene ends. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
class SelectQuestionPanelBase;

class ChapterPanel : public tw::engine::Component {
public:
    // Makes a tile under the given parent; an empty template is an absent one.
    using TileTemplate = std::function<SelectQuestionPanelBase&(tw::engine::GameObject& parent)>;

    // Fills a freshly made card; a missing template stops the filling with an error.
    void SetChapterDetails(const tw::learning::LCStageDetails& stageDetails,
                           const TileTemplate& singleTemplate, const TileTemplate& collaborationTemplate);
    void ShowOverlay(bool isShow);
    // Scrolls the card's tile list so that the tile shows, when the card has a scroll view.
    void ScrollToCell(int index);

    bool GetIsStageCompleted() const { return isStageCompleted; }
    bool GetIsStagePerfectlyCompleted() const { return isStagePerfectlyCompleted; }
    const tw::learning::LCStageDetails& GetStageDetails() const { return stageDetails; }
    // The star bar's fill for these stars: 0 for a stage without stars to collect.
    static float StarFill(int collectedStars, int totalStars);
    // Tiles in each row of a grid of tileCount tiles at most maxPerRow wide, with rows as even as
    // they can be (6 at most 4 a row: 3 and 3).
    static int TilesPerRow(int tileCount, int maxPerRow);

    tw::engine::Ref<tw::ui::TextLabel> chapterNoText;
    tw::engine::Ref<tw::ui::TextLabel> chapterName;
    tw::engine::Ref<tw::ui::TextLabel> chapterName_PBRN;
    tw::engine::Ref<tw::engine::GameObject> missionParent;
    tw::engine::Ref<tw::engine::GameObject> missionMask;
    tw::engine::Ref<tw::engine::ScrollRect> scrollRect;  // optional
    tw::engine::Ref<tw::engine::GameObject> collaborationMessage;
    tw::engine::Ref<tw::ui::TextLabel> collaborationMessageText;
    tw::engine::Ref<tw::ui::TextLabel> collaborationMessageText_RTL;
    tw::engine::Ref<tw::engine::GameObject> overallStarStatusObject;
    tw::engine::Ref<tw::engine::Image> greenBar;
    tw::engine::Ref<tw::ui::TextLabel> totalNumberOfStars;
    tw::engine::Ref<tw::engine::GameObject> greyOverlay;
    tw::engine::Ref<tw::engine::GameObject> imgLock;
    tw::engine::Ref<tw::engine::Image> background;  // the card's own image
    // With a grid under missionParent: the most tiles in a row, the rows kept even (0: as set).
    int maxTilesPerRow = 0;
    std::string backgroundPanelSprite_FullVersion;
    std::string backgroundPanelSprite_Explorer;

protected:
    void OnDestroy() override;

private:
    void SetBackgroundAndStars();
    void BalanceTileRows(int tileCount);
    void OnLangChanged();

    tw::learning::LCStageDetails stageDetails;
    bool isUnlock = false;
    bool isStageCompleted = false;
    bool isStagePerfectlyCompleted = false;
    bool isAddedLangChangeEvent = false;
    int langListener = 0;
};

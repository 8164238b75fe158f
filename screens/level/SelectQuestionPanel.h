// The mission tiles of a chapter card: the base that reads a question's status and raises the one
// click event of every tile, and its three kinds (single-player, collaboration, daily question),
// each showing the tile's state on its own widgets. Made by the card from the scene's templates and
// destroyed with it; never refreshed after Init. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "learning/LCLevelDetails.h"
#include "learning/LCProgressStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Button;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class SelectQuestionPanelBase : public engine::Component {
public:
    // What a tap hands to the scene, made per tap.
    struct SelectQuestionPanelInfo {
        int questionId = 0;
        std::string questionOrderString;
        bool isUnlocked = false;
        bool isCollaborationQuestion = false;
    };
    using ClickEvent =
        engine::Event<const SelectQuestionPanelInfo&, const learning::QuestionInStagePopupInfo&>;

    // Raised by every tile of the current engine; the scene's manager listens while it lives.
    static ClickEvent& SelectQuestionPanelClickEvent();

    // Reads the question's status (a missing one is made with its defaults) and shows the state.
    void Init(const learning::QuestionInLCStageDetails& questionInStageDetails, bool isStageUnlocked);
    // The tile's button: the tracker event, the click event, and the game flags of an open tile.
    void OnSelectBtnClick();

    virtual bool GetIsCollaborationQuestion() const = 0;
    virtual void SetUI() = 0;
    virtual void Selected(bool isQuestionUnlocked) = 0;
    virtual bool CheckIsCompleted() const = 0;
    virtual bool CheckIsPerfectlyCompleted() const = 0;
    virtual void SetDetails(const learning::QuestionInLCStageDetails& questionInStageDetails,
                            const learning::LCQuestionStatus& questionStatus, bool isStageUnlocked);

    int questionId = 0;
    std::string questionOrderString;  // the question's order as stored, shown as the tile number
    bool isShowTutorial = false;
    bool isUnlocked = false;
    int noOfStarsCollected = 0;
    bool isQuestionCompleted = false;
    bool isQuestionPerfectlyCompleted = false;
    learning::QuestionInStagePopupInfo questionStageInfo;

private:
    void TrackTap() const;
};

class SelectQuestionPanel_Single : public SelectQuestionPanelBase {
public:
    bool GetIsCollaborationQuestion() const override { return false; }
    void SetUI() override;
    void Selected(bool) override {}
    bool CheckIsCompleted() const override { return noOfStarsCollected > 0; }
    bool CheckIsPerfectlyCompleted() const override { return noOfStarsCollected == 3; }

    // Widgets of the tile, children of its object.
    engine::Ref<ui::TextLabel> questionNoText;
    std::vector<engine::Ref<engine::GameObject>> stars;  // in order, off in the template
    engine::Ref<engine::Image> panelImage;
    std::string panelLockSprite;
    engine::Ref<engine::Button> selectButton;
};

class SelectQuestionPanel_Collaboration : public SelectQuestionPanelBase {
public:
    bool GetIsCollaborationQuestion() const override { return true; }
    void SetUI() override;
    void Selected(bool) override {}
    bool CheckIsCompleted() const override { return false; }
    bool CheckIsPerfectlyCompleted() const override { return false; }

    engine::Ref<engine::Image> panelImage;
    std::string panelFinishedSprite;
    engine::Ref<engine::GameObject> tickImageObject;
    engine::Ref<ui::TextLabel> txtNumber;
    engine::Ref<ui::TextLabel> upperText;
    engine::Ref<ui::TextLabel> lowertext;
};

class SelectQuestionPanel_Single_Pebblerun : public SelectQuestionPanel_Single {
public:
    void SetDetails(const learning::QuestionInLCStageDetails& questionInStageDetails,
                    const learning::LCQuestionStatus& questionStatus, bool isStageUnlocked) override;
    void SetUI() override;

    engine::Ref<ui::TextLabel> assignmentDate;
    engine::Ref<engine::GameObject> todayIndicator;
    engine::Ref<ui::TextLabel> todayIndicatorText;
    bool isTodayQuestion = false;
    std::string availableAtDateString;
};

}  // namespace tw::screens

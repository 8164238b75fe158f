// The parental gate's widgets: the question, the ask-a-grown-up line, the details line (instruction,
// correct, try again), the answer buttons under their container and the layer that blocks them
// while a pick is shown; and ParentalGateAnsBtn, one answer button. Components of the gate's
// template, owned by its objects and destroyed with the gate; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

struct ParentalGateQAndA;
class ParentalGateController;

class ParentalGateAnsBtn : public engine::Component {
public:
    // A look of the button: a picture by resource name (empty: the colour alone) and its tint.
    struct Look {
        std::string sprite;
        engine::Colour colour;
    };

    // Bound to the button: hands the pick to the controller the gate screen set.
    void OnBtnClick();
    // Shows `value` with the unselected look.
    void ResetBtn(int value);
    void SetDisplay(bool isSelected, bool isCorrect);
    void SetAnsweredDisplay(bool isCorrect) { SetDisplay(true, isCorrect); }
    int GetAnswer() const { return answer; }

    engine::Ref<ParentalGateController> controller;
    Look unselectedSprite;
    Look correctSprite;
    Look wrongSprite;
    engine::Ref<engine::Image> btnImage;
    engine::Ref<ui::TextLabel> answerText;

private:
    void Show(const Look& look);

    int answer = 0;
};

class ParentalGateView : public engine::Component {
public:
    enum class AnswerDetailsType { Instruction = 0, Correct = 1, Wrong = 2 };

    static const std::map<AnswerDetailsType, std::string>& AnswerDetailsKeyDict();

    // Shows or hides the panel; the dimming layer only when both flags are set. Showing subscribes
    // to the language change once and relabels.
    void SetActive(bool isActive, bool isShowDimBackground);
    // The question's text and answers; the blocker hidden, the details type back to Instruction
    // (its line is relabelled at the next language change or pick).
    void ResetQAndA(ParentalGateQAndA& question);
    // n - 1 wrong answers and the product, shuffled, one a button.
    void AssignAnswers(ParentalGateQAndA& question);
    static std::string ConstructQuestionStr(const ParentalGateQAndA& question);
    // Blocks further picks and shows the pick's look and the details text.
    void SetAnsweredView(ParentalGateAnsBtn& button, bool isCorrect);
    void SetBtnBlockerActive(bool isActive);
    void OnLangChanged();

    AnswerDetailsType CurrentAnswerDetailsType() const { return currentAnswerDetailsType; }
    const std::vector<engine::Ref<ParentalGateAnsBtn>>& AnsBtnList() const { return ansBtnList; }

    engine::Ref<engine::GameObject> parentalGatePanelObject;
    engine::Ref<engine::GameObject> dimBackground;  // may be absent
    engine::Ref<ui::TextLabel> questionText;
    engine::Ref<ui::TextLabel> askYourParentsText;
    engine::Ref<ui::TextLabel> answerDetailsText;
    engine::Ref<engine::GameObject> ansBtnContainer;
    engine::Ref<engine::GameObject> btnBlockerObj;

protected:
private:
    void CollectAnswerButtons();
    void Relabel();

    std::vector<engine::Ref<ParentalGateAnsBtn>> ansBtnList;  // children of the container, in order
    bool isInitialized = false;                               // the buttons were collected
    ui::LanguageListener langChangeListener;
    AnswerDetailsType currentAnswerDetailsType = AnswerDetailsType::Instruction;
};

}  // namespace tw::screens

/*
 * Puts the gate's questions, verdicts and texts on screen. A new question fills the answer buttons
 * with shuffled values and lifts the blocker; a pick lowers the blocker, colours the button and
 * changes the line of advice. The kind of advice is remembered, so that a language change can
 * write the same line again. Clicks travel the other way, from a button straight to the
 * controller.
 */
#include "screens/gates/ParentalGateView.h"

#include "core/GameUtilConversions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "screens/gates/ParentalGateController.h"
#include "screens/gates/ParentalGateModel.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using Tamblewood::Core::GameUtilConversions;

// --- ParentalGateAnsBtn ---------------------------------------------------------------------

void ParentalGateAnsBtn::OnBtnClick() {
    if (ParentalGateController* gate = controller.Get()) gate->AnswerBtnClicked(*this);
}

// Also takes off the colour left by an earlier pick, since the same buttons serve each question.
void ParentalGateAnsBtn::ResetBtn(int value) {
    answer = value;
    if (ui::TextLabel* label = answerText.Get()) label->SetText(std::to_string(value));
    SetDisplay(false, false);
}

void ParentalGateAnsBtn::SetDisplay(bool isSelected, bool isCorrect) {
    if (!isSelected) {
        Show(unselectedSprite);
    } else {
        Show(isCorrect ? correctSprite : wrongSprite);
    }
}

void ParentalGateAnsBtn::Show(const Look& look) {
    engine::Image* image = btnImage.Get();
    if (!image) return;
    // Sprite and colour are set together, so nothing of the previous look remains.
    image->sprite = look.sprite;
    image->colour = look.colour;
}

// --- ParentalGateView -------------------------------------------------------------------------

const std::map<ParentalGateView::AnswerDetailsType, std::string>& ParentalGateView::AnswerDetailsKeyDict() {
    static const std::map<AnswerDetailsType, std::string> keys = {
        {AnswerDetailsType::Instruction, "PARENTAL_GATE_TAP_ANSWER"},
        {AnswerDetailsType::Correct, "PARENTAL_GATE_CORRECT"},
        {AnswerDetailsType::Wrong, "PARENTAL_GATE_TRY_AGAIN"},
    };
    return keys;
}

// Showing starts the language listener if it is not yet listening and writes the texts before the
// panel is switched on. Dimming needs both flags, so hiding the gate hides the layer whatever the
// second one says.
void ParentalGateView::SetActive(bool isActive, bool isShowDimBackground) {
    if (isActive) {
        if (!langChangeListener.Listening())
            langChangeListener.Listen(*this, &ParentalGateView::OnLangChanged);
        Relabel();
    }
    if (engine::GameObject* dim = dimBackground.Get()) dim->SetActive(isActive && isShowDimBackground);
    if (engine::GameObject* panel = parentalGatePanelObject.Get()) panel->SetActive(isActive);
}

void ParentalGateView::ResetQAndA(ParentalGateQAndA& question) {
    // The buttons are gathered with the first question, before the answers are handed out.
    if (!isInitialized) CollectAnswerButtons();
    if (ui::TextLabel* label = questionText.Get()) label->SetText(ConstructQuestionStr(question));
    AssignAnswers(question);
    SetBtnBlockerActive(false);
    // Changes the remembered kind but not the text: the label is written by Relabel or
    // SetAnsweredView. The first question gets its instruction when the gate is shown; after a
    // wrong pick the try-again line stays until something writes the label again.
    currentAnswerDetailsType = AnswerDetailsType::Instruction;
}

void ParentalGateView::AssignAnswers(ParentalGateQAndA& question) {
    const int count = static_cast<int>(ansBtnList.size());
    if (count == 0) return;
    // With four buttons, three wrong answers and the product. For 3 x 4 that may be 7, 81, 1 and
    // then 12.
    std::vector<int> values = question.GetWrongAnswerList(count - 1);
    values.push_back(question.correctAnswer);
    // Without the shuffle the product would stand on the last button each time.
    values = GameUtilConversions::RandomList(values);
    // Stops at the shorter list, since a narrow range can give fewer values than there are
    // buttons. The model's range of 1 to 9 fills all four.
    for (std::size_t i = 0; i < ansBtnList.size() && i < values.size(); ++i) {
        if (ParentalGateAnsBtn* button = ansBtnList[i].Get()) button->ResetBtn(values[i]);
    }
}

std::string ParentalGateView::ConstructQuestionStr(const ParentalGateQAndA& question) {
    return std::to_string(question.multiplier) + " x " + std::to_string(question.multiplicand) + " = ?";
}

void ParentalGateView::SetAnsweredView(ParentalGateAnsBtn& button, bool isCorrect) {
    // Blocks further picks after a right answer too, though the controller closes the gate
    // straight after that.
    SetBtnBlockerActive(true);
    currentAnswerDetailsType = isCorrect ? AnswerDetailsType::Correct : AnswerDetailsType::Wrong;
    button.SetAnsweredDisplay(isCorrect);
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (ui::TextLabel* details = answerDetailsText.Get(); details && language)
        language->SetWord({{details, AnswerDetailsKeyDict().at(currentAnswerDetailsType)}});
}

void ParentalGateView::SetBtnBlockerActive(bool isActive) {
    if (engine::GameObject* blocker = btnBlockerObj.Get()) blocker->SetActive(isActive);
}

void ParentalGateView::OnLangChanged() { Relabel(); }

void ParentalGateView::CollectAnswerButtons() {
    // Set even when the container is missing, so the search is made once; a repeat would add the
    // same buttons to the list again.
    isInitialized = true;
    engine::GameObject* container = ansBtnContainer.Get();
    if (!container) return;
    for (engine::GameObject* child : container->Children()) {
        if (auto* button = child->GetComponent<ParentalGateAnsBtn>()) ansBtnList.emplace_back(button);
    }
}

void ParentalGateView::Relabel() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    if (ui::TextLabel* ask = askYourParentsText.Get()) labels.emplace_back(ask, "PARENTAL_GATE_ASK_PARENTS");
    // Uses the remembered kind, so a language change while a wrong pick is shown translates the
    // try-again line and does not bring back the instruction.
    if (ui::TextLabel* details = answerDetailsText.Get())
        labels.emplace_back(details, AnswerDetailsKeyDict().at(currentAnswerDetailsType));
    language->SetWord(labels);
}

}  // namespace tw::screens

#include "screens/gates/ParentalGateView.h"

#include "core/GameUtilConversions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "screens/gates/ParentalGateController.h"
#include "screens/gates/ParentalGateModel.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

using Tamblewood::Core::GameUtilConversions;

// --- ParentalGateAnsBtn ---------------------------------------------------------------------

void ParentalGateAnsBtn::OnBtnClick() {
    if (ParentalGateController* gate = controller.Get()) gate->AnswerBtnClicked(*this);
}

void ParentalGateAnsBtn::ResetBtn(int value) {
    answer = value;
    if (tw::ui::TextLabel* label = answerText.Get()) label->SetText(std::to_string(value));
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
    tw::engine::Image* image = btnImage.Get();
    if (!image) return;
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

void ParentalGateView::SetActive(bool isActive, bool isShowDimBackground) {
    if (isActive) {
        if (!hasAddedLangChangeEvent) {
            tw::engine::Ref<ParentalGateView> self(this);
            langChangeListenerId = tw::ui::LanguageManager::AddLangChangeListener(
                tw::engine::WeakCallback(self, &ParentalGateView::OnLangChanged));
            hasAddedLangChangeEvent = true;
        }
        Relabel();
    }
    if (tw::engine::GameObject* dim = dimBackground.Get()) dim->SetActive(isActive && isShowDimBackground);
    if (tw::engine::GameObject* panel = parentalGatePanelObject.Get()) panel->SetActive(isActive);
}

void ParentalGateView::ResetQAndA(ParentalGateQAndA& question) {
    if (!isInitialized) CollectAnswerButtons();
    if (tw::ui::TextLabel* label = questionText.Get()) label->SetText(ConstructQuestionStr(question));
    AssignAnswers(question);
    SetBtnBlockerActive(false);
    currentAnswerDetailsType = AnswerDetailsType::Instruction;
}

void ParentalGateView::AssignAnswers(ParentalGateQAndA& question) {
    const int count = static_cast<int>(ansBtnList.size());
    if (count == 0) return;
    std::vector<int> values = question.GetWrongAnswerList(count - 1);
    values.push_back(question.correctAnswer);
    values = GameUtilConversions::RandomList(values);
    for (std::size_t i = 0; i < ansBtnList.size() && i < values.size(); ++i) {
        if (ParentalGateAnsBtn* button = ansBtnList[i].Get()) button->ResetBtn(values[i]);
    }
}

std::string ParentalGateView::ConstructQuestionStr(const ParentalGateQAndA& question) {
    return std::to_string(question.multiplier) + " x " + std::to_string(question.multiplicand) + " = ?";
}

void ParentalGateView::SetAnsweredView(ParentalGateAnsBtn& button, bool isCorrect) {
    SetBtnBlockerActive(true);
    currentAnswerDetailsType = isCorrect ? AnswerDetailsType::Correct : AnswerDetailsType::Wrong;
    button.SetAnsweredDisplay(isCorrect);
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (tw::ui::TextLabel* details = answerDetailsText.Get(); details && language)
        language->SetWord({{details, AnswerDetailsKeyDict().at(currentAnswerDetailsType)}});
}

void ParentalGateView::SetBtnBlockerActive(bool isActive) {
    if (tw::engine::GameObject* blocker = btnBlockerObj.Get()) blocker->SetActive(isActive);
}

void ParentalGateView::OnLangChanged() { Relabel(); }

void ParentalGateView::OnDestroy() {
    if (hasAddedLangChangeEvent) tw::ui::LanguageManager::RemoveLangChangeListener(langChangeListenerId);
    hasAddedLangChangeEvent = false;
}

void ParentalGateView::CollectAnswerButtons() {
    isInitialized = true;
    tw::engine::GameObject* container = ansBtnContainer.Get();
    if (!container) return;
    for (tw::engine::GameObject* child : container->Children()) {
        if (auto* button = child->GetComponent<ParentalGateAnsBtn>()) ansBtnList.emplace_back(button);
    }
}

void ParentalGateView::Relabel() {
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (!language) return;
    tw::ui::LanguageManager::LabelKeyList labels;
    if (tw::ui::TextLabel* ask = askYourParentsText.Get())
        labels.emplace_back(ask, "PARENTAL_GATE_ASK_PARENTS");
    if (tw::ui::TextLabel* details = answerDetailsText.Get())
        labels.emplace_back(details, AnswerDetailsKeyDict().at(currentAnswerDetailsType));
    language->SetWord(labels);
}

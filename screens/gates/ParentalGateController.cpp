/*
 * Runs one parental gate from its first question to its single report. A pick comes in from a
 * button, the model judges it and the view shows the verdict; then the gate either closes or waits
 * and asks again. Two flags keep the order: one drops picks during the wait, the other drops
 * everything after the report.
 */
#include "screens/gates/ParentalGateController.h"

#include "account/AccountTracking.h"
#include "platform/engine/GameObject.h"
#include "screens/gates/ParentalGateView.h"

namespace tw::screens {

void ParentalGateController::AddFinishedCheckingListener(std::function<void(bool isAllowed)> listener) {
    // An empty function is left out, as calling one would throw when the gate reports.
    if (listener) finishedCheckingEvent.AddListener(std::move(listener));
}

void ParentalGateController::ShowParentalGate(bool isShowDimBackground) {
    account::AccountTracking::Track("trigger_pg");
    // Asked before the panel is switched on, so the panel appears with its question and answers
    // already filled in.
    GenerateNewQuestion();
    if (ParentalGateView* screen = view.Get()) screen->SetActive(true, isShowDimBackground);
}

void ParentalGateController::OnCloseBtnClick() {
    // Does not test isShowingPick: the gate can be closed during the wait after a wrong pick.
    if (hasReported) return;
    account::AccountTracking::Track("tap_pg_close");
    CloseParentalGate(false);
}

void ParentalGateController::AnswerBtnClicked(ParentalGateAnsBtn& button) {
    if (hasReported || isShowingPick) return;
    const bool isCorrect = model.CheckIsCorrect(button.GetAnswer());
    if (ParentalGateView* screen = view.Get()) screen->SetAnsweredView(button, isCorrect);
    account::AccountTracking::Track(isCorrect ? "tap_pg_ans_correct" : "tap_pg_ans_wrong");
    if (isCorrect) {
        CloseParentalGate(true);
        return;
    }
    isShowingPick = true;
    StartRoutine(WaitAndGenerateNewQuestion());
}

void ParentalGateController::GenerateNewQuestion() {
    isShowingPick = false;
    std::optional<ParentalGateQAndA>& question = model.CurrentQAndA();
    model.GenerateQAndA();
    if (ParentalGateView* screen = view.Get(); screen && question) screen->ResetQAndA(*question);
}

void ParentalGateController::CloseParentalGate(bool isAnsweredCorrectly) {
    if (hasReported) return;
    hasReported = true;
    // Ends a pending wait, which would otherwise go on to draw another question for a closed gate.
    StopAllRoutines();
    // The listeners are let go before they run, so none can hear the gate twice.
    engine::Event<bool> listeners = std::move(finishedCheckingEvent);
    finishedCheckingEvent.RemoveAllListeners();
    if (engine::GameObject* root = wholeParentalGateObject.Get()) {
        root->Destroy();
    } else {
        Owner().Destroy();
    }
    // Runs last and from the local event, so the report does not depend on this component after
    // Destroy.
    listeners.Invoke(isAnsweredCorrectly);
}

engine::Routine ParentalGateController::WaitAndGenerateNewQuestion() {
    co_await engine::WaitSecondsUnscaled{WrongAnsDisplayTime};
    GenerateNewQuestion();
}

}  // namespace tw::screens

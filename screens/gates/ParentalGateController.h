// The parental gate: a grown-up answers a multiplication before the game leaves for the outside
// world. Shows a question with its answer buttons; a wrong pick is shown for a second and a new
// question follows; a correct pick or the close button reports the result once through
// finishedCheckingEvent (true: answered correctly) and the gate destroys itself. A component of the
// gate template "Prefabs/ParentalGateCanvas" (GateScreens), made anew for every use by
// GameManager::GenerateAndShowParentalGate; main thread only.
#pragma once

#include <functional>

#include "core/ParentalGate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "screens/gates/ParentalGateModel.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class ParentalGateView;
class ParentalGateAnsBtn;

class ParentalGateController : public Tamblewood::Core::ParentalGate {
public:
    static constexpr double WrongAnsDisplayTime = 1.0;  // seconds of unscaled time

    void AddFinishedCheckingListener(std::function<void(bool isAllowed)> listener) override;
    // Tracker event "trigger_pg", a new question, then the panel (dimmed behind only when asked).
    void ShowParentalGate(bool isShowDimBackground) override;
    // Bound to the close button: reports false.
    void OnCloseBtnClick();
    // A pick: correct reports true; wrong shows the pick, then a new question after
    // WrongAnsDisplayTime. Ignored while a pick is being shown or once the gate has reported.
    void AnswerBtnClicked(ParentalGateAnsBtn& button);
    void GenerateNewQuestion();
    // Reports the result to every listener once, stops the wait, destroys the gate.
    void CloseParentalGate(bool isAnsweredCorrectly);

    const ParentalGateModel& Model() const { return model; }
    bool HasReported() const { return hasReported; }

    engine::Event<bool> finishedCheckingEvent;
    engine::Ref<engine::GameObject> wholeParentalGateObject;  // the template's root
    engine::Ref<ParentalGateView> view;

private:
    engine::Routine WaitAndGenerateNewQuestion();

    ParentalGateModel model;
    bool isShowingPick = false;  // between a wrong pick and the next question
    bool hasReported = false;
};

}  // namespace tw::screens

// The parental gate template: a dimming layer, and a panel with the question, its four answer
// buttons, the layer that blocks them while a pick is shown, and the close button.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/ParentalGateController.h"
#include "screens/gates/ParentalGateView.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

using tw::engine::GameObject;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 700;  // over the popups, which may lead outside too
// The view asks for one wrong answer fewer than there are buttons, so this also sets how many are
// drawn. The layout is made for four: with five, the outer centres would lie at 300 either side,
// on the very edge of the 600 wide container.
constexpr int kAnswerCount = 4;

// Makes one button with its three looks and its text. The value it stands for is set later, by
// ResetBtn, with each question.
ParentalGateAnsBtn& AnswerButton(GameObject& container, int index, ParentalGateController& controller) {
    // Centres the row on the container: indices 0 to 3 give -225, -75, 75 and 225. At 130 wide,
    // the buttons stand 20 apart.
    const float x = (static_cast<float>(index) - (kAnswerCount - 1) / 2.0f) * 150;
    tw::engine::RectTransform& rect =
        PlacedRect("AnsBtn" + std::to_string(index + 1), container, {130, 120}, {x, 0});
    auto& image = rect.Owner().AddComponent<tw::engine::Image>("", theme::hue::White);
    auto& button = rect.Owner().AddComponent<tw::engine::Button>();
    button.transition = tw::engine::Selectable::Transition::None;  // the looks below say it all
    auto& answer = rect.Owner().AddComponent<ParentalGateAnsBtn>();
    answer.controller = tw::engine::Ref(&controller);
    answer.btnImage = tw::engine::Ref(&image);
    answer.answerText = tw::engine::Ref(&Label("AnswerText", rect.Owner(), {130, 120}, {0, 0}, 48));
    answer.unselectedSprite = {"", theme::hue::White};
    answer.correctSprite = {"", theme::Correct};
    answer.wrongSprite = {"", theme::Wrong};
    // The click goes to the button's own component, which hands itself to the controller; that is
    // how the controller learns which answer was picked.
    button.onClick.AddListener(WeakCallback(answer, &ParentalGateAnsBtn::OnBtnClick));
    return answer;
}

}  // namespace

GameObject* GateScreens::BuildParentalGate() {
    tw::engine::Canvas& canvas = FittedCanvas(ParentalGateRootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& controller = root.AddComponent<ParentalGateController>();
    auto& view = root.AddComponent<ParentalGateView>();
    // The root holds the canvas, the controller and the view, so destroying it on closing takes
    // the whole gate away.
    controller.wholeParentalGateObject = tw::engine::Ref(&root);
    controller.view = tw::engine::Ref(&view);

    GameObject& dim = TouchBlocker("DimBackground", root, theme::Dim);
    // The panel keeps touches from the screen below also when nothing dims it.
    GameObject& panel = TouchBlocker("ParentalGatePanel", root, theme::ClearBlack);
    GameObject& board = ColourPanel("Board", panel, {760, 520}, {0, 0}, theme::Board);
    view.askYourParentsText = tw::engine::Ref(&Label("AskYourParentsText", board, {660, 60}, {0, 200}, 40));
    view.questionText = tw::engine::Ref(&Label("QuestionText", board, {600, 90}, {0, 105}, 64));
    view.answerDetailsText = tw::engine::Ref(&Label("AnswerDetailsText", board, {700, 50}, {0, 25}, 28));
    GameObject& container = PlacedRect("AnsBtnContainer", board, {600, 120}, {0, -120}).Owner();
    // Built from left to right because the view collects the container's children in their order
    // and hands out the shuffled values in that order.
    for (int i = 0; i < kAnswerCount; ++i) AnswerButton(container, i, controller);
    // Has the place and size of the button row and is made after it, so it lies over the buttons.
    // Its clear image gives touches something to hit. The close button stands higher on the board,
    // outside the blocker, and stays usable while a pick is shown.
    GameObject& blocker = PlacedRect("BtnBlocker", board, {600, 120}, {0, -120}).Owner();
    blocker.AddComponent<tw::engine::Image>("", theme::Clear);
    tw::ui::ShowPicture(TintedButton("CloseButton", board, {64, 64}, {338, 218}, theme::ButtonFace,
                                     WeakCallback(controller, &ParentalGateController::OnCloseBtnClick))
                            .label,
                        tw::ui::icon::Close);

    view.parentalGatePanelObject = tw::engine::Ref(&panel);
    view.dimBackground = tw::engine::Ref(&dim);
    view.ansBtnContainer = tw::engine::Ref(&container);
    view.btnBlockerObj = tw::engine::Ref(&blocker);
    // Hidden once everything is built and bound. The view shows panel and dimming when the gate is
    // opened, and the blocker when an answer is picked.
    blocker.SetActive(false);
    dim.SetActive(false);
    panel.SetActive(false);
    return &root;
}

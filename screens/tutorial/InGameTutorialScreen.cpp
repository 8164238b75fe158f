/*
 * Installs the callbacks through which a single-player game scene reaches its tutorial, and builds
 * that tutorial's hint layer. The callbacks look the tutorial up when they are called, so one
 * installation keeps working while scenes come and go. Building creates the speech panel first,
 * then a canvas with the lesson component, then hands, arrows and labels, and hands the lesson a
 * reference to each of them. The hints start inactive. Animator states move a hand's picture
 * inside its holder, so the holder's position remains the point where the movement starts.
 */
#include "screens/tutorial/InGameTutorialScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/game/GameSceneTutorialHooks.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "session/SessionHooks.h"
#include "session/SingleModeCodingGameManager.h"
#include "tutorial/InGameTutorialLanguageManager.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using tutorial::LCInGameTutorial;

namespace {

// Positions in Build are in these units, measured from the canvas centre with x to the right and y
// upwards. The visible area therefore runs to 960 on either side and 540 up and down.
constexpr Vec2 kDesign{1920, 1080};
// The picture is 160 high and its centre lies 72 below the fingertip, so the fingertip is 80 - 72
// = 8 units under the top edge. Changing this size means measuring kFingertipToCentre again.
constexpr Vec2 kHand{128, 160};
// The hand picture's fingertip sits this far from its centre: the holder's origin is where it points.
constexpr Vec2 kFingertipToCentre{14, -72};
// Given to AddState as the length for each hand state. Sample does not read it and works only on
// the fractional part of the time it is handed.
constexpr float kMoveSeconds = 1.6f;

// How a hand state moves: a drag by `offset` (pressed, carried, lifted) or a tap in place.
struct HandMove {
    // Becomes the animator state's name in HandAnimation, so code that looks a state up by name
    // has to spell it the same way.
    const char* state;
    Vec2 offset;  // zero: a tap
};

// From the palette's first block to the main panel's first free row is to the right; a throw-away
// goes back to the left; the hands of a list or a locked block tap in place. Rows are 110 apart.
constexpr float kToPanel = 1520;
constexpr float kRow = 110;
// A drag to row n, counted from zero, ends at -30 - n * 110: the offset with two rows ends 250
// below its start. Offsets are relative to the holder, so the first hand at (-862, 420) with
// (1520, -30) finishes at (658, 390).
constexpr HandMove kHandMoves[] = {
    {"Tutorial_CommandReaderMain_Hand1", {kToPanel, -30}},
    {"Tutorial_CommandReaderMain_Hand2", {kToPanel, -30 - kRow}},
    {"Tutorial_CommandReaderMain_Hand2a", {kToPanel, -30 - 2 * kRow}},
    {"Tutorial_CommandReaderMain_Hand2b_1", {kToPanel, -30 - kRow}},
    {"Tutorial_CommandReaderMain_Hand2c_function", {kToPanel, -30 - 3 * kRow}},
    {"Tutorial_DragLock_1_05_01", {0, 0}},
    {"Tutorial_DragLock_L1S13", {0, 0}},
    {"Tutorial_LC_E_01_01_2", {kToPanel, -30}},
    {"Tutorial_LC_E_01_01_7", {kToPanel, -30 - kRow}},
    {"Tutorial_LevelOneStageThirtyFive", {kToPanel, -30 - kRow}},
    {"Tutorial_LevelTwoStageTen2", {0, 0}},
    {"Tutorial_LevelTwoStageTen3", {0, 0}},
    {"Tutorial_LevelTwoStageTwentyEight", {kToPanel, -30 - 2 * kRow}},
    {"Tutorial_MainHand_L1S1", {kToPanel, -30}},
    {"Tutorial_MainHand2_L1S1", {kToPanel, -30 - kRow}},
    {"Tutorial_MainHand_L1S3", {0, 0}},
    {"Tutorial_MainHand2_L1S3", {kToPanel, -30 - kRow}},
    {"Tutorial_ThrowAway", {-kToPanel, 0}},
    {"Tutorial_ThrowAway2", {-kToPanel, -kRow}},
};

// Moves the child named "Hand" and leaves the holder alone. The position is computed afresh from
// the time on each call, so no error builds up over cycles. A holder without that child, or a
// child without a RectTransform, is left as it is.
void Sample(GameObject& holder, float time, Vec2 offset) {
    auto* hand = holder.FindChild("Hand");
    auto* rect = hand != nullptr ? hand->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // Keeps only the fraction, so 2.25 and 0.25 give the same pose and the movement repeats for as
    // long as the state runs.
    const float t = time - std::floor(time);
    // Both parts must be exactly zero for a tap. The comparison is exact because the offsets are
    // constants from the table; a throw-away with y = 0 still counts as a drag through its x.
    if (offset.x == 0 && offset.y == 0) {
        // A tap: down and up twice a cycle.
        const float press = std::fabs(std::sin(t * 6.2831853f * 2)) * 18;
        // The press only lowers the hand, by 0 to 18 units. At t = 0.125 the sine is 1 and y
        // becomes -72 - 18 = -90.
        rect->SetAnchoredPosition({kFingertipToCentre.x, kFingertipToCentre.y - press});
        return;
    }
    // Press for the first fifth, carry with an ease, rest at the end.
    const float carry = std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f);
    // The curve starts and stops gently. At t = 0.35 carry is 0.25 and eased is 0.0625 * 2.5 =
    // 0.156, so a drag of 1520 has covered about 238 units; from t = 0.8 onwards it stays at the
    // full offset.
    const float eased = carry * carry * (3 - 2 * carry);
    rect->SetAnchoredPosition(
        {kFingertipToCentre.x + offset.x * eased, kFingertipToCentre.y + offset.y * eased});
}

// One looping state that swells its owner. The sample function goes onto the state just added, so
// it has to be set before another AddState call.
std::shared_ptr<const engine::AnimatorController> RunButtonAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("RunButtonAttention", 1.0f, true);
    controller->states.back().sample = [](GameObject& owner, float time) {
        // The scale is 1 at both ends of a cycle and 1.08 in the middle, so the loop repeats
        // without a visible jump.
        const float scale = 1 + 0.08f * std::fabs(std::sin((time - std::floor(time)) * 3.1415926f));
        owner.GetTransform().SetLocalScale({scale, scale, 1});
    };
    return controller;
}

// Makes a tiny object that serves only as an origin: children are placed around it, and switching
// it off hides them with it.
GameObject& Holder(const std::string& name, GameObject& parent, Vec2 position = {0, 0}) {
    return ui::PlacedRect(name, parent, {1, 1}, position).Owner();
}

// A hand picture whose fingertip is at the holder's position.
GameObject& HandAt(const std::string& name, GameObject& parent, Vec2 position,
                   const char* picture = "Hand_Point") {
    // The child has to be called "Hand", because Sample finds it by that name. The holder takes
    // the target position and the picture is shifted by kFingertipToCentre, which puts the
    // fingertip on the target.
    GameObject& holder = Holder(name, parent, position);
    ui::PictureBox("Hand", holder, TutorialPanelScreen::Picture(picture), kHand, kFingertipToCentre);
    holder.SetActive(false);
    return holder;
}

Ref<engine::Animator> AnimatedHand(GameObject& holder) {
    auto& animator = holder.AddComponent<engine::Animator>(InGameTutorialScreen::HandAnimation());
    return Ref<engine::Animator>(&animator);
}

Ref<ui::TextLabel> CommandLabel(const std::string& name, GameObject& parent, float y) {
    ui::TextLabel& label = ui::Label(name, parent, {300, 56}, {0, y}, 34, ui::theme::LightInk);
    return Ref<ui::TextLabel>(&label);
}

// Asked again on each hook call instead of being stored, since the hooks outlive a single scene.
// The result can be null, and the hooks that use it check for that.
LCInGameTutorial* Current() { return LCInGameTutorial::Instance(); }

}  // namespace

// Builds a new controller on each call. "Idle" has no sample function, so it leaves the hand where
// it is; the table's states all loop.
std::shared_ptr<const engine::AnimatorController> InGameTutorialScreen::HandAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0);
    for (const HandMove& move : kHandMoves) {
        controller->AddState(move.state, kMoveSeconds, true);
        // Copied so that the lambda holds its own value, as it is called long after this loop has
        // ended.
        const Vec2 offset = move.offset;
        controller->states.back().sample = [offset](GameObject& owner, float time) {
            Sample(owner, time, offset);
        };
    }
    return controller;
}

// Without a current tutorial the hooks answer so that the game can go on: the flow counts as
// completed, a reset is allowed, no overlay is shown, and the action hooks do nothing.
void InGameTutorialScreen::Install() {
    GameSceneTutorialHooks& scene = GameSceneTutorialHooks::Get();
    scene.buildTutorial = [](SingleModeGameSceneScreen& screen) { Build(screen); };
    scene.isDisableOpeningAnim = &LCInGameTutorial::GetIsDisableOpeningAnimByTutorial;
    scene.isTutorialFlowCompleted = [] {
        return Current() == nullptr || Current()->GetIsTutorialFlowCompleted();
    };
    scene.checkCanResetCommand = [] { return Current() == nullptr || Current()->CheckCanResetCommand(); };
    scene.isOverlayShown = [] { return Current() != nullptr && Current()->IsOverlayShown(); };
    scene.actionAfterChangeSpeed = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->ActionAfterChangeSpeed();
    };
    scene.actionBeforeResetCommand = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->ActionBeforeResetCommand();
    };
    scene.resetTutorialObjects = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->ResetTutorialObjects();
    };
    scene.startTutorial = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->StartTutorial();
    };
    session::SessionHooks& game = session::SessionHooks::Get();
    game.initTutorial = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->InitTutorial();
    };
    game.actionBeforeRunStopCommand = [] {
        if (LCInGameTutorial* tutorial = Current()) tutorial->ActionBeforeRunStopCommand();
    };
}

// Expects a screen whose game, canvas, manager and editor parts are already in place, because
// their handles are copied here. The returned lesson belongs to the hint canvas's root object.
LCInGameTutorial& InGameTutorialScreen::Build(SingleModeGameSceneScreen& screen) {
    tutorial::TutorialManager& panel = TutorialPanelScreen::Build();
    GameObject& root = ui::FittedCanvas(kHintRootName, kHintSortingOrder, kDesign).Owner();
    auto& lesson = root.AddComponent<LCInGameTutorial>();
    lesson.tutorialPanel = Ref<tutorial::TutorialManager>(&panel);
    lesson.tutorialOverlay = panel.overlay;
    lesson.gameManager = Ref<session::CodingGameManagerBase>(screen.game.game.Get());
    lesson.inGameCanvas = screen.game.canvas;
    lesson.cameraSlider = screen.cameraSlideStrip;
    // Keeps a handle to the manager and resolves it at the time of the call, so a speed change
    // without a manager does nothing.
    lesson.changeAnimSpeedLevel = [manager = screen.manager](int level) {
        if (SingleModeGameSceneManager* scene = manager.Get()) scene->ChangeAnimSpeedLevel(level);
    };

    GameObject& all = Holder("AllTutorial", root);
    GameObject& first = Holder("TutorialAnimation", root);
    GameObject& second = Holder("TutorialAnimation2", root);
    lesson.allTutorialParentTransform = Ref<GameObject>(&all);
    lesson.tutorialAnimationParent = Ref<GameObject>(&first);
    lesson.tutorialAnimation2Parent = Ref<GameObject>(&second);

    // The two animated hands start on the palette's first and second blocks, top left.
    GameObject& mainHand = HandAt("LevelOneTutorialHand", first, {-862, 420});
    lesson.levelOneTutorialHand = Ref<GameObject>(&mainHand);
    lesson.levelOneHandAnimator = AnimatedHand(mainHand);
    // One row below the first hand: 420 - 110 = 310.
    GameObject& secondHand = HandAt("LevelTwentyOneHand", second, {-862, 310});
    lesson.levelTwentyOneObject = Ref<GameObject>(&secondHand);
    lesson.levelTwentyOneAnimator = AnimatedHand(secondHand);

    const auto hand = [&all](const std::string& name, Vec2 at, const char* picture = "Hand_Point") {
        return Ref<GameObject>(&HandAt(name, all, at, picture));
    };
    lesson.goodHandObject = hand("GoodHand", {0, 120}, "Hand_Good");
    lesson.levelOneStartHand = hand("RunButtonHand", {760, -400});
    lesson.resetButtonHand = hand("ResetButtonHand", {200, 380});
    lesson.fastForwardx1HandObject = hand("SpeedButtonHand", {-40, 380});
    lesson.level2Stage003TurnLeft = hand("TurnLeftHand", {-760, 40});
    lesson.levelEighteenLoopHand = hand("LoopHand", {-760, -70});
    lesson.levelEighteenLoopHand2 = hand("LoopHand2", {-300, 100});
    // The list and function hands point at the top block of the main panel (a loop, or a loop's
    // if), into its open count list, at the palette's first block and at the function panel's X.
    lesson.levelTwoStageNineHandObject = hand("ListBlockHand", {825, 244});
    lesson.levelTwoStageNineHandObject2 = hand("LoopCountHand", {570, 63});
    lesson.levelTwoStageTenLoopHand = hand("LoopBlockHand", {843, 352});
    lesson.levelTwoStageTenLoopHand2 = hand("LoopListHand", {825, 190});
    lesson.levelTwoStageFiftyTwoHand = hand("FunctionBlockHand", {-862, 420});
    lesson.levelTwoStageFiftyTwoHand2 = hand("FunctionCloseHand", {888, 457});

    GameObject& arrow =
        ui::PictureBox("SingleArrow", all, TutorialPanelScreen::Picture("Arrow"), {112, 144}, {0, 0}).Owner();
    arrow.SetActive(false);
    // Kept as a RectTransform because the lesson moves this arrow to a position that depends on
    // the stage; the centre used above is only a starting place.
    lesson.singleArrowObject = Ref<engine::RectTransform>(arrow.GetComponent<engine::RectTransform>());
    GameObject& arrows =
        ui::PictureBox("ThreeArrows", all, TutorialPanelScreen::Picture("Arrows_Three"), {384, 192}, {200, 0})
            .Owner();
    arrows.SetActive(false);
    lesson.threeArrows = Ref<GameObject>(&arrows);
    GameObject& swipe =
        ui::PictureBox("Swipe", all, TutorialPanelScreen::Picture("Swipe"), {480, 264}, {200, -60}).Owner();
    swipe.SetActive(false);
    lesson.swipeAnimation = Ref<GameObject>(&swipe);

    // The command names printed beside the hands, on a dark strip of their own.
    GameObject& names = ui::ColourPanel("CommandLabels", all, {320, 760}, {-560, 0}, {0, 0, 0, 0});
    names.SetActive(false);
    // The order matters twice: it sets the row of each label, and the first nine entries must
    // match the order of the language manager's keys.
    Ref<ui::TextLabel>* labels[] = {
        &lesson.tutCmdLabel_North,     &lesson.tutCmdLabel_South,         &lesson.tutCmdLabel_Forward,
        &lesson.tutCmdLabel_TurnRight, &lesson.tutCmdLabel_TurnRightLock, &lesson.tutCmdLabel_Forward2,
        &lesson.tutCmdLabel_TurnLeft,  &lesson.tutCmdLabel_TurnLeft2,     &lesson.tutCmdLabel_TurnRight2,
        &lesson.tutCmdLabel_Collect,   &lesson.tutCmdLabel_Loop,          &lesson.tutCmdLabel_LoopToDrag,
        &lesson.tutCmdLabel_Function1,
    };
    auto& relabel = names.AddComponent<tutorial::InGameTutorialLanguageManager>();
    // Row 0 is at 330 and row 12 at 330 - 672 = -342. With labels 56 high they span 358 to -370,
    // which just fits the 760 high strip; another row would run out of it.
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        *labels[i] = CommandLabel("Label_" + std::to_string(i), names, 330 - 56 * static_cast<float>(i));
    }
    // The first nine follow the language on their own, in the order their keys are listed.
    for (std::size_t i = 0; i < 9; ++i) relabel.localizedLabels.push_back(*labels[i]);

    session::SingleModeGameScene& game = screen.game;
    // Without a run button the lesson's button and animator references stay unset.
    if (engine::Button* run = game.editor.parts.runButtonSingle.Get()) {
        lesson.runButton = Ref<GameObject>(&run->Owner());
        auto& pulse = run->Owner().AddComponent<engine::Animator>(RunButtonAnimation());
        // Switched off at first, so the button keeps its normal size until the animator is
        // enabled.
        pulse.SetEnabled(false);
        lesson.runButtonAnimator = Ref<engine::Animator>(&pulse);
    }
    lesson.stopButton = game.editor.parts.stopButton;
    if (SingleModeGameSceneUIManager* view = screen.view.Get())
        lesson.resetButton = view->resetCommandsButton;
    // Done last, so the editor receives a lesson that is already wired. From here on it puts its
    // drag questions to this tutorial.
    if (editor::LCCommandManager* editor = game.editor.editor.Get()) editor->SetTutorial(&lesson);
    return lesson;
}

}  // namespace tw::screens

/*
 * Lets the player pick a play mode and a difficulty, then fetches a matching question and loads
 * the shared-device game with it. Both choices are kept as numbers on the panel, and each change
 * redraws its group of buttons and rechecks whether next may be pressed. Next stores the choices
 * on the account manager, puts up the menu's loading screen and sends the request. The answer ends
 * in OnQuestion, which stores the map before it loads the scene, or in OnFailure, which decides
 * whether the loading screen comes down. Build creates the objects and connects them, with
 * callbacks that hold references and check them when they run.
 */
#include "screens/classroom/shared/ClassroomCollabQuestionSelectionPanelManager.h"

#include <string>
#include <utility>

#include "account/AccountManager.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "net/APICallHandler.h"
#include "net/ConverterHooks.h"
#include "net/LCAPICallRequestConverter.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "screens/classroom/menu/ClassroomManager.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "screens/classroom/shared/ClassroomCollabRules.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"
#include "world/LCMapDataInfo.h"

namespace tw::screens {

using engine::Console;
using engine::GameObject;
using engine::Ref;
using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::ConverterHooks;
using Tamblewood::Networking::ErrorResponse;
using Tamblewood::Networking::LCAPICallRequestConverter;
namespace theme = ui::theme;

namespace {

constexpr engine::Colour kSelected{13 / 255.0f, 82 / 255.0f, 169 / 255.0f, 1};
constexpr engine::Colour kNotSelected{122 / 255.0f, 180 / 255.0f, 227 / 255.0f, 1};

void SetLabel(const Ref<ui::TextLabel>& label, std::string_view key) {
    ui::TextLabel* text = label.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Without a language manager the label keeps the text it has.
    if (text != nullptr && language != nullptr) text->SetText(language->GetWord(key));
}

}  // namespace

// --- A play-mode button -------------------------------------------------------------------------

void ClassroomCollabPlayModeButtonController::OnPlayModeBtnClick() {
    if (isLocked) return;
    // The button does not mark itself; the panel does it, because choosing one mode must also
    // unmark the others.
    if (auto* panel = questionSelectionManager.Get()) panel->SelectPlayMode(playMode);
}

void ClassroomCollabPlayModeButtonController::SetPlayModeBtnIsSelectedStatus(bool selected) {
    isSelected = selected;
    UpdateButtonUI();
}

void ClassroomCollabPlayModeButtonController::UpdateButtonUI() {
    if (GameObject* lock = lockMaskObj.Get()) lock->SetActive(isLocked);
    // A locked button shows its mask and keeps its present colour and interactable state; the
    // selection is still remembered in isSelected.
    if (isLocked) return;
    // The selected button cannot be pressed again until another mode is chosen.
    if (ui::CustomBtnBase* button = selfBtn.Get()) button->SetIsInteractable(!isSelected);
    if (ui::TextLabel* text = selfText.Get()) text->SetColour(isSelected ? kSelected : kNotSelected);
}

// --- The panel ----------------------------------------------------------------------------------

const engine::Colour& ClassroomCollabQuestionSelectionPanelManager::TextColorSelected() { return kSelected; }
const engine::Colour& ClassroomCollabQuestionSelectionPanelManager::TextColorNotSelected() {
    return kNotSelected;
}

void ClassroomCollabQuestionSelectionPanelManager::Start() {
    // The words are set once here, and the listener then calls the same method again when the
    // language changes.
    SetLabels();
    langListener.Listen(*this, &ClassroomCollabQuestionSelectionPanelManager::SetLabels);
}

void ClassroomCollabQuestionSelectionPanelManager::SetLabels() {
    SetLabel(titleText, "CS_COLLAB_QUESTION_TITLE");
    SetLabel(subtitleText, "CS_COLLAB_QUESTION_SUBTITLE");
    SetLabel(playModeBtnText_2P, "CS_COLLAB_QUESTION_BUTTON_2P");
    SetLabel(playModeBtnText_4P, "CS_COLLAB_QUESTION_BUTTON_4P");
    SetLabel(difficultyBtnText_easy, "EASY");
    SetLabel(difficultyBtnText_inter, "INTERMEDIATE");
    SetLabel(difficultyBtnText_hard, "HARD");
    SetLabel(nextBtnText, "NEXT");
    SetLabel(failureText, "SERVER_CONNECTION_FAILED");
}

void ClassroomCollabQuestionSelectionPanelManager::OnShown() {
    // The reference may be empty, so the owner is taken only once the label is known to exist.
    if (GameObject* failure = failureText.Get() ? &failureText.Get()->Owner() : nullptr)
        failure->SetActive(false);
    // Goes through the same methods as real presses, so the stored choices and the look of the
    // buttons agree from the start. The difficulty call also plays the confirm sound.
    SelectPlayMode(static_cast<int>(collab::PlayMode::TwoPlayers));
    OnDifficultyBtnClick(static_cast<int>(collab::Difficulty::easy));
    CheckAndUpdateNextBtnInteractable();
}

void ClassroomCollabQuestionSelectionPanelManager::SelectPlayMode(int playMode) {
    selectedPlayMode = playMode;
    for (const auto& ref : playModeBtnList) {
        // Each button is told its state, chosen or not, by comparing its own number: choosing 4
        // marks the button built with 4 and clears the one built with 2. A number that no button
        // has leaves all of them unmarked.
        if (auto* button = ref.Get()) button->SetPlayModeBtnIsSelectedStatus(button->playMode == playMode);
    }
    CheckAndUpdateNextBtnInteractable();
}

void ClassroomCollabQuestionSelectionPanelManager::OnDifficultyBtnClick(int difficulty) {
    // The number doubles as the index in difficultyBtnList, so that list must be in the order of
    // the difficulty values.
    selectedDifficulty = difficulty;
    for (std::size_t i = 0; i < difficultyBtnList.size(); ++i) {
        const bool chosen = static_cast<int>(i) == difficulty;
        if (ui::CustomBtnBase* button = difficultyBtnList[i].Get()) button->SetIsInteractable(!chosen);
        // The text list is one shorter than the button list, since the last button shows a
        // picture. With four buttons, indexes 0 to 2 colour a label and index 3 colours the image.
        if (i < difficultyBtnTextList.size()) {
            if (ui::TextLabel* text = difficultyBtnTextList[i].Get())
                text->SetColour(chosen ? kSelected : kNotSelected);
        } else if (engine::Image* image = difficultyBtnRandomImg.Get()) {
            image->colour =
                difficulty == static_cast<int>(collab::Difficulty::random) ? kSelected : kNotSelected;
        }
    }
    CheckAndUpdateNextBtnInteractable();
    PlayClassroomConfirmSound();
}

void ClassroomCollabQuestionSelectionPanelManager::CheckAndUpdateNextBtnInteractable() {
    if (ui::CustomBtnBase* next = nextBtn.Get()) {
        // Runs after either choice changes, because the rule needs both. The number of buttons is
        // passed as the count of difficulties.
        next->SetIsInteractable(collab::IsNextAllowed(selectedPlayMode, selectedDifficulty,
                                                      static_cast<int>(difficultyBtnList.size())));
    }
}

void ClassroomCollabQuestionSelectionPanelManager::SetLoadingShown(bool shown) {
    // The loading screen belongs to the menu, so without a menu there is nothing to switch.
    if (ClassroomManager* menu = ClassroomManager::Instance()) {
        if (GameObject* loading = menu->loadingScreen.Get()) loading->SetActive(shown);
    }
}

void ClassroomCollabQuestionSelectionPanelManager::OnNextBtnClick() {
    // Checks the rule again, since this method can be called without going through the button's
    // interactable state.
    if (!collab::IsNextAllowed(selectedPlayMode, selectedDifficulty,
                               static_cast<int>(difficultyBtnList.size())))
        return;
    core::GameDataCtx::Current().isSinglePlayer = false;
    if (account::AccountManager* account = account::AccountManager::Instance()) {
        account->ClassroomCollabChosenPlayMode = selectedPlayMode;
        account->ClassroomCollabChosenDifficulty = selectedDifficulty;
    }
    // Takes away the message of an earlier failed try before the new one begins.
    if (GameObject* failure = failureText.Get() ? &failureText.Get()->Owner() : nullptr)
        failure->SetActive(false);
    // Shown before the request goes out, so a callback that hides it comes after this call.
    SetLoadingShown(true);
    // The answer may arrive after the panel is gone. The callbacks hold this reference and do
    // nothing when it no longer leads to a panel.
    const Ref<ClassroomCollabQuestionSelectionPanelManager> self(this);
    if (APICallHandler* requests = APICallHandler::Instance()) {
        requests->GetClassroomCollaborationQuestionDetail(
            selectedPlayMode, std::string(collab::DifficultyName(selectedDifficulty)),
            [self](std::shared_ptr<world::LCMapDataInfo> map) {
                if (auto* panel = self.Get()) panel->OnQuestion(std::move(map));
            },
            [self](const ErrorResponse& error) {
                if (auto* panel = self.Get()) panel->OnFailure(error.message, error.type);
            });
    } else {
        // Uses the type for a request closed by the player, so OnFailure takes it as final: it
        // hides the loading screen and shows the failure text, and this message is not logged.
        OnFailure("no request handler", std::string(LCAPICallRequestConverter::ClosedByPlayerType));
    }
    PlayClassroomConfirmSound();
}

void ClassroomCollabQuestionSelectionPanelManager::OnQuestion(std::shared_ptr<world::LCMapDataInfo> map) {
    if (account::AccountManager* account = account::AccountManager::Instance())
        account->classroomCollabMapDataInfo = std::move(map);
    using Mode = core::GameDataCtx::InGameGameMode;
    core::GameDataCtx::Current().CurrentInGameGameMode = Mode::ClassroomMultiplayer;
    // When the load is accepted the loading screen is left up. Only a refused load takes it down
    // here, so that the player can use the panel again.
    if (!core::GameManager::LoadGameScene(Mode::ClassroomMultiplayer)) {
        Console::Error(
            "ClassroomCollabQuestionSelectionPanelManager: the shared-device game scene does not load.");
        SetLoadingShown(false);
    }
}

void ClassroomCollabQuestionSelectionPanelManager::OnFailure(const std::string& message,
                                                             const std::string& type) {
    // Final when the player closed the request, or when no retry popup can be presented. With a
    // presenter and some other type, the error is logged and the method returns with the loading
    // screen still up, since a retry may yet succeed.
    const bool givenUp =
        type == LCAPICallRequestConverter::ClosedByPlayerType || !ConverterHooks::GetRetryPopupPresenter();
    if (type != LCAPICallRequestConverter::ClosedByPlayerType) Console::Error("error resp :: " + message);
    if (!givenUp) return;  // the retry popup is up in front of the loading screen
    SetLoadingShown(false);
    // The label's object is switched on and its text stays the one set by SetLabels; the error
    // message itself goes only to the console.
    if (ui::TextLabel* failure = failureText.Get()) failure->Owner().SetActive(true);
}

void ClassroomCollabQuestionSelectionPanelManager::OnCloseBtnClick() {
    // The choices stay as they are while the panel is closed; OnShown sets them back to two
    // players and easy.
    Owner().SetActive(false);
    PlayClassroomConfirmSound();
}

// --- The panel's objects ------------------------------------------------------------------------

GameObject& ClassroomCollabQuestionSelectionPanelManager::Build(GameObject& screen) {
    GameObject& panel = ui::TouchBlocker("CollabQuestionSelectPanel", screen, theme::Dim);
    panel.SetActive(false);  // the panel's start runs when the menu opens it
    GameObject& board = ui::ColourPanel("Board", panel, {760, 560}, {0, 0}, theme::Board);
    auto& manager = panel.AddComponent<ClassroomCollabQuestionSelectionPanelManager>();
    // The callbacks below capture this reference by value, as they outlive this function.
    const Ref<ClassroomCollabQuestionSelectionPanelManager> self(&manager);
    manager.titleText = Ref(&ui::Label("Title", board, {640, 60}, {0, 230}, 40));
    manager.subtitleText = Ref(&ui::Label("Subtitle", board, {640, 50}, {0, 180}, 26));

    const auto playModeButton = [&](const std::string& name, int playMode, float x) {
        // The click callback has to be given before the controller exists, because the controller
        // is added to the object that the button call creates. The callback shares this holder,
        // which is filled right afterwards; a click on a holder still empty does nothing.
        auto holder = std::make_shared<Ref<ClassroomCollabPlayModeButtonController>>();
        ui::ButtonParts parts = ui::TintedButton(
            name, board, {260, 90}, {x, 90}, theme::hue::White,
            [holder] {
                if (auto* button = holder->Get()) button->OnPlayModeBtnClick();
            },
            32);
        auto& controller = parts.object.AddComponent<ClassroomCollabPlayModeButtonController>();
        *holder = Ref(&controller);
        // SelectPlayMode finds the chosen button by this number, not by its place in the list.
        controller.playMode = playMode;
        controller.questionSelectionManager = self;
        controller.selfBtn = Ref<ui::CustomBtnBase>(&parts.button);
        controller.selfText = Ref(&parts.label);
        GameObject& lock = ui::ColourPanel("Lock", parts.object, {260, 90}, {0, 0},
                                           theme::WithAlpha(theme::hue::Night, 0.5f));
        // Starts hidden; UpdateButtonUI shows or hides it according to isLocked.
        lock.SetActive(false);
        controller.lockMaskObj = Ref(&lock);
        manager.playModeBtnList.emplace_back(&controller);
        // The label goes back to the caller so that SetLabels can reach it by its own field, while
        // the controller uses the same label for its colour.
        return Ref(&parts.label);
    };
    // The buttons are 260 wide and centred at -150 and 150, which leaves a gap of 40 between them.
    manager.playModeBtnText_2P = playModeButton("TwoPlayersButton", 2, -150);
    manager.playModeBtnText_4P = playModeButton("FourPlayersButton", 4, 150);

    // The names follow the order of the difficulty numbers, because the loop index is what each
    // button passes to OnDifficultyBtnClick.
    const char* names[] = {"EasyButton", "IntermediateButton", "HardButton", "RandomButton"};
    for (int i = 0; i < collab::kDifficultyCount; ++i) {
        // Centres fall at -255, -85, 85 and 255, so the row is even about the middle, and buttons
        // 160 wide stand 10 apart.
        const float x = -255 + 170.0f * static_cast<float>(i);
        ui::ButtonParts parts = ui::TintedButton(
            names[i], board, {160, 80}, {x, -40}, theme::hue::White,
            [self, i] {
                if (auto* live = self.Get()) live->OnDifficultyBtnClick(i);
            },
            24);
        manager.difficultyBtnList.emplace_back(&parts.button);
        // Every button but the last adds its label to the text list; this is the difference in
        // length that OnDifficultyBtnClick relies on.
        if (i < collab::kDifficultyCount - 1) {
            manager.difficultyBtnTextList.emplace_back(&parts.label);
        } else {
            // The random button shows a die: its face is coloured as the labels are.
            engine::Image& die =
                ui::PictureBox("Die", parts.object, "Images/ClassroomGame/Die", {56, 56}, {0, 0});
            // The picture lies over the button and must not catch the touches meant for it.
            die.raycastTarget = false;
            manager.difficultyBtnRandomImg = Ref(&die);
        }
    }
    // These fields refer to the same labels as the list: SetLabels writes the words through the
    // fields and OnDifficultyBtnClick sets the colours through the list. The three indexes need at
    // least four difficulties in the loop above.
    manager.difficultyBtnText_easy = manager.difficultyBtnTextList[0];
    manager.difficultyBtnText_inter = manager.difficultyBtnTextList[1];
    manager.difficultyBtnText_hard = manager.difficultyBtnTextList[2];

    ui::ButtonParts next =
        ui::TintedButton("NextButton", board, {260, 90}, {0, -180}, theme::hue::Lemon, [self] {
            if (auto* live = self.Get()) live->OnNextBtnClick();
        });
    manager.nextBtn = Ref<ui::CustomBtnBase>(&next.button);
    manager.nextBtnText = Ref(&next.label);
    ui::TextLabel& failure = ui::Label("Failure", board, {700, 60}, {0, -110}, 22, theme::FailedInk);
    // Hidden until a request finally fails.
    failure.Owner().SetActive(false);
    manager.failureText = Ref(&failure);
    ui::RoundIconButton("CloseButton", board, {60, 60}, {350, 250}, ui::icon::Close, [self] {
        if (auto* live = self.Get()) live->OnCloseBtnClick();
    });
    // The panel is returned inactive, with all its references set.
    return panel;
}

}  // namespace tw::screens

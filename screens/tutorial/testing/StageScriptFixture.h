// Test support for the stage scripts: the game scene fixture with the tutorial installed and every
// learning-edition script registered, helpers that act as the editor and the scene do at each hook
// (a block let go over a target, added, thrown away; the speech panel read and closed; the run,
// stop and speed presses), and a walker that plays a table of such moments and checks after each
// one the step counter, the text typed, the tips logged, the hook's answer and the vetoes.
// Header-only; main thread only, inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "analytics/usage/MicroBehaviourAPINotation.h"
#include "commands/CommandPanelStructure.h"
#include "core/GameDataCtx.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/game/testing/GameSceneFixture.h"
#include "screens/tutorial/InGameTutorialScreen.h"
#include "tutorial/FirstStepsScripts.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/LoopsConditionsFunctionsScripts.h"
#include "tutorial/MovesSpeedCameraScripts.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::screens::testing {

class StageScriptFixture : public GameSceneFixture {
protected:
    using Actions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using LCInGameTutorial = tutorial::LCInGameTutorial;
    using TutorialManager = tutorial::TutorialManager;

    StageScriptFixture() { InstallTutorial(); }

    // What start-up does for the tutorial; again after each restart (the engine forgets it).
    static void InstallTutorial() {
        InGameTutorialScreen::Install();
        tutorial::RegisterFirstStepsScripts();
        tutorial::RegisterMovesSpeedCameraScripts();
        tutorial::RegisterLoopsConditionsFunctionsScripts();
    }
    // A fresh engine for the next question of a table.
    void Restart() {
        RestartGameAndPrepare();
        InstallTutorial();
    }

    // Opens a question of the program, which is selected first (tips and arrows go by it).
    void Open(core::LCEnum::ProgramType program, int level, int chapter, int question) {
        account::AccountStore::SetLCSelectedProgramType(program);
        ASSERT_TRUE(SingleModeGameSceneScreen::OpenQuestion(level, chapter, question).Ok());
        ASSERT_TRUE(FramesUntil(
            [this] { return Manager() != nullptr && Game().GetCurrentInUseCommandManager() != nullptr; },
            120));
        Frames(3);  // the editor's two-frame set-up
        ASSERT_TRUE(core::GameDataCtx::Current().isShowTutorial);
    }

    static LCInGameTutorial& Tutorial() { return *LCInGameTutorial::Instance(); }
    static TutorialManager& SpeechPanel() { return *TutorialManager::Instance(); }
    static std::string Word(const char* key) { return ui::LanguageManager::Instance()->GetWord(key); }
    static int TipOf(int fullVersion, int learningKit) {
        return account::AccountStore::LCSelectedProgramType() == core::LCEnum::ProgramType::LearningKit
                   ? learningKit
                   : fullVersion;
    }
    // Whether the tip was logged since the last ClearRows(); records are written at the frame's end.
    bool Logged(int tip) {
        Frames(1);
        const std::string text = analytics::MicroBehaviourAPINotation::GetTutorialStr(
            static_cast<analytics::MicroBehaviourEnum::Tutorial>(tip));
        for (const Row& row : Rows()) {
            if (row.content.find("\"" + text + "\"") != std::string::npos) return true;
        }
        return false;
    }
    void ReadAndClose() {
        FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
        SpeechPanel().CloseTutorialPanel();
        Frames(1);
    }
    std::string Typed() {
        FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
        return SpeechPanel().ShownText();
    }
    bool HandIn(const char* state) const { return Playing(Tutorial().levelOneHandAnimator, state); }
    bool SecondHandIn(const char* state) const { return Playing(Tutorial().levelTwentyOneAnimator, state); }
    static bool Playing(const engine::Ref<engine::Animator>& hand, const char* state) {
        return hand.Get() != nullptr && hand.Get()->Owner().ActiveInHierarchy() &&
               hand.Get()->IsInState(state);
    }
    bool StopEnabled() const { return Tutorial().stopButton.Get()->IsInteractable(); }
    bool RunEnabled() const {
        const engine::Button* run = Tutorial().runButton.Get()->GetComponent<engine::Button>();
        return run->Enabled() && run->IsInteractable();
    }
    bool ArrowShown() const {
        const engine::RectTransform* arrow = Tutorial().singleArrowObject.Get();
        return arrow != nullptr && arrow->Owner().ActiveInHierarchy();
    }
    bool Dimmed() const { return SpeechPanel().overlayImage.Get()->colour.a != TutorialManager::kNoDimAlpha; }
    void FramesFor(double seconds) {
        const double end = GetEngine().GetTime().GameTime() + seconds - engine::Time::kEpsilon;
        while (GetEngine().GetTime().GameTime() < end) Frames(1);
    }

    editor::LCActionBlocksAnswer& Placed(size_t index) {
        return *editor::LCActionBlocksAnswer::FromNode(
            Editor()
                .GetCommandPanelStructureFromPanelType(PanelType::MainPanel)
                ->GetCommandStructureChildList()
                .at(index));
    }
    // The first placed block of `action` in the main panel, inside loops and ifs too.
    editor::LCActionBlocksAnswer* Find(Actions action) {
        return FindIn(*Editor().GetCommandPanelStructureFromPanelType(PanelType::MainPanel), action);
    }
    // Where a block is let go: over the placed block of `onto`, or the main panel's empty area.
    engine::Collider* Target(std::optional<Actions> onto) {
        if (!onto) return Editor().GetPanelBaseCollider(PanelType::MainPanel);
        editor::LCActionBlocksAnswer* block = Find(*onto);
        EXPECT_NE(block, nullptr) << "no placed block " << static_cast<int>(*onto);
        return block != nullptr ? block->GetBoxCollider() : nullptr;
    }
    // A new block of the palette let go over `collider`: whether the tutorial lets it in. The block
    // is discarded either way.
    bool DropNew(Actions action, engine::Collider* collider) {
        Editor().ClearHitCollider();
        if (collider != nullptr) Editor().editor::CommandManagerBase::AddLastHitCollider(*collider, {});
        editor::LCActionBlocksAnswer* block = Editor().CreateCommandActionAnswerBlock(action, false);
        EXPECT_NE(block, nullptr);
        const bool accepted = block != nullptr && Tutorial().ActionBeforeAddToContainer(*block);
        Editor().ClearHitCollider();
        if (block != nullptr) Editor().ConfirmRemoveCommand(*block);
        return accepted;
    }
    // A new block of the palette let go over `onto` as the editor does it: the tutorial sees the
    // release and the drop, and the editor adds the block or discards it, then ends the drag.
    bool PlaceNew(Actions action, std::optional<Actions> onto) {
        editor::LCActionBlocksAnswer* block = Editor().CreateCommandActionAnswerBlock(action, false);
        EXPECT_NE(block, nullptr);
        if (block == nullptr) return false;
        if (auto* loop = block->Owner().GetComponent<editor::LCLoopActionBlock>())
            loop->InitLoop(1, false, Editor());
        if (auto* ifBlock = block->Owner().GetComponent<editor::LCIfActionBlock>())
            ifBlock->InitIf(false, nullptr, Editor());
        Tutorial().ActionBeforeReleaseActionBlock(block->Owner());
        Editor().ClearHitCollider();
        if (engine::Collider* collider = Target(onto)) {
            Editor().editor::CommandManagerBase::AddLastHitCollider(*collider, {});
        }
        const bool accepted = Tutorial().ActionBeforeAddToContainer(*block);
        if (accepted) {
            Editor().StickToContainer(*block);
        } else {
            Editor().ConfirmRemoveCommand(*block);
        }
        Editor().CommandDragEnd();
        Tutorial().UpdateTutorialState();
        Frames(1);
        return accepted;
    }
    // A new block of the palette dropped outside every panel.
    void ThrowNew(Actions action) {
        editor::LCActionBlocksAnswer* block = Editor().CreateCommandActionAnswerBlock(action, false);
        ASSERT_NE(block, nullptr);
        Editor().ConfirmRemoveCommand(*block);
        Tutorial().ActionAfterRemoveFromContainer(*block, false);
        Tutorial().UpdateTutorialState();
        Frames(1);
    }
    // The panel's program after a drag, then the drag-end notice the editor gives.
    void AfterDrag(const std::string& presetJson) {
        SetProgram(presetJson);
        Editor().CommandDragEnd();  // the run button refreshed as after every drag
        Tutorial().UpdateTutorialState();
        Frames(1);
    }
    // The editor added the block: the program it now holds, the notice of the added block, then
    // the drag end.
    void Added(const std::string& presetJson, size_t addedIndex) {
        SetProgram(presetJson);
        Tutorial().ActionAfterStickToContainer(Placed(addedIndex).Owner());
        Editor().CommandDragEnd();
        Tutorial().UpdateTutorialState();
        Frames(1);
    }

    // --- The table walker ----------------------------------------------------------------------------
    enum class Do {
        Start,          // nothing: the checks of the first step
        Close,          // the speech panel read and closed
        RunStop,        // the run or the stop button pressed
        Speed,          // the speed button pressed
        Reset,          // the reset button pressed: the answer is whether it is allowed
        Press,          // a palette block pressed: the answer is whether a block is created
        Drop,           // a new block let go over `onto`: the answer is whether it would go in
        Place,          // the same, and the editor adds it when it may
        Add,            // the editor added a block: the panel now holds `program`
        Throw,          // a new block dropped outside
        Drag,           // any drag ended with the panel holding `program`
        OpenLoop,       // the first placed loop's count list about to open
        ChooseCount,    // `count` chosen in the open list
        CloseLoop,      // the count list about to close
        OpenIf,         // an If block's condition list opened
        OpenFunction,   // the Function One palette block clicked to open its panel
        CloseFunction,  // the function panel closed
    };
    struct Moment {
        Do what = Do::Start;
        Actions action = Actions::Up;      // of Press, Drop, Place, Throw
        std::optional<Actions> onto = {};  // of Drop and Place: none for the panel's empty area
        const char* program = nullptr;     // of Add, Drag
        int count = 0;                     // of ChooseCount; of Add, the added block's index
        // What holds afterwards.
        int st = 0;                                         // the step counter (0: not checked)
        const char* text = nullptr;                         // the text typed into the speech panel
        std::vector<int> tips = {};                         // logged by this moment
        std::optional<bool> answer = {};                    // the hook's answer
        std::optional<std::vector<Actions>> takeable = {};  // the palette blocks that can be taken
        std::optional<bool> runBlocked = {};                // the tutorial's answer for the run button
        std::optional<bool> placedBlocked = {};             // whether the first placed block can be picked up
    };

    // Plays the moments in order; `palette` are the blocks `takeable` is checked against.
    void Walk(const std::vector<Moment>& moments, const std::vector<Actions>& palette) {
        for (size_t i = 0; i < moments.size(); ++i) {
            SCOPED_TRACE("moment " + std::to_string(i));
            const Moment& m = moments[i];
            if (m.what != Do::Start) ClearRows();  // the start's tips were logged at the opening
            const std::optional<bool> answer = Play(m);
            if (m.answer) {
                EXPECT_EQ(answer, m.answer);
            }
            if (m.st != 0) {
                EXPECT_EQ(Tutorial().GetTutorialState(), m.st);
            }
            if (m.text != nullptr) {
                EXPECT_EQ(Typed(), Word(m.text));
            }
            for (const int tip : m.tips) EXPECT_TRUE(Logged(tip)) << "tip " << tip;
            if (m.takeable) {
                for (const Actions action : palette) {
                    const bool takeable =
                        std::find(m.takeable->begin(), m.takeable->end(), action) != m.takeable->end();
                    EXPECT_EQ(!Tutorial().CheckIsBlockedActionBlockDragging(action), takeable)
                        << "palette block " << static_cast<int>(action);
                }
            }
            if (m.runBlocked) {
                EXPECT_EQ(Tutorial().CheckIsBlockedRunButton(), *m.runBlocked);
            }
            if (m.placedBlocked) {
                EXPECT_EQ(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)), *m.placedBlocked);
            }
        }
    }

private:
    static editor::LCActionBlocksAnswer* FindIn(commands::CommandStructureBase& parent, Actions action) {
        for (commands::CommandStructureBase* child : parent.GetCommandStructureChildList()) {
            editor::LCActionBlocksAnswer* block = editor::LCActionBlocksAnswer::FromNode(child);
            if (block == nullptr) continue;
            if (block->GetCommandAction() == action) return block;
            if (editor::LCActionBlocksAnswer* inside = FindIn(*child, action)) return inside;
        }
        return nullptr;
    }

    std::optional<bool> Play(const Moment& m) {
        switch (m.what) {
            case Do::Start:
                return {};
            case Do::Close:
                ReadAndClose();
                return {};
            case Do::RunStop:
                Tutorial().ActionBeforeRunStopCommand();
                return {};
            case Do::Speed:
                Tutorial().ActionAfterChangeSpeed();
                return {};
            case Do::Reset: {
                const bool allowed = Tutorial().CheckCanResetCommand();
                if (allowed) Tutorial().ActionBeforeResetCommand();
                return allowed;
            }
            case Do::Press:
                return Tutorial().ActionBeforeActionBlockMovement(m.action);
            case Do::Drop:
                return DropNew(m.action, Target(m.onto));
            case Do::Place:
                return PlaceNew(m.action, m.onto);
            case Do::Add:
                Added(m.program, static_cast<size_t>(m.count));
                return {};
            case Do::Throw:
                ThrowNew(m.action);
                return {};
            case Do::Drag:
                AfterDrag(m.program);
                return {};
            case Do::OpenLoop:
                return Tutorial().ActionBeforeOpenLoopContainer(Find(Actions::Loop)->Owner());
            case Do::ChooseCount:
                return Tutorial().ActionBeforeSetLoopCount(m.count);
            case Do::CloseLoop:
                return Tutorial().CheckCanCloseLoopContainer();
            case Do::OpenIf:
                return Tutorial().ActionBeforeOpenIfContainer();
            case Do::OpenFunction:
                return Tutorial().ActionBeforeOpenFunctionPanel(PanelType::FunctionOne);
            case Do::CloseFunction:
                Editor().CloseNonMainPanel(PanelType::FunctionOne);
                Frames(1);
                return {};
        }
        return {};
    }
};

}  // namespace tw::screens::testing

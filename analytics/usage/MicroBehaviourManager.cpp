/*
 * Builds one JSON record for a user action or screen event and hands its text on for sending. The
 * log methods give AddLog a lambda, some through a shared helper; AddLog decides whether the
 * record is wanted, creates the root node, lets the lambda fill the content node and turns the
 * result into text. Small writers set single members with keys and codes from
 * MicroBehaviourAPINotation, and the player's programs are flattened into comma-separated code
 * strings. The methods keep nothing between calls: the analytics setting and, for in-game types,
 * single-player mode decide what is recorded.
 */
#include "analytics/usage/MicroBehaviourManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/usage/MicroBehaviourAPINotation.h"
#include "analytics/usage/UsageAccountIds.h"
#include "analytics/usage/UsageRecordText.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "platform/engine/Console.h"

namespace tw::analytics {
namespace {

using Notation = MicroBehaviourAPINotation;
using General = MicroBehaviourEnum::GeneralActionType;
using Json = nlohmann::ordered_json;

// Members set through here are JSON strings, numbers included. ordered_json keeps insertion order,
// so the order of the calls is the order of the members in the record. Setting a key again
// replaces its value and does not add a second member.
void Set(Json& node, std::string_view key, std::string value) { node[std::string(key)] = std::move(value); }

// A selection made without the player's tap is logged as "Default", a tapped one as "Click".
General ClickOrDefault(bool isManuallySelect) { return isManuallySelect ? General::Click : General::Default; }

}  // namespace

const std::vector<MicroBehaviourManager::LogType>& MicroBehaviourManager::InGameLogTypeList() {
    // The types that AddLog drops when the game is not single player. A type missing from this
    // list is recorded in both modes, as SelectQuestion, PlayQuestion and Tutorial are, so a new
    // in-game type has to be added here if multiplayer games should not log it.
    static const std::vector<LogType> list = {LogType::AcceptedDragCommand,
                                              LogType::RejectedDragCommand,
                                              LogType::LoopIfSpecialTarget,
                                              LogType::LoopDetails,
                                              LogType::IfDetails,
                                              LogType::SwitchPanel,
                                              LogType::ResetPanel,
                                              LogType::GeneralAction,
                                              LogType::StartEndGame,
                                              LogType::ViewResultPanel,
                                              LogType::ResultPanelDifficulty,
                                              LogType::ResultPanelMainMenuBtn,
                                              LogType::ResultPanelRestartBtn,
                                              LogType::ResultPanelNextBtn};
    return list;
}

// This LogType belongs to the base and names the kind of log, while the class's own LogType names
// the kind of event. The return type is read before the class scope is entered, so it needs the
// full base name; in the body the short one is enough.
TWLogAnalyticsBase<MicroBehaviourManager>::LogType MicroBehaviourManager::GetLogType() const {
    return TWLogAnalyticsBase::LogType::MicroBehaviour;
}

bool MicroBehaviourManager::Recording() const {
    // The setting is read for each record, so a change takes effect with the next log call.
    return core::GameConfig::AnalyticsType() != core::GameConfigEnum::AnalyticsType::None;
}

// Runs construct at most once and before returning, which is why callers may capture their
// parameters by reference. The template is defined in this source file, so its callers have to
// stay here too. The flag isNeedInGameDetailsLog is only passed on for the root node; the
// single-player filter looks at logType alone.
template <class Construct>
void MicroBehaviourManager::AddLog(LogType logType, bool isNeedInGameDetailsLog, Construct&& construct) {
    // Comes first so that with analytics switched off no list is searched and no text or JSON is
    // built.
    if (!Recording()) return;
    const auto& inGame = InGameLogTypeList();
    // The list is searched only in games that are not single player, because && stops at a false
    // left side. There a SwitchPanel record is dropped, while a Tutorial record goes on.
    if (!core::GameDataCtx::Current().isSinglePlayer &&
        std::find(inGame.begin(), inGame.end(), logType) != inGame.end())
        return;
    // The order is fixed: construct fills the content inside root, and Write then turns root into
    // text. A member set after Write would not reach the record.
    Json root = CreateTrackerJSONRootNode(isNeedInGameDetailsLog);
    construct(GetContentNodeFromRootNode(root));
    AddLogAndCheckToSendLogsToServer(UsageRecordText::Write(root));
}

// --- Member writers -----------------------------------------------------------------------------

void MicroBehaviourManager::AddActionToNode(Json& node, General actionType) {
    // The three overloads write the same "action" member, so a record takes exactly one of them; a
    // second call would replace the first value.
    Set(node, Notation::ActionParamKey, Notation::GetGeneralActionTypeStr(actionType));
}
void MicroBehaviourManager::AddActionToNode(Json& node, InGameActionType actionType) {
    Set(node, Notation::ActionParamKey, Notation::GetInGameActionTypeStr(actionType));
}
void MicroBehaviourManager::AddActionToNode(Json& node, StartEndStatus startEndStatus) {
    Set(node, Notation::ActionParamKey, Notation::GetStartEndStatusStr(startEndStatus));
}
void MicroBehaviourManager::AddActionTextToNode(Json& node, const std::string& actionText) {
    Set(node, Notation::ActionTextParamKey, actionText);
}
void MicroBehaviourManager::AddCommandToNode(Json& node, CommandActions commandAction) {
    // Uses the same codes as the program strings, but without the detail: a loop of three is plain
    // "LP" here and "LP_L3" in a program.
    Set(node, Notation::CommandParamKey, Notation::GetCommandActionStr(commandAction));
}
void MicroBehaviourManager::AddRejectedReasonToNode(Json& node, RejectedReason rejectedReason) {
    // The reason is sent as digits in a string: None is "0", UsedUp is "2", and a value outside
    // the enumeration is "-1".
    Set(node, Notation::RejectedReasonParamKey,
        std::to_string(Notation::GetRejectedReasonInt(rejectedReason)));
}
void MicroBehaviourManager::AddAcceptedLocationToNode(Json& node, Panel panel) {
    Set(node, Notation::AcceptedLocationParamKey, Notation::GetPanelStr(panel));
}
void MicroBehaviourManager::AddAcceptedOrderToNode(Json& node, int order) {
    // The position is written as given, with no range check; what it counts from is up to the
    // caller.
    Set(node, Notation::AcceptedOrderParamKey, std::to_string(order));
}
void MicroBehaviourManager::AddRejectedLocationToNode(Json& node, Panel panel) {
    Set(node, Notation::RejectedLocationParamKey, Notation::GetPanelStr(panel));
}
void MicroBehaviourManager::AddRejectedOrderToNode(Json& node, int order) {
    Set(node, Notation::RejectedOrderParamKey, std::to_string(order));
}
void MicroBehaviourManager::AddLocationToNode(Json& node, Panel panel) {
    // "loc" and "order" serve the loop and condition records, which concern a single block
    // position. Drag records use the accepted and rejected pairs instead, since a refused drag has
    // two places to report.
    Set(node, Notation::LocationParamKey, Notation::GetPanelStr(panel));
}
void MicroBehaviourManager::AddOrderToNode(Json& node, int order) {
    Set(node, Notation::OrderParamKey, std::to_string(order));
}
void MicroBehaviourManager::AddTargetToNode(Json& node, SpecialTarget specialTarget) {
    // List targets, loop types and condition types share the "target" member, and the argument's
    // type selects the table. Their codes do not overlap, so "N" can only be the unselect target
    // and "L2" only a loop type.
    Set(node, Notation::TargetParamKey, Notation::GetSpecialTargetStr(specialTarget));
}
void MicroBehaviourManager::AddTargetToNode(Json& node, LoopTypeEnum loopType) {
    Set(node, Notation::TargetParamKey, Notation::GetLoopIfDetailsStr(loopType));
}
void MicroBehaviourManager::AddTargetToNode(Json& node, IfTypeEnum ifType) {
    Set(node, Notation::TargetParamKey, Notation::GetLoopIfDetailsStr(ifType));
}
void MicroBehaviourManager::AddMainPanelCommandListToNode(Json& node, PanelProgram entireAnswer) {
    // A null program and one without blocks both give an empty string. The member is written in
    // either case, so its presence says nothing about whether the panel was used.
    Set(node, Notation::MainPanelCommandListParamKey, ConstructCommandListString(entireAnswer));
}
void MicroBehaviourManager::AddFunction1PanelCommandListToNode(Json& node, PanelProgram entireAnswer) {
    Set(node, Notation::Function1PanelCommandListParamKey, ConstructCommandListString(entireAnswer));
}
void MicroBehaviourManager::AddFunction2PanelCommandListToNode(Json& node, PanelProgram entireAnswer) {
    Set(node, Notation::Function2PanelCommandListParamKey, ConstructCommandListString(entireAnswer));
}
void MicroBehaviourManager::AddPanelProgramsToNode(Json& node, PanelProgram entireAnswer_Main,
                                                   PanelProgram entireAnswer_F1,
                                                   PanelProgram entireAnswer_F2) {
    // Keeps the three program members together and in one order for the records that carry the
    // player's code. They come after the members the caller has already set.
    AddMainPanelCommandListToNode(node, entireAnswer_Main);
    AddFunction1PanelCommandListToNode(node, entireAnswer_F1);
    AddFunction2PanelCommandListToNode(node, entireAnswer_F2);
}

// Common body of the eight question records; they differ in log type, action and text builder. The
// names go only into the action text, while the ids become members of their own. The result panel
// types also pass through here and are still subject to the single-player filter, because AddLog
// judges by logType.
void MicroBehaviourManager::AddQuestionLog(LogType logType, General action, QuestionTextBuilder actionText,
                                           int levelId, const std::string& levelName, int stageId,
                                           const std::string& stageName, int questionId,
                                           const std::string& questionName) {
    AddLog(logType, false, [&](Json& content) {
        AddActionToNode(content, action);
        // The builder is called inside the lambda, so no text is made for a record that AddLog
        // drops. With GetSelectQuestionActionText and the names "2", "5" and "3" this writes
        // "04_l2-c5-m3_play".
        AddActionTextToNode(content, actionText(levelName, stageName, questionName));
        AddLevelIdToNode(content, levelId);
        AddStageIdToNode(content, stageId);
        AddQuestionIdToNode(content, questionId);
    });
}

// --- Screens and menus --------------------------------------------------------------------------

void MicroBehaviourManager::AddFixedTextLog(LogType logType, General action, std::string_view actionText) {
    // For events whose text has no variable part. The text arrives as a view and is copied into a
    // string when the member is written.
    AddLog(logType, false, [&](Json& content) {
        AddActionToNode(content, action);
        AddActionTextToNode(content, std::string(actionText));
    });
}

void MicroBehaviourManager::AddViewSplashLog() {
    // Default, not Click: the splash screen appears without a tap. The login error below is logged
    // in the same way.
    AddFixedTextLog(LogType::ViewSplash, General::Default, Notation::ViewSplashActionText);
}
void MicroBehaviourManager::AddClickLoginLog() {
    AddFixedTextLog(LogType::ClickLogin, General::Click, Notation::ClickLoginBtnActionText);
}
void MicroBehaviourManager::AddClickLoginGoBtnLog() {
    AddFixedTextLog(LogType::ClickLoginGoBtn, General::Click, Notation::ClickLoginGoBtnActionText);
}
void MicroBehaviourManager::AddClickLoginCrossBtnLog() {
    AddFixedTextLog(LogType::ClickLoginCrossBtn, General::Click, Notation::ClickLoginCrossBtnActionText);
}
void MicroBehaviourManager::AddViewLoginErrorLog() {
    AddFixedTextLog(LogType::ViewLoginError, General::Default, Notation::ViewLoginErrorActionText);
}
void MicroBehaviourManager::AddClickPlayWithFriendsLog() {
    AddFixedTextLog(LogType::ClickPlayWithFriends, General::Click, Notation::ClickPlayWithFriendsActionText);
}
void MicroBehaviourManager::AddClickSettingLog() {
    AddFixedTextLog(LogType::ClickSetting, General::Click, Notation::ClickSettingActionText);
}
void MicroBehaviourManager::AddClickSettingMusicLog() {
    AddFixedTextLog(LogType::ClickSettingMusic, General::Click, Notation::ClickSettingMusicActionText);
}
void MicroBehaviourManager::AddClickSettingSoundLog() {
    AddFixedTextLog(LogType::ClickSettingSound, General::Click, Notation::ClickSettingSoundActionText);
}
void MicroBehaviourManager::AddClickSettingLanguageLog() {
    AddFixedTextLog(LogType::ClickSettingLanguage, General::Click, Notation::ClickSettingLanguageActionText);
}
void MicroBehaviourManager::AddClickSettingLogoutLog() {
    AddFixedTextLog(LogType::ClickSettingLogout, General::Click, Notation::ClickSettingLogoutActionText);
}
void MicroBehaviourManager::AddClickSettingCrossBtnLog() {
    AddFixedTextLog(LogType::ClickSettingCrossBtn, General::Click, Notation::ClickSettingCrossBtnActionText);
}

void MicroBehaviourManager::AddSelectLCProgramTypeLog(core::LCEnum::ProgramType programType) {
    AddLog(LogType::SelectProgramType, false, [&](Json& content) {
        AddActionToNode(content, General::Click);
        // The text carries the program's code, or its name where it has none: HourOfCode gives
        // "02_select_mode_lchoc" and LearningKit gives "02_select_mode_LearningKit".
        AddActionTextToNode(content, Notation::GetSelectProgramTypeActionText(programType));
    });
}

void MicroBehaviourManager::AddClickLCLevelListLog(core::LCEnum::ProgramType programType) {
    AddLog(LogType::ClickLevelList, false, [&](Json& content) {
        AddActionToNode(content, General::Click);
        AddActionTextToNode(content, Notation::GetClickLevelListActionText(programType));
    });
}

void MicroBehaviourManager::AddSelectLCLevelLog(bool isManuallySelect, core::LCEnum::ProgramType programType,
                                                int levelId, const std::string& levelName) {
    AddLog(LogType::SelectLevel, false, [&](Json& content) {
        // isManuallySelect changes only the action. Full-version level "2" gives the text
        // "02_level_lc_2" whether the level was tapped or chosen without a tap.
        AddActionToNode(content, ClickOrDefault(isManuallySelect));
        AddActionTextToNode(content, Notation::GetSelectLevelActionText(programType, levelName));
        AddLevelIdToNode(content, levelId);
    });
}

void MicroBehaviourManager::AddSelectStageLog(bool isManuallySelect, int levelId,
                                              const std::string& levelName, int stageId,
                                              const std::string& stageName) {
    AddLog(LogType::SelectStage, false, [&](Json& content) {
        AddActionToNode(content, ClickOrDefault(isManuallySelect));
        // Unlike the level record, this text has no program code: level "2" and stage "5" give
        // "03_l2-c5". The two ids follow as separate members.
        AddActionTextToNode(content, Notation::GetSelectStageActionText(levelName, stageName));
        AddLevelIdToNode(content, levelId);
        AddStageIdToNode(content, stageId);
    });
}

void MicroBehaviourManager::AddSelectQuestionLog(int levelId, const std::string& levelName, int stageId,
                                                 const std::string& stageName, int questionId,
                                                 const std::string& questionName) {
    // The builder's address must match QuestionTextBuilder, which ties this call to the parameter
    // list of the notation's question builders.
    AddQuestionLog(LogType::SelectQuestion, General::Click, &Notation::GetSelectQuestionActionText, levelId,
                   levelName, stageId, stageName, questionId, questionName);
}

void MicroBehaviourManager::AddPlayQuestionLog(int levelId, const std::string& levelName, int stageId,
                                               const std::string& stageName, int questionId,
                                               const std::string& questionName) {
    AddQuestionLog(LogType::PlayQuestion, General::Click, &Notation::GetPlayQuestionActionText, levelId,
                   levelName, stageId, stageName, questionId, questionName);
}

void MicroBehaviourManager::AddCancelSelectQuestionLog(int levelId, const std::string& levelName, int stageId,
                                                       const std::string& stageName, int questionId,
                                                       const std::string& questionName) {
    // Joining and closing a question have texts with the same number in front: "05_l2-c5-m3_join"
    // for PlayQuestion and "05_l2-c5-m3_close" here.
    AddQuestionLog(LogType::CancelSelectQuestion, General::Click,
                   &Notation::GetCancelSelectQuestionActionText, levelId, levelName, stageId, stageName,
                   questionId, questionName);
}

// --- Command editor and game --------------------------------------------------------------------

void MicroBehaviourManager::AddDragCommandLog(bool isGetCommand, CommandActions commandAction,
                                              Panel acceptedPanel, int acceptedCommandOrder,
                                              PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                                              PanelProgram entireAnswer_F2) {
    // Passing true asks CreateTrackerJSONRootNode for the in-game details, so this method adds no
    // level, stage or question id itself. The other in-game records below do the same.
    AddLog(LogType::AcceptedDragCommand, true, [&](Json& content) {
        AddActionToNode(content, isGetCommand ? InGameActionType::GetCommand : InGameActionType::PutCommand);
        AddCommandToNode(content, commandAction);
        // Written for an accepted drag too, as "0", so both kinds of drag record have the "rej"
        // member.
        AddRejectedReasonToNode(content, RejectedReason::None);
        AddAcceptedLocationToNode(content, acceptedPanel);
        // A block outside the panels has no position, so its order is left out and whatever the
        // caller passed is ignored. A reader of the records must treat "ac_order" as optional.
        if (acceptedPanel != Panel::NotInPanel) AddAcceptedOrderToNode(content, acceptedCommandOrder);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddDragCommandLog(bool isGetCommand, CommandActions commandAction,
                                              RejectedReason rejectedReason, Panel acceptedPanel,
                                              int acceptedCommandOrder, Panel rejectedPanel,
                                              int rejectedCommandOrder, PanelProgram entireAnswer_Main,
                                              PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2) {
    // Reports two places for one drag: where the block was accepted and where it was refused. A
    // palette block refused at order 4 of the main panel could give "ac_loc" as "N" without an
    // "ac_order", then "rej_loc" as "M" and "rej_order" as "4".
    AddLog(LogType::RejectedDragCommand, true, [&](Json& content) {
        AddActionToNode(content, isGetCommand ? InGameActionType::GetCommand : InGameActionType::PutCommand);
        AddCommandToNode(content, commandAction);
        AddRejectedReasonToNode(content, rejectedReason);
        AddAcceptedLocationToNode(content, acceptedPanel);
        if (acceptedPanel != Panel::NotInPanel) AddAcceptedOrderToNode(content, acceptedCommandOrder);
        AddRejectedLocationToNode(content, rejectedPanel);
        // Tested apart from the accepted panel, so a record can have both orders, one of them or
        // neither.
        if (rejectedPanel != Panel::NotInPanel) AddRejectedOrderToNode(content, rejectedCommandOrder);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddLoopIfSpecialLog(SpecialTarget specialTarget, Panel panel, int commandOrder,
                                                PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                                                PanelProgram entireAnswer_F2) {
    AddLog(LogType::LoopIfSpecialTarget, true, [&](Json& content) {
        // Opening either list is "Open"; every later target (closing a list) is "Select".
        const bool opens = static_cast<int>(specialTarget) <= static_cast<int>(SpecialTarget::OpenIfList);
        // The comparison rests on the numbering: OpenLoopList is 0 and OpenIfList is 1, so both
        // count as opening, while UnselectLoopIfList is 2 and gives "Select". A new target that
        // opens a list would need a value no higher than OpenIfList or a change to the test.
        AddActionToNode(content, opens ? InGameActionType::OpenLoopIf : InGameActionType::SelectLoopIf);
        AddTargetToNode(content, specialTarget);
        AddLocationToNode(content, panel);
        // Written whatever the panel is, unlike the orders of a drag record.
        AddOrderToNode(content, commandOrder);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddLoopIfSpecialLog(LoopTypeEnum setLoopDetails, Panel panel, int commandOrder,
                                                PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                                                PanelProgram entireAnswer_F2) {
    // Records the chosen loop count: LoopCountThree gives action "Select" and target "L3". The
    // separate log type sets it apart from the overload for list targets, which can also write
    // "Select".
    AddLog(LogType::LoopDetails, true, [&](Json& content) {
        AddActionToNode(content, InGameActionType::SelectLoopIf);
        AddTargetToNode(content, setLoopDetails);
        AddLocationToNode(content, panel);
        AddOrderToNode(content, commandOrder);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddLoopIfSpecialLog(IfTypeEnum setIfDetails, Panel panel, int commandOrder,
                                                PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                                                PanelProgram entireAnswer_F2) {
    // The counterpart for conditions: GoodCrystal gives target "Cs". The type of the first
    // argument selects among the three overloads, so a call needs no other marker.
    AddLog(LogType::IfDetails, true, [&](Json& content) {
        AddActionToNode(content, InGameActionType::SelectLoopIf);
        AddTargetToNode(content, setIfDetails);
        AddLocationToNode(content, panel);
        AddOrderToNode(content, commandOrder);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddSwitchPanelLog(Panel switchToPanel) {
    AddLog(LogType::SwitchPanel, true, [&](Json& content) {
        // The conversion ties the numbering of two enumerations together: Function1 is 2, and 2 +
        // 3 = 5 is SwitchToF1, written as "SwitchF1". Renumbering either one without the other
        // would log the wrong panel.
        switch (switchToPanel) {
            case Panel::Main:
            case Panel::Function1:
            case Panel::Function2:
                // SwitchToMain, SwitchToF1, SwitchToF2 follow the panels 1, 2, 3.
                AddActionToNode(content, static_cast<InGameActionType>(static_cast<int>(switchToPanel) + 3));
                break;
            default:
                engine::Console::Warning("Should not do to default case. Return.");
                break;
        }
    });
}

void MicroBehaviourManager::AddResetPanelLog(PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                                             PanelProgram entireAnswer_F2) {
    // The three programs are written as the caller passes them, so the moment of the call decides
    // whether they show the state before or after the reset.
    AddLog(LogType::ResetPanel, true, [&](Json& content) {
        AddActionToNode(content, InGameActionType::Reset);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddGeneralActionLog(InGameActionType actionType) {
    // Takes any in-game action and writes nothing else into the content, so it suits actions that
    // need no block, panel or program, such as Run, which is written as "Run".
    AddLog(LogType::GeneralAction, true, [&](Json& content) { AddActionToNode(content, actionType); });
}

void MicroBehaviourManager::AddStartEndGameLog(StartEndStatus startEndStatus, PanelProgram entireAnswer_Main,
                                               PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2) {
    // Start, win and leave share one log type, and the "action" member tells them apart. Each of
    // them carries the three programs.
    AddLog(LogType::StartEndGame, true, [&](Json& content) {
        AddActionToNode(content, startEndStatus);
        AddPanelProgramsToNode(content, entireAnswer_Main, entireAnswer_F1, entireAnswer_F2);
    });
}

void MicroBehaviourManager::AddViewResultPanelLog(int levelId, const std::string& levelName, int stageId,
                                                  const std::string& stageName, int questionId,
                                                  const std::string& questionName) {
    // Logged as Default because the panel is shown, not tapped; the controls on the panel below
    // use Click.
    AddQuestionLog(LogType::ViewResultPanel, General::Default, &Notation::GetViewResultPanelActionText,
                   levelId, levelName, stageId, stageName, questionId, questionName);
}

void MicroBehaviourManager::AddClickResultPanelDifficultyLog(int levelId, const std::string& levelName,
                                                             int stageId, const std::string& stageName,
                                                             int questionId,
                                                             const std::string& questionName) {
    // Belongs to the in-game types, so like the other result panel records it is dropped when the
    // game is not single player.
    AddQuestionLog(LogType::ResultPanelDifficulty, General::Click,
                   &Notation::GetResultPanelDifficultyActionText, levelId, levelName, stageId, stageName,
                   questionId, questionName);
}

void MicroBehaviourManager::AddClickResultPanelMainMenuLog(int levelId, const std::string& levelName,
                                                           int stageId, const std::string& stageName,
                                                           int questionId, const std::string& questionName) {
    // With level "2", stage "5" and question "3" the text is "07_l2-c5-m3_result_back".
    AddQuestionLog(LogType::ResultPanelMainMenuBtn, General::Click,
                   &Notation::GetResultPanelMainMenuBtnActionText, levelId, levelName, stageId, stageName,
                   questionId, questionName);
}

void MicroBehaviourManager::AddClickResultPanelRestartBtnLog(int levelId, const std::string& levelName,
                                                             int stageId, const std::string& stageName,
                                                             int questionId,
                                                             const std::string& questionName) {
    // Differs from the main menu record in log type and in the end of the text, which is "_re"
    // here.
    AddQuestionLog(LogType::ResultPanelRestartBtn, General::Click,
                   &Notation::GetResultPanelRestartBtnActionText, levelId, levelName, stageId, stageName,
                   questionId, questionName);
}

void MicroBehaviourManager::AddClickResultPanelNextBtnLog(int levelId, const std::string& levelName,
                                                          int stageId, const std::string& stageName,
                                                          int questionId, const std::string& questionName) {
    AddQuestionLog(LogType::ResultPanelNextBtn, General::Click, &Notation::GetResultPanelNextBtnActionText,
                   levelId, levelName, stageId, stageName, questionId, questionName);
}

// --- Tutorials ----------------------------------------------------------------------------------

void MicroBehaviourManager::AddTutorialLog(MicroBehaviourEnum::Tutorial tutorialType,
                                           bool isNeedInGameDetailsLog) {
    // AddLog gets false whatever the caller asked for; the method's own flag controls only the ids
    // added below. Tutorial is not among the in-game types, so tips are recorded in multiplayer
    // games too.
    AddLog(LogType::Tutorial, false, [&](Json& content) {
        AddActionToNode(content, General::Click);
        AddActionTextToNode(content, Notation::GetTutorialStr(tutorialType));
        // Leaves the lambda, not the method: the record still goes out with its action and tip
        // code, just without ids.
        if (!isNeedInGameDetailsLog) return;
        // The ids come from the current choice, not from parameters. The names shift by one step:
        // the chosen chapter becomes the record's stage, and the chosen stage becomes its
        // question.
        AddLevelIdToNode(content, UsageAccountIds::ChosenLevelId());
        AddStageIdToNode(content, UsageAccountIds::ChosenChapterId());
        AddQuestionIdToNode(content, UsageAccountIds::ChosenStageId());
    });
}

// --- Program code strings -----------------------------------------------------------------------

std::string MicroBehaviourManager::ConstructCommandListString(PanelProgram entireAnswer) {
    // A panel without a program is allowed and gives an empty string.
    if (!entireAnswer) return {};
    // The list overload ends each code with a comma, so a loop of three around Forward followed by
    // Up arrives here as "LP_L3,F,LP_end,N,".
    std::string text = ConstructCommandListString(entireAnswer->answer);
    // Removes the one comma after the last code, leaving "LP_L3,F,LP_end,N". The test for empty
    // comes first because back() on an empty string is undefined.
    if (!text.empty() && text.back() == ',') text.pop_back();
    return text;
}

// Keeps the comma after the last code, unlike the overload for a whole program. Text from several
// lists can therefore be joined directly.
std::string MicroBehaviourManager::ConstructCommandListString(const std::vector<AnswerJSON>& answerJSONList) {
    std::string text;
    AppendBlockList(answerJSONList, text);
    return text;
}

// Gives one block with everything nested in it, again with a comma at the end: a lone Forward is
// "F,".
std::string MicroBehaviourManager::ConstructCommandListString(const AnswerJSON& answerJSON) {
    std::string text;
    AppendBlock(answerJSON, text);
    return text;
}

// Calls AppendBlock, which calls back here for nested blocks, so the recursion goes as deep as the
// program is nested. All levels append to the same string, which keeps the codes in program order.
// An empty list adds nothing.
void MicroBehaviourManager::AppendBlockList(const std::vector<AnswerJSON>& blocks, std::string& out) {
    for (const AnswerJSON& block : blocks) AppendBlock(block, out);
}

// Each path adds at least one code and ends with a comma; the callers rely on this to separate
// blocks without knowing what comes next.
void MicroBehaviourManager::AppendBlock(const AnswerJSON& block, std::string& out) {
    switch (block.GetCommandActions()) {
        case CommandActions::If:
            // The children stand between an opening and a closing code, which is what keeps the
            // nesting readable in flat text: a GoodCrystal condition around Collect gives
            // "IF_Cs,C,IF_end,".
            out += Notation::GetLoopIfFullNameStr(false, block.GetIfTypeEnum()) + ',';
            AppendBlockList(block.child, out);
            // The type is passed again only to select the overload that writes "IF"; its value
            // does not show in a closing code.
            out += Notation::GetLoopIfFullNameStr(true, block.GetIfTypeEnum()) + ',';
            break;
        case CommandActions::Loop:
            out += Notation::GetLoopIfFullNameStr(false, block.GetLoopTypeEnum()) + ',';
            // A loop without children still gets both codes, "LP_L3,LP_end,", so opening and
            // closing codes always pair up.
            AppendBlockList(block.child, out);
            out += Notation::GetLoopIfFullNameStr(true, block.GetLoopTypeEnum()) + ',';
            break;
        default:
            // Only conditions and loops have their children written; for other commands the child
            // list is not looked at. A command without a code comes out as its name or digits, so
            // no block is lost from the string.
            out += Notation::GetCommandActionStr(block.GetCommandActions()) + ',';
            break;
    }
}

}  // namespace tw::analytics

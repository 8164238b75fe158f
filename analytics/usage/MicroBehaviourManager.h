// The usage-record front: one operation per kind of user action (screens, menus, the command
// editor, game scenes, tutorials). Each builds one record and hands its text to the usage-log
// queue; nothing is returned or reported, and nothing is built while analytics is off or, for the
// in-game kinds, outside a single-player game. The process-wide service on the usage-record
// channel, created on first use (MicroBehaviourManager::instance()). Main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "analytics/usage/MicroBehaviourEnum.h"
#include "analytics/usage/TWLogAnalyticsBase.h"
#include "commands/AnswerJSON.h"
#include "commands/CommandDetails.h"
#include "core/LCEnum.h"

namespace tw::analytics {

class MicroBehaviourManager : public TWLogAnalyticsBase<MicroBehaviourManager> {
public:
    // The kind of action; 19 to 32 are the in-game kinds.
    enum class LogType : int32_t {
        ViewSplash = 0,
        ClickLogin = 1,
        ClickLoginGoBtn = 2,
        ClickLoginCrossBtn = 3,
        ViewLoginError = 4,
        ClickPlayWithFriends = 5,
        ClickSetting = 6,
        ClickSettingMusic = 7,
        ClickSettingSound = 8,
        ClickSettingLanguage = 9,
        ClickSettingLogout = 10,
        ClickSettingCrossBtn = 11,
        SelectProgramType = 12,
        ClickLevelList = 13,
        SelectLevel = 14,
        SelectStage = 15,
        SelectQuestion = 16,
        PlayQuestion = 17,
        CancelSelectQuestion = 18,
        AcceptedDragCommand = 19,
        RejectedDragCommand = 20,
        LoopIfSpecialTarget = 21,
        LoopDetails = 22,
        IfDetails = 23,
        SwitchPanel = 24,
        ResetPanel = 25,
        GeneralAction = 26,
        StartEndGame = 27,
        ViewResultPanel = 28,
        ResultPanelDifficulty = 29,
        ResultPanelMainMenuBtn = 30,
        ResultPanelRestartBtn = 31,
        ResultPanelNextBtn = 32,
        Tutorial = 33,
    };
    using Panel = MicroBehaviourEnum::Panel;
    using RejectedReason = MicroBehaviourEnum::RejectedReason;
    using SpecialTarget = MicroBehaviourEnum::SpecialTarget;
    using InGameActionType = MicroBehaviourEnum::InGameActionType;
    using StartEndStatus = MicroBehaviourEnum::StartEndStatus;
    using CommandActions = commands::CommandDetails::CommandActions;
    using LoopTypeEnum = commands::CommandDetails::LoopTypeEnum;
    using IfTypeEnum = commands::CommandDetails::IfTypeEnum;
    using AnswerJSON = commands::CommandManagerDetails::AnswerJSON;
    using EntireAnswerJSON = commands::CommandManagerDetails::EntireAnswerJSON;
    // A panel's program at the moment of the action, borrowed for the call; null when missing.
    using PanelProgram = const EntireAnswerJSON*;

    // The kinds recorded only in single-player games, 19 to 32 in order.
    static const std::vector<LogType>& InGameLogTypeList();

    TWLogAnalyticsBase::LogType GetLogType() const override;
    // Not while the game's analytics are off: then no record is added.
    bool Recording() const override;

    // --- Screens and menus ----------------------------------------------------------------------
    void AddViewSplashLog();
    void AddClickLoginLog();
    void AddClickLoginGoBtnLog();
    void AddClickLoginCrossBtnLog();
    void AddViewLoginErrorLog();
    void AddClickPlayWithFriendsLog();
    void AddClickSettingLog();
    void AddClickSettingMusicLog();
    void AddClickSettingSoundLog();
    void AddClickSettingLanguageLog();
    void AddClickSettingLogoutLog();
    void AddClickSettingCrossBtnLog();
    void AddSelectLCProgramTypeLog(core::LCEnum::ProgramType programType);
    void AddClickLCLevelListLog(core::LCEnum::ProgramType programType);
    void AddSelectLCLevelLog(bool isManuallySelect, core::LCEnum::ProgramType programType, int levelId,
                             const std::string& levelName);
    void AddSelectStageLog(bool isManuallySelect, int levelId, const std::string& levelName, int stageId,
                           const std::string& stageName);
    void AddSelectQuestionLog(int levelId, const std::string& levelName, int stageId,
                              const std::string& stageName, int questionId, const std::string& questionName);
    void AddPlayQuestionLog(int levelId, const std::string& levelName, int stageId,
                            const std::string& stageName, int questionId, const std::string& questionName);
    void AddCancelSelectQuestionLog(int levelId, const std::string& levelName, int stageId,
                                    const std::string& stageName, int questionId,
                                    const std::string& questionName);

    // --- Command editor and game (single player only) -------------------------------------------
    // An accepted pick-up ("Get") or drop ("Put"); the order is written only for a panel position.
    void AddDragCommandLog(bool isGetCommand, CommandActions commandAction, Panel acceptedPanel,
                           int acceptedCommandOrder, PanelProgram entireAnswer_Main,
                           PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2);
    // A refused pick-up or drop.
    void AddDragCommandLog(bool isGetCommand, CommandActions commandAction, RejectedReason rejectedReason,
                           Panel acceptedPanel, int acceptedCommandOrder, Panel rejectedPanel,
                           int rejectedCommandOrder, PanelProgram entireAnswer_Main,
                           PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2);
    // A loop's count list or a condition's list opened, or either closed.
    void AddLoopIfSpecialLog(SpecialTarget specialTarget, Panel panel, int commandOrder,
                             PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                             PanelProgram entireAnswer_F2);
    // A loop count chosen.
    void AddLoopIfSpecialLog(LoopTypeEnum setLoopDetails, Panel panel, int commandOrder,
                             PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                             PanelProgram entireAnswer_F2);
    // A condition chosen.
    void AddLoopIfSpecialLog(IfTypeEnum setIfDetails, Panel panel, int commandOrder,
                             PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                             PanelProgram entireAnswer_F2);
    void AddSwitchPanelLog(Panel switchToPanel);
    void AddResetPanelLog(PanelProgram entireAnswer_Main, PanelProgram entireAnswer_F1,
                          PanelProgram entireAnswer_F2);
    void AddGeneralActionLog(InGameActionType actionType);
    void AddStartEndGameLog(StartEndStatus startEndStatus, PanelProgram entireAnswer_Main,
                            PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2);
    void AddViewResultPanelLog(int levelId, const std::string& levelName, int stageId,
                               const std::string& stageName, int questionId, const std::string& questionName);
    void AddClickResultPanelDifficultyLog(int levelId, const std::string& levelName, int stageId,
                                          const std::string& stageName, int questionId,
                                          const std::string& questionName);
    void AddClickResultPanelMainMenuLog(int levelId, const std::string& levelName, int stageId,
                                        const std::string& stageName, int questionId,
                                        const std::string& questionName);
    void AddClickResultPanelRestartBtnLog(int levelId, const std::string& levelName, int stageId,
                                          const std::string& stageName, int questionId,
                                          const std::string& questionName);
    void AddClickResultPanelNextBtnLog(int levelId, const std::string& levelName, int stageId,
                                       const std::string& stageName, int questionId,
                                       const std::string& questionName);

    // --- Tutorials (every mode) -----------------------------------------------------------------
    // With isNeedInGameDetailsLog the account store's level, chapter and stage follow the tip code.
    void AddTutorialLog(MicroBehaviourEnum::Tutorial tutorialType, bool isNeedInGameDetailsLog);

    // --- Program code strings -------------------------------------------------------------------
    // A panel's program as codes separated by commas, loops and conditions as opener, body, closer:
    // F,LP_L3,TR,F,LP_end,IF_Cs,C,IF_end,F1. "" for a missing or empty program.
    static std::string ConstructCommandListString(PanelProgram entireAnswer);
    // The blocks' texts joined, each ending with a comma; "" for no blocks.
    static std::string ConstructCommandListString(const std::vector<AnswerJSON>& answerJSONList);
    // One block's text, ending with a comma.
    static std::string ConstructCommandListString(const AnswerJSON& answerJSON);

private:
    // The common path: the gates, the envelope (with the ids first when asked), the type's members
    // written by `construct`, and the text handed to the queue.
    template <class Construct>
    void AddLog(LogType logType, bool isNeedInGameDetailsLog, Construct&& construct);

    // Member writers of a record's "content".
    static void AddActionToNode(nlohmann::ordered_json& node,
                                MicroBehaviourEnum::GeneralActionType actionType);
    static void AddActionToNode(nlohmann::ordered_json& node, InGameActionType actionType);
    static void AddActionToNode(nlohmann::ordered_json& node, StartEndStatus startEndStatus);
    static void AddActionTextToNode(nlohmann::ordered_json& node, const std::string& actionText);
    static void AddCommandToNode(nlohmann::ordered_json& node, CommandActions commandAction);
    static void AddRejectedReasonToNode(nlohmann::ordered_json& node, RejectedReason rejectedReason);
    static void AddAcceptedLocationToNode(nlohmann::ordered_json& node, Panel panel);
    static void AddAcceptedOrderToNode(nlohmann::ordered_json& node, int order);
    static void AddRejectedLocationToNode(nlohmann::ordered_json& node, Panel panel);
    static void AddRejectedOrderToNode(nlohmann::ordered_json& node, int order);
    static void AddLocationToNode(nlohmann::ordered_json& node, Panel panel);
    static void AddOrderToNode(nlohmann::ordered_json& node, int order);
    static void AddTargetToNode(nlohmann::ordered_json& node, SpecialTarget specialTarget);
    static void AddTargetToNode(nlohmann::ordered_json& node, LoopTypeEnum loopType);
    static void AddTargetToNode(nlohmann::ordered_json& node, IfTypeEnum ifType);
    static void AddMainPanelCommandListToNode(nlohmann::ordered_json& node, PanelProgram entireAnswer);
    static void AddFunction1PanelCommandListToNode(nlohmann::ordered_json& node, PanelProgram entireAnswer);
    static void AddFunction2PanelCommandListToNode(nlohmann::ordered_json& node, PanelProgram entireAnswer);
    static void AddPanelProgramsToNode(nlohmann::ordered_json& node, PanelProgram entireAnswer_Main,
                                       PanelProgram entireAnswer_F1, PanelProgram entireAnswer_F2);
    // The menus' and result panel's records of one question: "action", the text the builder makes of
    // the names, then the three ids passed in.
    using QuestionTextBuilder = std::string (*)(const std::string&, const std::string&, const std::string&);
    void AddQuestionLog(LogType logType, MicroBehaviourEnum::GeneralActionType action,
                        QuestionTextBuilder actionText, int levelId, const std::string& levelName,
                        int stageId, const std::string& stageName, int questionId,
                        const std::string& questionName);
    // A record with only "action" and a fixed "action_text".
    void AddFixedTextLog(LogType logType, MicroBehaviourEnum::GeneralActionType action,
                         std::string_view actionText);

    static void AppendBlockList(const std::vector<AnswerJSON>& blocks, std::string& out);
    static void AppendBlock(const AnswerJSON& block, std::string& out);
};

}  // namespace tw::analytics

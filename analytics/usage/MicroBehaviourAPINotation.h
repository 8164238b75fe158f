// What the log service receives inside a usage record: member names, action texts and their
// templates, the short codes of the program's enumerations and the naming of levels, stages and
// questions. Static; the code tables are built once on first use and only read afterwards, so any
// thread may read them once built (the game calls from the main thread).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/CommandDetails.h"
#include "core/LCEnum.h"

namespace tw::analytics {

class MicroBehaviourAPINotation {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using LoopTypeEnum = commands::CommandDetails::LoopTypeEnum;
    using IfTypeEnum = commands::CommandDetails::IfTypeEnum;

    // Member names of a record's "content".
    static constexpr std::string_view ActionParamKey = "action";
    static constexpr std::string_view ActionTextParamKey = "action_text";
    static constexpr std::string_view CommandParamKey = "cmd";
    static constexpr std::string_view RejectedReasonParamKey = "rej";
    static constexpr std::string_view AcceptedLocationParamKey = "ac_loc";
    static constexpr std::string_view AcceptedOrderParamKey = "ac_order";
    static constexpr std::string_view RejectedLocationParamKey = "rej_loc";
    static constexpr std::string_view RejectedOrderParamKey = "rej_order";
    static constexpr std::string_view LocationParamKey = "loc";
    static constexpr std::string_view OrderParamKey = "order";
    static constexpr std::string_view TargetParamKey = "target";
    static constexpr std::string_view MainPanelCommandListParamKey = "current_M";
    static constexpr std::string_view Function1PanelCommandListParamKey = "current_F1";
    static constexpr std::string_view Function2PanelCommandListParamKey = "current_F2";

    // Fixed action texts.
    static constexpr std::string_view ViewSplashActionText = "00_splash";
    static constexpr std::string_view ClickLoginBtnActionText = "01_login_view";
    static constexpr std::string_view ClickLoginGoBtnActionText = "01_login_go";
    static constexpr std::string_view ClickLoginCrossBtnActionText = "01_login_close";
    static constexpr std::string_view ViewLoginErrorActionText = "01_login_error";
    static constexpr std::string_view ClickPlayWithFriendsActionText = "02_playground";
    static constexpr std::string_view ClickSettingActionText = "02_setting";
    static constexpr std::string_view ClickSettingMusicActionText = "02_setting_music";
    static constexpr std::string_view ClickSettingSoundActionText = "02_setting_sound";
    static constexpr std::string_view ClickSettingLanguageActionText = "02_setting_language";
    static constexpr std::string_view ClickSettingLogoutActionText = "02_setting_logout";
    static constexpr std::string_view ClickSettingCrossBtnActionText = "02_setting_close";

    // Action-text templates, filled by the builders below.
    static constexpr std::string_view SelectProgramTypeActionText = "02_select_mode_{1}";
    static constexpr std::string_view ClickLevelListActionText = "02_selectpage_level_{1}";
    static constexpr std::string_view SelectLevelActionText = "02_level_{1}_{2}";
    static constexpr std::string_view SelectStageActionText = "03_{1}";
    static constexpr std::string_view SelectQuestionActionText = "04_{1}_play";
    static constexpr std::string_view PlayQuestionActionText = "05_{1}_join";
    static constexpr std::string_view CancelSelectQuestionActionText = "05_{1}_close";
    static constexpr std::string_view ViewResultPanelActionText = "07_{1}_result";
    static constexpr std::string_view ResultPanelDifficultyActionText = "07_{1}_result_bar";
    static constexpr std::string_view ResultPanelMainMenuActionText = "07_{1}_result_back";
    static constexpr std::string_view ResultPanelRestartBtnActionText = "07_{1}_result_re";
    static constexpr std::string_view ResultPanelNextBtnActionText = "07_{1}_result_next";

    // Naming of levels, stages and questions: level 2, stage 5, question 3 is l2-c5-m3.
    static constexpr std::string_view LevelNameNotation = "l{1}";
    static constexpr std::string_view StageNameNotation = "c{1}";
    static constexpr std::string_view QuestionNameNotation = "m{1}";
    static constexpr std::string_view NameConnector = "-";
    static constexpr std::string_view SuffixConnector = "_";
    static constexpr std::string_view EndSuffix = "end";

    MicroBehaviourAPINotation() = delete;

    // The code tables.
    static const std::map<core::LCEnum::ProgramType, std::string>& LCProgramTypeStrDict();
    static const std::map<MicroBehaviourEnum::GeneralActionType, std::string>& GeneralActionTypeStrDict();
    static const std::map<MicroBehaviourEnum::InGameActionType, std::string>& InGameActionTypeStrDict();
    static const std::map<CommandActions, std::string>& CommandActionStrDict();
    static const std::map<MicroBehaviourEnum::Panel, std::string>& PanelStrDict();
    static const std::map<MicroBehaviourEnum::RejectedReason, int>& RejectedReasonIntDict();
    static const std::map<LoopTypeEnum, std::string>& LoopTypeStrDict();
    static const std::map<IfTypeEnum, std::string>& IfTypeStrDict();
    static const std::map<MicroBehaviourEnum::SpecialTarget, std::string>& SpecialTargetStrDict();
    static const std::map<MicroBehaviourEnum::StartEndStatus, std::string>& StartEndStatusStrDict();
    static const std::map<MicroBehaviourEnum::Tutorial, std::string>& TutorialStrDict();

    // Lookups: the table's entry; for a key without one the member's name (LearningKit, Stop,
    // None), or the decimal digits of a value that is no member at all.
    static std::string GetLCProgramTypeStr(core::LCEnum::ProgramType programType);
    static std::string GetGeneralActionTypeStr(MicroBehaviourEnum::GeneralActionType actionType);
    static std::string GetInGameActionTypeStr(MicroBehaviourEnum::InGameActionType actionType);
    static std::string GetCommandActionStr(CommandActions commandAction);
    static std::string GetLoopIfDetailsStr(LoopTypeEnum loopType);
    static std::string GetLoopIfDetailsStr(IfTypeEnum ifType);
    static std::string GetPanelStr(MicroBehaviourEnum::Panel panel);
    // The reason's own number; -1 for a value that is no reason.
    static int GetRejectedReasonInt(MicroBehaviourEnum::RejectedReason rejectedReason);
    static std::string GetSpecialTargetStr(MicroBehaviourEnum::SpecialTarget specialTarget);
    static std::string GetStartEndStatusStr(MicroBehaviourEnum::StartEndStatus status);
    static std::string GetTutorialStr(MicroBehaviourEnum::Tutorial tutorial);

    // Loop and condition codes of program strings: LP_L3 opens a loop of 3 and LP_end closes it;
    // IF_Cs opens a condition and IF_end closes it.
    static std::string GetLoopIfFullNameStr(bool isEndPoint, LoopTypeEnum loopType);
    static std::string GetLoopIfFullNameStr(bool isEndPoint, IfTypeEnum ifType);

    // l<level>, l<level>-c<stage>, l<level>-c<stage>-m<question>; an empty name leaves only its letter.
    static std::string GetLevelName(const std::string& levelName);
    static std::string GetStageName(const std::string& levelName, const std::string& stageName);
    static std::string GetQuestionName(const std::string& levelName, const std::string& stageName,
                                       const std::string& questionName);

    // Action-text builders, one per template.
    static std::string GetSelectProgramTypeActionText(core::LCEnum::ProgramType programType);
    static std::string GetClickLevelListActionText(core::LCEnum::ProgramType programType);
    // The level name goes in bare, without the l: full-version level 2 is 02_level_lc_2.
    static std::string GetSelectLevelActionText(core::LCEnum::ProgramType programType,
                                                const std::string& levelName);
    static std::string GetSelectStageActionText(const std::string& levelName, const std::string& stageName);
    static std::string GetSelectQuestionActionText(const std::string& levelName, const std::string& stageName,
                                                   const std::string& questionName);
    static std::string GetPlayQuestionActionText(const std::string& levelName, const std::string& stageName,
                                                 const std::string& questionName);
    static std::string GetCancelSelectQuestionActionText(const std::string& levelName,
                                                         const std::string& stageName,
                                                         const std::string& questionName);
    static std::string GetViewResultPanelActionText(const std::string& levelName,
                                                    const std::string& stageName,
                                                    const std::string& questionName);
    static std::string GetResultPanelDifficultyActionText(const std::string& levelName,
                                                          const std::string& stageName,
                                                          const std::string& questionName);
    static std::string GetResultPanelMainMenuBtnActionText(const std::string& levelName,
                                                           const std::string& stageName,
                                                           const std::string& questionName);
    static std::string GetResultPanelRestartBtnActionText(const std::string& levelName,
                                                          const std::string& stageName,
                                                          const std::string& questionName);
    static std::string GetResultPanelNextBtnActionText(const std::string& levelName,
                                                       const std::string& stageName,
                                                       const std::string& questionName);
};

}  // namespace tw::analytics

/*
 * Turns enumeration values and level, stage and question names into the text that usage records
 * carry. The string lookups share one helper that tries the code table, then a short list of
 * names, then the value's digits, so a value outside the table still gives text; the rejected
 * reason is the exception and gives a number. Names are built in steps, stage on level and
 * question on stage, and most action-text builders put a finished name into a template. Nothing
 * changes once a table is built, so the calls can come in any order.
 */
#include "analytics/usage/MicroBehaviourAPINotation.h"

#include <optional>
#include <type_traits>
#include <vector>

#include "core/GameUtilConversions.h"

namespace tw::analytics {
namespace {

using Enum = MicroBehaviourEnum;
using Notation = MicroBehaviourAPINotation;
using Core = Tamblewood::Core::GameUtilConversions;

// The entry of the key; else the name of a member without a code; else the value's digits.
template <class Key>
std::string CodeOf(const std::map<Key, std::string>& table, Key key,
                   const std::map<Key, std::string_view>& namesWithoutCode = {}) {
    // The table is asked before the list of names, so a member that gains a code needs just a
    // table entry; its entry among the names is then no longer reached.
    if (auto found = table.find(key); found != table.end()) return found->second;
    if (auto named = namesWithoutCode.find(key); named != namesWithoutCode.end())
        return std::string(named->second);
    // std::to_string does not accept a scoped enumeration, so the key is cast to its underlying
    // integer first. The sign survives: an InGameActionType of -3 gives "-3".
    return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
}

// Placeholders count from 1 in the order of the values: "02_level_{1}_{2}" with "lc" and "2"
// becomes "02_level_lc_2". A builder must therefore list its values in the order the template
// numbers them.
std::string Fill(std::string_view templateText, std::vector<std::optional<std::string>> values) {
    return Core::TWStringReplace(templateText, values);
}

}  // namespace

const std::map<core::LCEnum::ProgramType, std::string>& Notation::LCProgramTypeStrDict() {
    using P = core::LCEnum::ProgramType;
    // Undefined, LearningKit, Tinkerweek and Pebblerun are left out because they have no code;
    // GetLCProgramTypeStr supplies their names. Code that reads this table directly must expect
    // find to miss for them.
    static const std::map<P, std::string> table = {
        {P::FullVersion, "lc"}, {P::Explorer, "lcep"}, {P::HourOfCode, "lchoc"}};
    return table;
}

const std::map<Enum::GeneralActionType, std::string>& Notation::GeneralActionTypeStrDict() {
    using G = Enum::GeneralActionType;
    // These texts go into the same "action" member as the in-game and the start and end codes. No
    // text stands in more than one of the three tables, so the value alone tells which kind of
    // action it is; a new code should keep that.
    static const std::map<G, std::string> table = {{G::Default, "Default"}, {G::Click, "Click"}};
    return table;
}

const std::map<Enum::InGameActionType, std::string>& Notation::InGameActionTypeStrDict() {
    using A = Enum::InGameActionType;
    static const std::map<A, std::string> table = {{A::GetCommand, "Get"},
                                                   {A::PutCommand, "Put"},
                                                   {A::OpenLoopIf, "Open"},
                                                   {A::SelectLoopIf, "Select"},
                                                   {A::SwitchToMain, "SwitchM"},
                                                   {A::SwitchToF1, "SwitchF1"},
                                                   {A::SwitchToF2, "SwitchF2"},
                                                   {A::Reset, "Reset"},
                                                   {A::Run, "Run"},
                                                   {A::Stop, "Stop"},
                                                   {A::Pause, "Pause"},
                                                   {A::Resume, "Resume"},
                                                   {A::FastForward, "Fast"},
                                                   {A::AR, "AR"}};
    return table;
}

const std::map<Notation::CommandActions, std::string>& Notation::CommandActionStrDict() {
    using C = CommandActions;
    // Program strings join these codes with commas and use "_" to set off a loop or condition
    // detail, so a code must contain neither. Codes are unique within one table only: "N" is Up
    // here but NotInPanel among the panels.
    static const std::map<C, std::string> table = {
        {C::Up, "N"},          {C::Down, "S"},        {C::Left, "W"},         {C::Right, "E"},
        {C::Forward, "F"},     {C::RotateLeft, "TL"}, {C::RotateRight, "TR"}, {C::Collect, "C"},
        {C::Jump, "J"},        {C::Loop, "LP"},       {C::If, "IF"},          {C::FunctionOne, "F1"},
        {C::FunctionTwo, "F2"}};
    return table;
}

const std::map<Enum::Panel, std::string>& Notation::PanelStrDict() {
    using P = Enum::Panel;
    static const std::map<P, std::string> table = {
        {P::NotInPanel, "N"}, {P::Main, "M"}, {P::Function1, "F1"}, {P::Function2, "F2"}};
    return table;
}

const std::map<Enum::RejectedReason, int>& Notation::RejectedReasonIntDict() {
    using R = Enum::RejectedReason;
    // The numbers equal the enumeration's own values. The table is there to tell a known reason
    // from a stray number, which a plain cast could not do.
    static const std::map<R, int> table = {
        {R::None, 0}, {R::Tutorial_Get, 1}, {R::UsedUp, 2}, {R::Tutorial_Put, 3}, {R::TooMuchLayers, 4}};
    return table;
}

const std::map<Notation::LoopTypeEnum, std::string>& Notation::LoopTypeStrDict() {
    using L = LoopTypeEnum;
    static const std::map<L, std::string> table = {{L::LoopCountOne, "L1"},   {L::LoopCountTwo, "L2"},
                                                   {L::LoopCountThree, "L3"}, {L::LoopCountFour, "L4"},
                                                   {L::LoopCountFive, "L5"},  {L::LoopCountInfinity, "Linf"}};
    return table;
}

const std::map<Notation::IfTypeEnum, std::string>& Notation::IfTypeStrDict() {
    using I = IfTypeEnum;
    static const std::map<I, std::string> table = {
        {I::GoodCrystal, "Cs"}, {I::CanGoLeft, "Cl"}, {I::CanGoRight, "Cr"}, {I::CantGoForward, "Cc"}};
    return table;
}

const std::map<Enum::SpecialTarget, std::string>& Notation::SpecialTargetStrDict() {
    using S = Enum::SpecialTarget;
    // Shares the "target" member with the loop and condition codes, so these texts must stay
    // different from "L1" to "Linf" and from "Cs", "Cl", "Cr" and "Cc".
    static const std::map<S, std::string> table = {
        {S::OpenLoopList, "LPT"}, {S::OpenIfList, "IFC"}, {S::UnselectLoopIfList, "N"}};
    return table;
}

const std::map<Enum::StartEndStatus, std::string>& Notation::StartEndStatusStrDict() {
    using S = Enum::StartEndStatus;
    static const std::map<S, std::string> table = {
        {S::StartGame, "Start"}, {S::WinGame, "Win"}, {S::LeaveGame, "Leave"}};
    return table;
}

const std::map<Enum::Tutorial, std::string>& Notation::TutorialStrDict() {
    // The tip list is a macro that applies its argument to each tip. The Tutorial enumeration
    // expands the same list into its members, so a tip added to the list gets its number and its
    // code together.
    static const std::map<Enum::Tutorial, std::string> table = {
#define TW_TUTORIAL_ENTRY(name, code) {Enum::Tutorial::name, code},
        TW_TUTORIAL_TIPS(TW_TUTORIAL_ENTRY)
#undef TW_TUTORIAL_ENTRY
    };
    return table;
}

std::string Notation::GetLCProgramTypeStr(core::LCEnum::ProgramType programType) {
    using P = core::LCEnum::ProgramType;
    // Keeps a record readable for members without a code: "Pebblerun" instead of a bare number.
    // The views point at string literals, which live as long as the program.
    static const std::map<P, std::string_view> names = {{P::Undefined, "Undefined"},
                                                        {P::LearningKit, "LearningKit"},
                                                        {P::Tinkerweek, "Tinkerweek"},
                                                        {P::Pebblerun, "Pebblerun"}};
    return CodeOf(LCProgramTypeStrDict(), programType, names);
}

std::string Notation::GetGeneralActionTypeStr(Enum::GeneralActionType actionType) {
    return CodeOf(GeneralActionTypeStrDict(), actionType);
}

std::string Notation::GetInGameActionTypeStr(Enum::InGameActionType actionType) {
    return CodeOf(InGameActionTypeStrDict(), actionType);
}

std::string Notation::GetCommandActionStr(CommandActions commandAction) {
    // Without these two entries both members would come out as digits, just like a value outside
    // the enumeration.
    static const std::map<CommandActions, std::string_view> names = {
        {CommandActions::Stop, "Stop"}, {CommandActions::TotalCommands, "TotalCommands"}};
    return CodeOf(CommandActionStrDict(), commandAction, names);
}

// The argument's type picks the table, so a plain integer does not compile here and must be cast
// to one of the two enumerations first. A loop type without an entry comes out as its digits,
// since no names are passed.
std::string Notation::GetLoopIfDetailsStr(LoopTypeEnum loopType) {
    return CodeOf(LoopTypeStrDict(), loopType);
}

std::string Notation::GetLoopIfDetailsStr(IfTypeEnum ifType) { return CodeOf(IfTypeStrDict(), ifType); }

std::string Notation::GetPanelStr(Enum::Panel panel) { return CodeOf(PanelStrDict(), panel); }

int Notation::GetRejectedReasonInt(Enum::RejectedReason rejectedReason) {
    const auto& table = RejectedReasonIntDict();
    // find is used because an unknown reason has to end in -1, not in an exception: 4 gives 4,
    // while 5 gives -1.
    auto found = table.find(rejectedReason);
    return found == table.end() ? -1 : found->second;
}

std::string Notation::GetSpecialTargetStr(Enum::SpecialTarget specialTarget) {
    return CodeOf(SpecialTargetStrDict(), specialTarget);
}

std::string Notation::GetStartEndStatusStr(Enum::StartEndStatus status) {
    return CodeOf(StartEndStatusStrDict(), status);
}

std::string Notation::GetTutorialStr(Enum::Tutorial tutorial) {
    static const std::map<Enum::Tutorial, std::string_view> names = {{Enum::Tutorial::None, "None"}};
    return CodeOf(TutorialStrDict(), tutorial, names);
}

std::string Notation::GetLoopIfFullNameStr(bool isEndPoint, LoopTypeEnum loopType) {
    // A closing code ignores loopType: LoopCountThree gives "LP_L3" when opening and "LP_end" when
    // closing. The parentheses are needed because + binds tighter than the conditional operator.
    return GetCommandActionStr(CommandActions::Loop) + std::string(SuffixConnector) +
           (isEndPoint ? std::string(EndSuffix) : GetLoopIfDetailsStr(loopType));
}

std::string Notation::GetLoopIfFullNameStr(bool isEndPoint, IfTypeEnum ifType) {
    // For a closing code the type of ifType still matters, though its value does not: it selects
    // this overload and so "IF_end" instead of "LP_end".
    return GetCommandActionStr(CommandActions::If) + std::string(SuffixConnector) +
           (isEndPoint ? std::string(EndSuffix) : GetLoopIfDetailsStr(ifType));
}

std::string Notation::GetLevelName(const std::string& levelName) {
    return Fill(LevelNameNotation, {levelName});
}

std::string Notation::GetStageName(const std::string& levelName, const std::string& stageName) {
    // The connector is added without looking at the names: "2" and "5" give "l2-c5", and an empty
    // stage name leaves "l2-c".
    return GetLevelName(levelName) + std::string(NameConnector) + Fill(StageNameNotation, {stageName});
}

std::string Notation::GetQuestionName(const std::string& levelName, const std::string& stageName,
                                      const std::string& questionName) {
    // Extends the stage name, so a change to GetStageName or GetLevelName also changes each
    // question name and the action texts made from it.
    return GetStageName(levelName, stageName) + std::string(NameConnector) +
           Fill(QuestionNameNotation, {questionName});
}

std::string Notation::GetSelectProgramTypeActionText(core::LCEnum::ProgramType programType) {
    return Fill(SelectProgramTypeActionText, {GetLCProgramTypeStr(programType)});
}

std::string Notation::GetClickLevelListActionText(core::LCEnum::ProgramType programType) {
    return Fill(ClickLevelListActionText, {GetLCProgramTypeStr(programType)});
}

std::string Notation::GetSelectLevelActionText(core::LCEnum::ProgramType programType,
                                               const std::string& levelName) {
    return Fill(SelectLevelActionText, {GetLCProgramTypeStr(programType), levelName});
}

std::string Notation::GetSelectStageActionText(const std::string& levelName, const std::string& stageName) {
    // One placeholder takes the whole stage name, letters and connector included: "2" and "5" give
    // "03_l2-c5".
    return Fill(SelectStageActionText, {GetStageName(levelName, stageName)});
}

// This builder and the seven below it are passed by address to
// MicroBehaviourManager::AddQuestionLog, so all eight must keep the same parameters and return
// type.
std::string Notation::GetSelectQuestionActionText(const std::string& levelName, const std::string& stageName,
                                                  const std::string& questionName) {
    return Fill(SelectQuestionActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetPlayQuestionActionText(const std::string& levelName, const std::string& stageName,
                                                const std::string& questionName) {
    return Fill(PlayQuestionActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetCancelSelectQuestionActionText(const std::string& levelName,
                                                        const std::string& stageName,
                                                        const std::string& questionName) {
    return Fill(CancelSelectQuestionActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetViewResultPanelActionText(const std::string& levelName, const std::string& stageName,
                                                   const std::string& questionName) {
    // The result panel texts start alike and differ in their ending: question 3 gives
    // "07_l2-c5-m3_result" here, and the panel's controls add a further part such as "_bar" or
    // "_next".
    return Fill(ViewResultPanelActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetResultPanelDifficultyActionText(const std::string& levelName,
                                                         const std::string& stageName,
                                                         const std::string& questionName) {
    return Fill(ResultPanelDifficultyActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetResultPanelMainMenuBtnActionText(const std::string& levelName,
                                                          const std::string& stageName,
                                                          const std::string& questionName) {
    return Fill(ResultPanelMainMenuActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetResultPanelRestartBtnActionText(const std::string& levelName,
                                                         const std::string& stageName,
                                                         const std::string& questionName) {
    return Fill(ResultPanelRestartBtnActionText, {GetQuestionName(levelName, stageName, questionName)});
}

std::string Notation::GetResultPanelNextBtnActionText(const std::string& levelName,
                                                      const std::string& stageName,
                                                      const std::string& questionName) {
    return Fill(ResultPanelNextBtnActionText, {GetQuestionName(levelName, stageName, questionName)});
}

}  // namespace tw::analytics

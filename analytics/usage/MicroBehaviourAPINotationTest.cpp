/*
 * Pins the texts that usage records carry, so that a changed code, template or tip number fails
 * here. Codes are compared by sample with a list of expected strings, then come rejected reasons,
 * names and action texts. The rejected reasons and the tutorial tips are checked number by number,
 * and the tips also by prefix, uniqueness and group size. The tests change no shared data and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "analytics/usage/MicroBehaviourAPINotation.h"

namespace tw::analytics {
namespace {

using N = MicroBehaviourAPINotation;
using E = MicroBehaviourEnum;
using Actions = commands::CommandDetails::CommandActions;
using Loop = commands::CommandDetails::LoopTypeEnum;
using If = commands::CommandDetails::IfTypeEnum;
using Program = core::LCEnum::ProgramType;

// Takes samples, not each member, and adds the two fallbacks: the name for a member without a
// code, and the digits for a value that is no member. Rejected reasons and tips have tests of
// their own.
TEST(MicroBehaviourAPINotationTest, CodesOfEveryTable) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The closing pairs near the end use the same type as the opening ones before them, which
    // shows that the type's value has no effect on "LP_end" and "IF_end".
    const std::vector<Case> cases = {
        {N::GetLCProgramTypeStr(Program::FullVersion), "lc"},
        {N::GetLCProgramTypeStr(Program::Explorer), "lcep"},
        {N::GetLCProgramTypeStr(Program::HourOfCode), "lchoc"},
        {N::GetLCProgramTypeStr(Program::Undefined), "Undefined"},
        {N::GetLCProgramTypeStr(Program::LearningKit), "LearningKit"},
        {N::GetLCProgramTypeStr(Program::Tinkerweek), "Tinkerweek"},
        {N::GetLCProgramTypeStr(Program::Pebblerun), "Pebblerun"},
        {N::GetLCProgramTypeStr(static_cast<Program>(42)), "42"},
        {N::GetGeneralActionTypeStr(E::GeneralActionType::Default), "Default"},
        {N::GetGeneralActionTypeStr(E::GeneralActionType::Click), "Click"},
        {N::GetInGameActionTypeStr(E::InGameActionType::GetCommand), "Get"},
        {N::GetInGameActionTypeStr(E::InGameActionType::SwitchToF1), "SwitchF1"},
        {N::GetInGameActionTypeStr(E::InGameActionType::FastForward), "Fast"},
        {N::GetInGameActionTypeStr(E::InGameActionType::AR), "AR"},
        {N::GetInGameActionTypeStr(static_cast<E::InGameActionType>(-3)), "-3"},
        {N::GetCommandActionStr(Actions::Up), "N"},
        {N::GetCommandActionStr(Actions::Left), "W"},
        {N::GetCommandActionStr(Actions::RotateLeft), "TL"},
        {N::GetCommandActionStr(Actions::Loop), "LP"},
        {N::GetCommandActionStr(Actions::FunctionTwo), "F2"},
        {N::GetCommandActionStr(Actions::Stop), "Stop"},
        {N::GetCommandActionStr(Actions::TotalCommands), "TotalCommands"},
        {N::GetCommandActionStr(static_cast<Actions>(0)), "0"},
        {N::GetPanelStr(E::Panel::NotInPanel), "N"},
        {N::GetPanelStr(E::Panel::Function1), "F1"},
        {N::GetLoopIfDetailsStr(Loop::LoopCountFour), "L4"},
        {N::GetLoopIfDetailsStr(Loop::LoopCountInfinity), "Linf"},
        {N::GetLoopIfDetailsStr(If::GoodCrystal), "Cs"},
        {N::GetLoopIfDetailsStr(If::CantGoForward), "Cc"},
        {N::GetSpecialTargetStr(E::SpecialTarget::OpenLoopList), "LPT"},
        {N::GetSpecialTargetStr(E::SpecialTarget::UnselectLoopIfList), "N"},
        {N::GetStartEndStatusStr(E::StartEndStatus::LeaveGame), "Leave"},
        {N::GetLoopIfFullNameStr(false, Loop::LoopCountThree), "LP_L3"},
        {N::GetLoopIfFullNameStr(true, Loop::LoopCountThree), "LP_end"},
        {N::GetLoopIfFullNameStr(false, If::CanGoRight), "IF_Cr"},
        {N::GetLoopIfFullNameStr(true, If::CanGoRight), "IF_end"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists all wrong codes. The index
    // counts from 0: "case 7" is program type 42.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(MicroBehaviourAPINotationTest, RejectedReasonIsItsOwnNumberOrMinusOne) {
    // 0 to 4 covers None to TooMuchLayers. A new reason moves this bound and also the first value
    // expected to give -1 below.
    for (int reason = 0; reason <= 4; ++reason) {
        EXPECT_EQ(N::GetRejectedReasonInt(static_cast<E::RejectedReason>(reason)), reason);
    }
    // 5 and -1 are the nearest values on either side of the range. The casts are well defined
    // because the enumeration has int32_t as its fixed underlying type.
    EXPECT_EQ(N::GetRejectedReasonInt(static_cast<E::RejectedReason>(5)), -1);
    EXPECT_EQ(N::GetRejectedReasonInt(static_cast<E::RejectedReason>(-1)), -1);
}

TEST(MicroBehaviourAPINotationTest, NamesAndActionTexts) {
    EXPECT_EQ(N::GetStageName("2", "5"), "l2-c5");
    EXPECT_EQ(N::GetQuestionName("2", "5", "3"), "l2-c5-m3");
    EXPECT_EQ(N::GetQuestionName("2", "5", ""), "l2-c5-m");
    EXPECT_EQ(N::GetSelectStageActionText("2", "5"), "03_l2-c5");
    EXPECT_EQ(N::GetSelectQuestionActionText("2", "5", "3"), "04_l2-c5-m3_play");
    EXPECT_EQ(N::GetViewResultPanelActionText("2", "5", "3"), "07_l2-c5-m3_result");
    EXPECT_EQ(N::GetSelectLevelActionText(Program::FullVersion, "2"), "02_level_lc_2");
    // A program type without a code puts its member name into the template, so the text is longer
    // but still complete.
    EXPECT_EQ(N::GetSelectLevelActionText(Program::LearningKit, "7"), "02_level_LearningKit_7");
    EXPECT_EQ(N::GetSelectProgramTypeActionText(Program::HourOfCode), "02_select_mode_lchoc");
    EXPECT_EQ(N::GetClickLevelListActionText(Program::Undefined), "02_selectpage_level_Undefined");
}

TEST(MicroBehaviourAPINotationTest, TipCatalogueHasEveryTipOnceWithItsCode) {
    const auto& tips = N::TutorialStrDict();
    // Together with the loop below this rules out stray entries: with 297 keys and each of 1 to
    // 297 found, there is no room for another.
    ASSERT_EQ(tips.size(), 297u);
    std::set<std::string> codes;
    for (int value = 1; value <= E::TutorialTipCount; ++value) {
        auto found = tips.find(static_cast<E::Tutorial>(value));
        // Has to be an ASSERT: the next lines dereference found, which is undefined for end().
        ASSERT_NE(found, tips.end()) << value;
        EXPECT_EQ(found->second.rfind("tuto_", 0), 0u) << found->second;
        codes.insert(found->second);
    }
    // A set drops repeats, so a smaller size means that at least two tips have the same code.
    EXPECT_EQ(codes.size(), 297u) << "two tips share a code";
    // The groups of the catalogue, counted by code prefix.
    auto count = [&](std::string_view prefix) {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // tests for a prefix.
        return std::count_if(codes.begin(), codes.end(),
                             [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("tuto_00_"), 6);
    EXPECT_EQ(count("tuto_01_10101_"), 3);
    EXPECT_EQ(count("tuto_exp_"), 32);
    EXPECT_EQ(count("tuto_hoc_"), 25);
    EXPECT_EQ(count("tuto_lk_"), 85);
    // What the named groups leave over: they add up to 151, and 297 - 151 = 146. A new tip changes
    // either this number or its group's count, besides the total.
    EXPECT_EQ(codes.size() - 6 - 3 - 32 - 25 - 85, 146u);

    struct Case {
        E::Tutorial tip;
        int value;
        const char* code;
    };
    // Member, number and code are checked together, which catches a tip inserted in the middle of
    // the list: the later numbers would each move up by one.
    for (const Case& c :
         std::vector<Case>{{E::Tutorial::StartUpTip01, 1, "tuto_00_tip01"},
                           {E::Tutorial::FTU_Map, 9, "tuto_01_10101_map"},
                           {E::Tutorial::InGame_E0101_Tip1_1F_Get, 11, "tuto_exp_101_tip1_F_get"},
                           {E::Tutorial::InGame_HOC0105_Tip1, 66, "tuto_hoc_104_tip1"},
                           {E::Tutorial::InGame_10501_Tip01_C_Throw, 110, "tuto_10501_tip01_C_throw"},
                           {E::Tutorial::InGame_10703_Tip01_2F_Get, 123, "tuto_10703_tip01_2f_get"},
                           {E::Tutorial::InGame_20101_1F_Get, 139, "tuto_20101_1F_get"},
                           {E::Tutorial::InGame_LK0501_Tip01_C_Throw, 257, "tuto_lk_0501_tip01_C_throw"},
                           {E::Tutorial::InGame_LK1402_Tip06, 297, "tuto_lk_1402_tip06"}}) {
        EXPECT_EQ(static_cast<int>(c.tip), c.value) << c.code;
        EXPECT_EQ(N::GetTutorialStr(c.tip), c.code);
    }
    EXPECT_EQ(N::GetTutorialStr(E::Tutorial::None), "None");
    // 298 is the first number after the last tip, so it falls through to the digits.
    EXPECT_EQ(N::GetTutorialStr(static_cast<E::Tutorial>(298)), "298");
}

}  // namespace
}  // namespace tw::analytics

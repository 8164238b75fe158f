// One child's session on a stage with preset blocks, driven by the finger: blocks taken from the
// palette and given back within their counts and ceilings, used-up blocks and locked values
// refused, a loop count and a condition chosen; then the program's answer, two attempts and the
// star-condition counts, compared with texts written out by hand.
#include <gtest/gtest.h>

#include "editor/testing/EditorFixture.h"

namespace tw::commands {
namespace {

using Reason = analytics::MicroBehaviourEnum::RejectedReason;
using LoopType = CommandDetails::LoopTypeEnum;
using IfType = CommandDetails::IfTypeEnum;

class EditorSessionTest : public editor::testing::EditorFixture {
protected:
    // The star-condition counts in one line: blocks, loops by count, ifs by condition, calls.
    static std::string Describe(const CommandManagerDetails::ResultStarConditionJson& counts) {
        std::string text = "blocks=" + std::to_string(counts.numberOfCommands) + " loops";
        for (const auto& [count, loops] : counts.loopConditionDict) {
            text += " " + std::to_string(loops.loopCount) + ":" + std::to_string(loops.loopCommandCount);
        }
        text += " ifs";
        for (const auto& [condition, ifs] : counts.ifConditionDict) {
            text += " " + std::to_string(ifs.ifConditionId) + ":" + std::to_string(ifs.ifCommandCount);
        }
        return text + " f1=" + std::to_string(counts.functionOneCount) +
               " f2=" + std::to_string(counts.functionTwoCount);
    }
    using EditorFixture::Describe;
    engine::GameObject& Child(const engine::GameObject& block, std::string_view path) {
        return *block.FindChild(path);
    }
};

// The main panel at the end of the session, as the answer record writes it.
constexpr const char* kMainAnswer =
    R"({"answer":[)"
    R"({"id":0,"order":1,"actionId":7,"count":0,"condition":0,"child":[]},)"
    R"({"id":0,"order":2,"actionId":10,"count":3,"condition":0,"child":[)"
    R"({"id":0,"order":1,"actionId":11,"count":0,"condition":2,"child":[)"
    R"({"id":0,"order":1,"actionId":6,"count":0,"condition":0,"child":[]}]}]},)"
    R"({"id":0,"order":3,"actionId":14,"count":0,"condition":0,"child":[)"
    R"({"id":0,"order":1,"actionId":9,"count":0,"condition":0,"child":[]},)"
    R"({"id":0,"order":2,"actionId":10,"count":999,"condition":0,"child":[)"
    R"({"id":0,"order":1,"actionId":7,"count":0,"condition":0,"child":[]}]}]},)"
    R"({"id":0,"order":4,"actionId":10,"count":2,"condition":0,"child":[)"
    R"({"id":0,"order":1,"actionId":11,"count":0,"condition":4,"child":[)"
    R"({"id":0,"order":1,"actionId":7,"count":0,"condition":0,"child":[]}]}]}]})";

TEST_F(EditorSessionTest, AChildsSessionEndsInTheExpectedAnswerAttemptsAndStarCounts) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
    const engine::Vec2 gap = scene->PanelPoint(118);  // between the first block and the loop

    // The preset collect inside the loop is thrown away: its palette count is already at its ceiling.
    DragPlaced(*editor::LCActionBlocksAnswer::FromNode(Placed(1).GetCommandStructureChildList()[0]),
               scene->OutsidePoint());
    EXPECT_EQ(Describe(), "Fwd! Loop3{IfLeft{TurnR!}} Fn1");
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 2);

    // A new loop of two after the call, an if inside it whose condition becomes "can't go
    // forward", a forward inside the if.
    TakeFromPalette(Actions::Loop,
                    scene->PointOver(Placed(2), editor::CommandBlockTemplates::emptyWithChildHeight, true));
    editor::LCActionBlocksAnswer& loop = Placed(3);
    Tap(Child(loop.Owner(), "CountArea"));
    Tap(Child(*loop.Owner().GetComponent<editor::LCLoopActionBlock>()->GetPicker(), "Loop2"));
    EXPECT_EQ(TakeRecords().size(),
              7u);  // the collect's pick-up and throw-away, the loop's pick-up and drop, its picker's three
    TakeFromPalette(Actions::If,
                    scene->PointOver(loop, editor::CommandBlockTemplates::emptyWithChildHeight, true));
    editor::LCActionBlocksAnswer& ifBlock =
        *editor::LCActionBlocksAnswer::FromNode(loop.GetCommandStructureChildList().at(0));
    Tap(Child(ifBlock.Owner(), "CountArea"));
    Tap(Child(*ifBlock.Owner().GetComponent<editor::LCIfActionBlock>()->GetPicker(), "Condition4"));
    TakeFromPalette(Actions::Forward, scene->PointOver(ifBlock));
    EXPECT_EQ(Describe(), "Fwd! Loop3{IfLeft{TurnR!}} Fn1 Loop2{IfBlocked{Fwd}}");
    EXPECT_EQ(Palette(Actions::Loop).GetCountLimit(), 1);
    EXPECT_EQ(Palette(Actions::If).GetCountLimit(), 0);
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 2);
    // The if's pick-up and drop and its picker's three, the forward's pick-up and drop.
    EXPECT_EQ(TakeRecords().size(), 7u);

    // A collect taken and given back; a jump that is used up; an if that is used up now; the
    // preset loop's locked count.
    TakeFromPalette(Actions::Collect, gap);
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 1);
    DragPlaced(Placed(1), scene->OutsidePoint());
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 2);
    TakeFromPalette(Actions::Jump, gap);
    EXPECT_EQ(Palette(Actions::Jump).GetRejectedReason(), Reason::UsedUp);
    TakeFromPalette(Actions::If, gap);
    EXPECT_EQ(Palette(Actions::If).GetRejectedReason(), Reason::UsedUp);
    Tap(Child(Placed(1).Owner(), "CountArea"));
    EXPECT_FALSE(Editor().GetIsWithChildBlockContainerOpened());
    EXPECT_EQ(Describe(), "Fwd! Loop3{IfLeft{TurnR!}} Fn1 Loop2{IfBlocked{Fwd}}");

    EXPECT_EQ(Editor().GetAnswerJSONString(Panel::MainPanel), kMainAnswer);
    EXPECT_EQ(Describe(Editor().GetResultStarConditionJson()),
              "blocks=8 loops 1:0 2:1 3:1 4:0 5:0 999:0 ifs 1:0 2:1 3:0 4:1 f1=1 f2=0");

    // A stopped run and a won one, each saved as an attempt.
    scene->Result().crystals = 1;
    scene->Result().milliseconds = 41250;
    Editor().StopRunningSimulation(true, true);
    scene->Result().stars = 2;
    scene->Result().milliseconds = 63900;
    Editor().WinAndStopSimulation(true);
    const std::string main = std::string(kMainAnswer).substr(10, std::string(kMainAnswer).size() - 11);
    EXPECT_EQ(Editor().GetEntireGameResult().ToJsonText(),
              R"({"trialsList":[{"answer":)" + main +
                  R"(,"starCollected":0,"collectablesCollected":1,"timeSpend":41250,"order":1},{"answer":)" +
                  main + R"(,"starCollected":2,"collectablesCollected":1,"timeSpend":63900,"order":2}]})");
    EXPECT_EQ(Editor().GetEntireGameResult().GetMaxStarCollected(), 2);

    // A new question starts counting its attempts again.
    Editor().InitCommandManager(0, &conditions);
    Editor().StopRunningSimulation(true, true);
    EXPECT_EQ(
        Editor().GetEntireGameResult().ToJsonText(),
        R"({"trialsList":[{"answer":[],"starCollected":2,"collectablesCollected":1,"timeSpend":63900,"order":1}]})");
}

}  // namespace
}  // namespace tw::commands

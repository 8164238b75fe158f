// Preset blocks of a stage: read into the three panels with their locks, counts, conditions and
// function limits; malformed items refused or repaired, each with a logged message, and nothing
// else lost.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "editor/testing/EditorFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::commands {
namespace {

using editor::testing::EditorFixture;

// Presets come from a stage file through SetUpStage or as JSON text through SetUpPresets, and what
// was placed is compared as text from Describe. There braces hold a block's body, an exclamation
// mark follows a block whose isLocked is set and Loop* repeats forever. The lock of a count is not
// part of that text, so tests read it from the block's component.
class PresetCommandsTest : public EditorFixture {};

// Loads one stage that uses all three panels, then checks the parts the text does not show:
// limits, counts, focus, locks, pictures and picker options.
TEST_F(PresetCommandsTest, StagePresetsFillThePanelsWithLocksCountsConditionsAndFunctionLimits) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());

    EXPECT_EQ(Describe(Panel::MainPanel), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1");
    EXPECT_EQ(Describe(Panel::FunctionOne), "Jump Loop*{Fwd}");
    EXPECT_EQ(Describe(Panel::FunctionTwo), "TurnL");
    EXPECT_EQ(Editor().GetCommandLimit(Panel::MainPanel), 12);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionOne), 4);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionTwo), 2);
    // Nested blocks count as well: Fwd, Loop3, Collect, IfLeft, TurnR and Fn1 make 6, and Jump,
    // Loop* and Fwd make 3 in function one.
    EXPECT_EQ(Editor().GetCurrentCommandCount(Panel::MainPanel), 6);
    EXPECT_EQ(Editor().GetCurrentCommandCount(Panel::FunctionOne), 3);
    // Filling the function panels must not leave one of them in focus.
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::MainPanel);

    auto* loop = Placed(1).Owner().GetComponent<editor::LCLoopActionBlock>();
    EXPECT_TRUE(loop->GetIsLoopNumberLock());
    EXPECT_EQ(loop->GetLoopNumberText(), "3");
    auto* forever = Placed(Panel::FunctionOne, 1).Owner().GetComponent<editor::LCLoopActionBlock>();
    EXPECT_EQ(forever->GetLoopNumberText(), "\u221E");
    // The if sits inside the loop, as its second child after Collect, so it is reached through the
    // structure and not through Placed.
    auto* ifBlock = editor::LCActionBlocksAnswer::FromNode(Placed(1).GetCommandStructureChildList()[1])
                        ->Owner()
                        .GetComponent<editor::LCIfActionBlock>();
    EXPECT_FALSE(ifBlock->GetIsIfConditionLock());
    // Left is the first shown option of this preset, which made it the condition; the flag keeps
    // later preset data from choosing again.
    EXPECT_TRUE(ifBlock->GetIsFirstConditionSet());
    EXPECT_EQ(ifBlock->GetIfImageSprite(), "CommandBlocks/condition_left");
    EXPECT_FALSE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::GoodCrystal));
    EXPECT_TRUE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CanGoLeft));
    EXPECT_TRUE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CanGoRight));
    EXPECT_FALSE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CantGoForward));
    // Presets take nothing from the palette and leave no usage record.
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 3);
    // The loops among the presets were not taken out of the palette's stock.
    EXPECT_EQ(Palette(Actions::Loop).GetCountLimit(), 2);
    EXPECT_TRUE(TakeRecords().empty());
}

// Preset blocks keep the anchors and pivot their template gave them; setting those again, as a block
// dropped into a panel has them set, leaves every part where it is, to the bit.
TEST_F(PresetCommandsTest, PresetBlocksAreAnchoredAtTheirTopLeftWithPartsWhereSettingThatAgainLeavesThem) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
    // x 0 is the left edge and y 1 the top.
    const engine::Vec2 topLeft{0, 1};
    std::vector<editor::LCActionBlocksAnswer*> blocks;
    // Lists a panel's blocks depth first, each parent ahead of its children. A lambda cannot name
    // itself, so it is handed itself as an argument in order to recurse.
    const auto collect = [&blocks](const CommandStructureBase& parent, const auto& self) -> void {
        for (CommandStructureBase* node : parent.GetCommandStructureChildList()) {
            blocks.push_back(editor::LCActionBlocksAnswer::FromNode(node));
            self(*node, self);
        }
    };
    for (Panel panel : {Panel::MainPanel, Panel::FunctionOne, Panel::FunctionTwo})
        collect(*Editor().GetCommandPanelStructureFromPanelType(panel), collect);
    // 6 in the main panel, 3 in function one and 1 in function two, nested blocks included.
    ASSERT_EQ(blocks.size(), 10u);
    std::size_t parts = 0;
    for (editor::LCActionBlocksAnswer* block : blocks) {
        auto& rect = *block->Owner().GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect.AnchorMin(), topLeft);
        EXPECT_EQ(rect.AnchorMax(), topLeft);
        EXPECT_EQ(rect.Pivot(), topLeft);
        // Positions are copied before the anchors and pivot are set again; read afterwards, they
        // would have nothing to be compared with.
        std::vector<std::pair<engine::GameObject*, engine::Vec3>> below;
        const auto walk = [&below](engine::GameObject& object, const auto& self) -> void {
            for (engine::GameObject* child : object.Children()) {
                below.emplace_back(child, child->GetTransform().LocalPosition());
                self(*child, self);
            }
        };
        // Goes through all levels below the block, so parts of nested child blocks are compared
        // too.
        walk(block->Owner(), walk);
        rect.SetAnchors(topLeft, topLeft);
        rect.SetPivot(topLeft);
        for (const auto& [part, before] : below) {
            const engine::Vec3 after = part->GetTransform().LocalPosition();
            // Comparing bytes is stricter than ==, which would let 0.0 and -0.0 pass as equal.
            EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << part->Name();
        }
        parts += below.size();
    }
    // Keeps the test from passing on an empty walk: the 10 blocks must have given more than 80
    // compared parts.
    EXPECT_GT(parts, 8 * blocks.size());
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

// A malformed item costs at most itself and what it holds. Each case checks both the message and
// what the three panels contain afterwards, so a neighbour lost along with the bad item would
// show.
TEST_F(PresetCommandsTest, MalformedPresetItemsAreRefusedOrRepairedAndTheRestIsPlaced) {
    // main, functionOne and functionTwo are the expected texts from Describe; an empty one means
    // an empty panel.
    struct Case {
        const char* name;
        const char* presets;
        const char* main;
        const char* functionOne;
        const char* functionTwo;
        const char* logged;  // a fragment of the logged message
    };
    // The logged path leads to the item: presetCommand[0].commands[1] is the second entry in the
    // first item's body. A call inside a function goes together with its own commands, while its
    // neighbours stay, hence "Fwd Jump". Some odd values are still read: a type given as the text
    // "7" places Fwd, and isLocked given as 1 locks, whereas "yes" is reported and leaves the
    // block unlocked.
    const Case cases[] = {
        {"unknown and non-block types", R"([{"type":7},{"type":42},{"type":13},{"type":0},{"type":8}])",
         "Fwd Collect", "", "", "presetCommand[1] names no block (type 42)"},
        {"missing type", R"([{"isLocked":true},{"type":7}])", "Fwd", "", "",
         "presetCommand[0] names no block (type missing)"},
        {"type as a word", R"([{"type":"seven"},{"type":"7"}])", "Fwd", "", "",
         "presetCommand[0] names no block (type unreadable)"},
        {"function one calling itself",
         R"([{"type":14,"inMain":true,"count":3,"commands":[{"type":7},{"type":14,"inMain":true,"commands":[{"type":8}]},{"type":9}]}])",
         "Fn1", "Fwd Jump", "", "presetCommand[0].commands[1] calls a function from inside a function panel"},
        {"function one calling two calling one",
         R"([{"type":14,"inMain":true,"commands":[{"type":15,"inMain":true,"count":1,"commands":[{"type":14,"inMain":true,"commands":[{"type":7}]}]}]},{"type":6}])",
         "Fn1 TurnR", "", "", "presetCommand[0].commands[0] calls a function from inside a function panel"},
        {"call inside a loop of a function",
         R"([{"type":14,"commands":[{"type":10,"count":2,"commands":[{"type":15,"inMain":true},{"type":8}]}]}])",
         "", "Loop2{Collect}", "",
         "presetCommand[0].commands[0].commands[0] calls a function from inside a function panel"},
        {"loop without a count", R"([{"type":10,"commands":[{"type":7}]}])", "Loop1{Fwd}", "", "",
         "presetCommand[0] is a loop without a count; it repeats once"},
        {"loop count outside the picker's", R"([{"type":10,"count":0},{"type":10,"count":7}])",
         "Loop1{} Loop1{}", "", "", "presetCommand[1].count 7 is not a loop count"},
        {"body that is no array", R"([{"type":10,"count":2,"commands":{"type":7}},{"type":8}])",
         "Loop2{} Collect", "", "", "presetCommand[0].commands is not an array"},
        {"lock that is no flag", R"([{"type":7,"isLocked":"yes"},{"type":8,"isLocked":1}])", "Fwd Collect!",
         "", "", "presetCommand[0].isLocked is not true or false"},
        {"conditions that are no array",
         R"([{"type":11,"condition":{"isShow":true},"commands":[{"type":7}]}])", "IfCrystal{Fwd}", "", "",
         "presetCommand[0].condition is not an array"},
        {"item that is no object", R"([7,{"type":8}])", "Collect", "", "",
         "presetCommand[0] is not an object"},
        {"list that is no array", R"({"type":7})", "", "", "", "presetCommand is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the check for this one.
        console.Clear();
        Editor().RemoveAllCommandsFromAllPanel(false);
        const Status status = SetUpPresets(c.presets);
        // Repaired items count as well: a loop without a count is placed as Loop1, yet the status
        // is not Ok.
        EXPECT_FALSE(status.Ok());
        EXPECT_NE(status.Message().find(c.logged), std::string::npos) << status.Message();
        // Refusals and repairs may differ in severity, so either will do.
        EXPECT_TRUE(console.Contains(engine::Console::Severity::Error, c.logged) ||
                    console.Contains(engine::Console::Severity::Warning, c.logged));
        EXPECT_EQ(Describe(Panel::MainPanel), c.main);
        EXPECT_EQ(Describe(Panel::FunctionOne), c.functionOne);
        EXPECT_EQ(Describe(Panel::FunctionTwo), c.functionTwo);
    }
}

// A call item does two things: it fills the function's panel and, if inMain is true, places the
// call in the main panel. The first item here does only the former, so its Fwd arrives without an
// Fn1 at that point.
TEST_F(PresetCommandsTest, CallItemsFillAndLimitTheirFunctionWhetherOrNotTheCallIsPlaced) {
    // The status is Ok although one count is text and the other items have none: unlike a loop, a
    // call may lack a count without being reported.
    ASSERT_TRUE(SetUpPresets(R"([{"type":14,"inMain":false,"count":"5","commands":[{"type":7}]},
                                 {"type":15,"inMain":true,"isLocked":true},
                                 {"type":14,"inMain":true,"commands":[{"type":8}]}])")
                    .Ok());

    // The order is that of the items with inMain true, so Fn2 comes before Fn1.
    EXPECT_EQ(Describe(Panel::MainPanel), "Fn2! Fn1");
    // A second call item appends to the function's body and replaces its limit; one without a
    // count leaves the function unlimited.
    EXPECT_EQ(Describe(Panel::FunctionOne), "Fwd Collect");
    // -1 means no limit; the 5 from the first item no longer holds after the third.
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionOne), -1);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionTwo), -1);
    EXPECT_EQ(Editor().GetCurrentCommandCount(Panel::FunctionOne), 2);
}

// Nesting past the limit is reported, but neither the outer block nor the item after it is lost.
TEST_F(PresetCommandsTest, PresetsNestedBeyondAnyPanelAreRefused) {
    std::string deep = R"({"type":7})";
    // Wraps the Fwd from the inside out in 40 loops, which is beyond the 32 levels named in the
    // message.
    for (int level = 0; level < 40; ++level) deep = R"({"type":10,"count":2,"commands":[)" + deep + "]}";
    const Status status = SetUpPresets("[" + deep + R"(,{"type":8}])");

    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(LoggedError("nests blocks deeper than 32 levels"));
    // The outermost loop is still placed, and with the Collect behind it the main panel has two
    // blocks at its top level.
    EXPECT_EQ(Root(Panel::MainPanel).GetCommandStructureChildList().size(), 2u);
    EXPECT_EQ(Placed(1).GetCommandAction(), Actions::Collect);
}

}  // namespace
}  // namespace tw::commands

/*
 * Holds three key-to-name tables and searches them backwards, from display name to key. Skill
 * names are derived from their keys, while level and chapter names are written out by hand. A
 * caller picks the table and passes it to getLanKey, which keeps no state of its own. Each table
 * is built on the first call to its accessor and shared by later calls.
 */
#include "ui/OWJLocaleUtil.h"

#include <algorithm>

namespace tw::ui {
namespace {

// Skill keys in table order; each display name is its key with blanks for the underscores.
constexpr const char* kStageSkillKeys[] = {
    "Simple_sequence",
    "Advanced_sequence",
    "Complex_sequence",
    "Loop_a_single_command",
    "Loop_multiple_commands",
    "Nested_loops",
    "Find_and_loop_patterns",
    "Basic_gameplay",
    "Arrange_commands",
    "Collect",
    "Short_sequence",
    "Medium_sequence",
    "Relative_direction",
    "Debug_existing_solution",
    "Add_commands",
    "Long_sequence",
    "Jump",
    "Rotate_view",
    "Find_Patterns",
    "Simplify_with_conditionals",
    "Optimize_with_loops",
    "Solve_uncertainty",
    "Optimize_with_conditionals",
    "No_stepping_on_the_same_tile_twice",
    "Long_and_complex_sequence",
    "Optimize_solution",
    "Debug_with_nested_loops",
    "Debug_with_pattern_finding",
    "Debug_with_variation_of_loops",
    "Optimize_existing_solution",
    "Optimize_with_loops_and_abstraction",
    "Simplify_with_loops",
    "Differentiate_crystal_types",
    "Focus_on_the_main_problem",
    "Understand_conditionals",
    "Review_loop_and_pattern",
    "Understand_condition_and_its_action",
    "Condition_with_multiple_actions",
    "Underlying_logic_of_conditionals",
    "Revise_preset_command",
    "Loops_and_conditionals",
    "Use_multiple_conditionals",
    "A_potential_situation_for_function",
    "Apply_preset_function",
    "Understand_a_set_of_commands",
    "Apply_multiple_functions",
    "Apply_function_as_a_pattern",
    "Comprehensive_use_of_commands",
    "Define_function_with_conditionals",
    "Define_two_functions",
    "Optimize_with_commands_comprehensively",
};

// Derives each name from its key, so a new skill needs only one new array entry:
// "Loop_a_single_command" becomes "Loop a single command". A skill whose display name holds an
// underscore or other punctuation missing from its key can't be expressed this way.
OWJLocaleUtil::Table MakeStageTable() {
    OWJLocaleUtil::Table table;
    for (const char* key : kStageSkillKeys) {
        std::string name = key;
        // Changes only the copy; the pair's key is taken from the array and keeps its underscores.
        std::replace(name.begin(), name.end(), '_', ' ');
        table.emplace_back(key, std::move(name));
    }
    return table;
}

}  // namespace

// The function-local static is initialised once even if several threads call first together, and
// the returned reference stays valid after the call.
const OWJLocaleUtil::Table& OWJLocaleUtil::stageLocalDic() {
    static const Table table = MakeStageTable();
    return table;
}

const OWJLocaleUtil::Table& OWJLocaleUtil::levelNameLocalDic() {
    static const Table table = {{"Foundation", "Foundation"},
                                {"Elementary", "Elementary"},
                                {"Advanced", "Advanced"},
                                {"Level_1", "Level 1"}};
    return table;
}

// Names are spelled out because numbered chapters end in a bracketed Roman numeral, which
// replacing underscores would not give: "Loops_2" pairs with "Loops (II)", not "Loops 2".
const OWJLocaleUtil::Table& OWJLocaleUtil::chapterNameDic() {
    static const Table table = {
        {"Sequences", "Sequences"},
        {"Loops", "Loops"},
        {"Collaboration", "Collaboration"},
        {"Sequences_1", "Sequences (I)"},
        {"Sequences_2", "Sequences (II)"},
        {"Sequences_3", "Sequences (III)"},
        {"Sequences_4", "Sequences (IV)"},
        {"Debugging", "Debugging"},
        {"Conditionals", "Conditionals"},
        {"Debugging_1", "Debugging (I)"},
        {"Collaboration_1", "Collaboration (I)"},
        {"Loops_1", "Loops (I)"},
        {"Loops_2", "Loops (II)"},
        {"Debugging_2", "Debugging (II)"},
        {"Collaboration_2", "Collaboration (II)"},
        {"Revision", "Revision"},
        {"Conditionals_1", "Conditionals (I)"},
        {"Conditionals_2", "Conditionals (II)"},
        {"Functions_1", "Functions (I)"},
        {"Functions_2", "Functions (II)"},
        {"Simple_Sequences_1", "Simple Sequences (I)"},
        {"Simple_Sequences_2", "Simple Sequences (II)"},
        {"Relative_Direction_1", "Relative Direction (I)"},
        {"Relative_Direction_2", "Relative Direction (II)"},
        {"Simple_Loops_1", "Simple Loops (I)"},
        {"Simple_Loops_2", "Simple Loops (II)"},
        {"Debugging_3", "Debugging (III)"},
        {"Advanced_Sequences", "Advanced Sequences"},
        {"Advanced_Loops", "Advanced Loops"},
        {"The_Final_Challenge", "The Final Challenge"},
        {"Nested_loops", "Nested loops"},
        {"Functions", "Functions"},
    };
    return table;
}

// Scans from the front and returns a copy of the key, so the result does not depend on the table's
// lifetime. With chapterNameDic, "Sequences (III)" gives "Sequences_3".
std::optional<std::string> OWJLocaleUtil::getLanKey(std::string_view value, const Table& table) {
    for (const auto& [key, name] : table) {
        // The match is exact, including case and spaces: "Nested loops" is found, "Nested Loops"
        // is not.
        if (name == value) return key;
    }
    return std::nullopt;
}

}  // namespace tw::ui

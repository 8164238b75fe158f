// Programs for tests and benchmarks, written in a short text form and built as real block trees
// under three panel roots that this object owns. Header-only so benchmarks can use it too.
//
// Text form: blocks separated by blanks, in program order. Names: Up Down Left Right TurnL TurnR
// Fwd Collect Jump Stop Fn1 Fn2; LoopN{..} with N 0..9 or * for forever; IfCrystal{..} IfLeft{..}
// IfRight{..} IfBlocked{..}. A '!' after the name locks the block: "Up Loop2!{Fwd! Collect} Down".
#pragma once

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandBlockStructure.h"
#include "commands/CommandOperationModel.h"
#include "commands/CommandPanelStructure.h"
#include "commands/IIfConditionEvaluator.h"

namespace tw::commands::testing {

using Actions = CommandDetails::CommandActions;
using IfType = CommandDetails::IfTypeEnum;
using Panel = CommandManagerDetails::PanelType;

struct NamedAction {
    std::string_view name;
    Actions action;
};

inline constexpr NamedAction namedActions[] = {
    {"Up", Actions::Up},
    {"Down", Actions::Down},
    {"Left", Actions::Left},
    {"Right", Actions::Right},
    {"TurnL", Actions::RotateLeft},
    {"TurnR", Actions::RotateRight},
    {"Fwd", Actions::Forward},
    {"Collect", Actions::Collect},
    {"Jump", Actions::Jump},
    {"Stop", Actions::Stop},
    {"Fn1", Actions::FunctionOne},
    {"Fn2", Actions::FunctionTwo},
    {"Loop", Actions::Loop},
    {"If", Actions::If},
};

struct NamedCondition {
    std::string_view name;
    IfType condition;
};

inline constexpr NamedCondition namedConditions[] = {
    {"Crystal", IfType::GoodCrystal},
    {"Left", IfType::CanGoLeft},
    {"Right", IfType::CanGoRight},
    {"Blocked", IfType::CantGoForward},
};

inline std::string ActionName(Actions action) {
    for (const NamedAction& named : namedActions) {
        if (named.action == action) {
            return std::string(named.name);
        }
    }
    return "Action" + std::to_string(static_cast<int>(action));
}

class TestProgram {
public:
    TestProgram() {
        panels[Panel::MainPanel] = &mainPanel;
        panels[Panel::FunctionOne] = &functionOne;
        panels[Panel::FunctionTwo] = &functionTwo;
    }
    TestProgram(std::string_view main, std::string_view fn1 = {}, std::string_view fn2 = {}) : TestProgram() {
        Fill(mainPanel, main);
        Fill(functionOne, fn1);
        Fill(functionTwo, fn2);
    }

    CommandPanelStructure& Root(Panel panel) { return *panels.at(panel); }
    const PanelStructureDict& Panels() const { return panels; }
    // Leaves a panel out of the map, as an editor without that panel would.
    void DropPanel(Panel panel) { panels.erase(panel); }

    // Builds the blocks of `text` and appends them under `parent`; gives the first one made.
    CommandBlockStructure* Fill(CommandStructureBase& parent, std::string_view text) {
        size_t at = 0;
        CommandBlockStructure* first = nullptr;
        ParseList(parent, text, at, first);
        if (at != text.size()) {
            throw std::invalid_argument("unexpected '" + std::string(text.substr(at)) + "'");
        }
        return first;
    }

    CommandBlockStructure& Make(Actions action, bool locked = false) {
        blocks.push_back(std::make_unique<CommandBlockStructure>(action, locked));
        return *blocks.back();
    }

    // The n-th block made (0-based, in text order).
    CommandBlockStructure& Block(size_t index) { return *blocks.at(index); }

    // The tree under `node` in the text form.
    static std::string Describe(const CommandStructureBase& node) {
        std::string text;
        for (const CommandStructureBase* child : node.GetCommandStructureChildList()) {
            if (!text.empty()) {
                text += ' ';
            }
            text += DescribeBlock(*child->AsBlock());
        }
        return text;
    }

    static std::string DescribeBlock(const CommandBlockStructure& block) {
        std::string text = ActionName(block.GetCommandAction());
        if (block.GetCommandAction() == Actions::Loop) {
            text += block.GetIsCurrentlyLoopInfinitely() ? "*" : std::to_string(block.GetLoopCount());
        } else if (block.GetCommandAction() == Actions::If) {
            for (const NamedCondition& named : namedConditions) {
                if (named.condition == block.GetCurrentIfType()) {
                    text += named.name;
                }
            }
        }
        if (block.GetIsLocked()) {
            text += '!';
        }
        if (block.IsWithChildStructure()) {
            text += "{" + Describe(block) + "}";
        }
        return text;
    }

private:
    void ParseList(CommandStructureBase& parent, std::string_view text, size_t& at,
                   CommandBlockStructure*& first) {
        while (true) {
            while (at < text.size() && text[at] == ' ') {
                ++at;
            }
            if (at >= text.size() || text[at] == '}') {
                return;
            }
            CommandBlockStructure& block = ParseBlock(text, at);
            CommandStructureBase::TransferCommandStructure(&block, &parent, -1);
            if (first == nullptr) {
                first = &block;
            }
            if (at < text.size() && text[at] == '{') {
                ++at;
                CommandBlockStructure* ignored = nullptr;
                ParseList(block, text, at, ignored);
                if (at >= text.size() || text[at] != '}') {
                    throw std::invalid_argument("missing '}'");
                }
                ++at;
            }
        }
    }

    CommandBlockStructure& ParseBlock(std::string_view text, size_t& at) {
        const size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '*')) {
            ++at;
        }
        const std::string_view word = text.substr(start, at - start);
        const bool locked = at < text.size() && text[at] == '!';
        at += locked ? 1 : 0;
        for (const NamedAction& named : namedActions) {
            if (word == named.name && named.action != Actions::Loop && named.action != Actions::If) {
                return Make(named.action, locked);
            }
        }
        if (word.starts_with("Loop") && word.size() == 5) {
            CommandBlockStructure& loop = Make(Actions::Loop, locked);
            loop.SetLoopCount(word[4] == '*' ? 999 : word[4] - '0');
            return loop;
        }
        for (const NamedCondition& named : namedConditions) {
            if (word.starts_with("If") && word.substr(2) == named.name) {
                CommandBlockStructure& ifBlock = Make(Actions::If, locked);
                ifBlock.SetCondition(named.condition);
                return ifBlock;
            }
        }
        throw std::invalid_argument("unknown block '" + std::string(word) + "'");
    }

    CommandPanelStructure mainPanel;
    CommandPanelStructure functionOne;
    CommandPanelStructure functionTwo;
    PanelStructureDict panels;
    std::vector<std::unique_ptr<CommandBlockStructure>> blocks;  // destroyed first; they leave the roots
};

// Answers if conditions from a script, in order, and repeats the last answer when it runs out;
// records each condition asked.
class ScriptedConditions : public IIfConditionEvaluator {
public:
    explicit ScriptedConditions(std::vector<bool> script = {false}) : answers(std::move(script)) {}

    bool CheckCurrentIfCondition(IfType ifType) override {
        asked.push_back(ifType);
        if (answers.empty()) {
            return false;
        }
        return next < answers.size() ? answers[next++] : answers.back();
    }

    std::vector<IfType> asked;

private:
    std::vector<bool> answers;
    size_t next = 0;
};

}  // namespace tw::commands::testing

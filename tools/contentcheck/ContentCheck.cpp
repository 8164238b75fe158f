/*
 * Walks the six learning programs from level to stage to question and gathers everything wrong
 * with their content as text, so one bad mission does not hide the next. For each question it
 * reads the map, the placed blocks and the model answer, plays the answer by the game's rules and
 * looks for a win without the mission's idea. ReadAnswerBook supplies the answers, CheckContent
 * does the walk, and the two Describe functions turn its report into text. The walk shares one
 * report, and each step writes into the last level and chapter added, so parents must be added
 * before their children.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "account/AccountStore.h"
#include "core/files/FrameworkConstant.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"
#include "tools/contentcheck/MissionProgram.h"
#include "tools/contentcheck/TutorialFit.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

namespace {

using Program = LCEnum::ProgramType;
using Actions = ProgramBlock::Actions;
using CollectableType = world::GameMapGeneralInfo::CollectableType;
using TileType = world::GameMapGeneralInfo::TileTypeV2;
using Json = nlohmann::json;

// This order is also the order of the report. Level and stage ids are compared across programs, so
// of two equal ids the one in the later program is reported.
constexpr Program programs[] = {Program::FullVersion, Program::Explorer,   Program::HourOfCode,
                                Program::LearningKit, Program::Tinkerweek, Program::Pebblerun};

// The readers say why they refused through Error() or, once moved to tw::Result, Message().
template <class Read>
std::string Why(const Read& read) {
    // The test depends on the template parameter, so the branch that does not fit the reader's
    // type is dropped and never has to compile. A type with both methods uses Error().
    if constexpr (requires { read.Error(); }) {
        return read.Error();
    } else {
        return read.Message();
    }
}

// A file that cannot be opened gives an empty text and no error, so callers notice it only when
// the text fails to read as what they expect. Binary mode keeps the bytes as they are, with no
// line ending conversion.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every layout of the magic boxes: which of `boxes` hide one of the `good` crystals.
std::vector<std::vector<bool>> BoxLayouts(int boxes, int good) {
    // Each number from 0 to 2^boxes - 1 stands for one layout, its bit i saying whether box i
    // hides a crystal; only those with exactly `good` bits set are kept. Three boxes with two
    // crystals keep 3, 5 and 6, which are boxes 0 and 1, boxes 0 and 2, and boxes 1 and 2.
    std::vector<std::vector<bool>> layouts;
    // Twelve boxes already mean 4096 masks, and each kept layout costs a full play, so larger
    // counts are refused. An empty result therefore means that no layout can be tried. It differs
    // from the result for no boxes and no crystals, which is one empty layout, so a map without
    // boxes is still played once.
    if (boxes > 12 || good > boxes) {
        return layouts;
    }
    for (unsigned mask = 0; mask < (1u << boxes); ++mask) {
        if (std::popcount(mask) == good) {
            std::vector<bool> layout;
            for (int box = 0; box < boxes; ++box) {
                layout.push_back((mask >> box) & 1u);
            }
            layouts.push_back(std::move(layout));
        }
    }
    return layouts;
}

// Words an outcome for a problem line. Only the unreadable ending carries the player's own detail;
// the final return is reached only by a value outside the enumeration.
std::string EndingText(const PlayOutcome& outcome) {
    switch (outcome.ending) {
        case PlayOutcome::Ending::Won:
            return "won";
        case PlayOutcome::Ending::ProgramEnded:
            return "the program ends before the flag";
        case PlayOutcome::Ending::BadCrystal:
            return "a bad crystal is collected";
        case PlayOutcome::Ending::TooManySteps:
            return "the program is still running after " + std::to_string(GridRulesPlayer::stepBudget) +
                   " steps";
        case PlayOutcome::Ending::Unreadable:
            return "the answer cannot run (" + outcome.detail + ")";
    }
    return "?";
}

// Searches depth first through the children of each block and stops at the first match, so a block
// deep inside a loop or condition counts as much as one at the top. An empty list gives false.
bool Uses(const BlockList& blocks, const std::function<bool(const ProgramBlock&)>& wanted) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const ProgramBlock& block) {
        return wanted(block) || Uses(block.children, wanted);
    });
}

// Looks in all three panels, whether or not the main panel calls the functions.
bool UsesAction(const PanelPrograms& answer, std::initializer_list<Actions> actions) {
    const auto wanted = [actions](const ProgramBlock& block) {
        return std::find(actions.begin(), actions.end(), block.action) != actions.end();
    };
    return Uses(answer.main, wanted) || Uses(answer.functionOne, wanted) || Uses(answer.functionTwo, wanted);
}

// The inner loop may sit at any depth below the outer one: a loop holding an if that holds a loop
// counts. A loop in a function panel that is called from a loop in the main panel does not, since
// each panel is looked at alone.
bool HasNestedLoop(const BlockList& blocks) {
    return Uses(blocks, [](const ProgramBlock& block) {
        return block.action == Actions::Loop &&
               Uses(block.children, [](const ProgramBlock& inner) { return inner.action == Actions::Loop; });
    });
}

// What a mission teaches or asks for, read from its model answer and its stage.
std::vector<std::string> ConceptsOf(const world::LCMapDataInfo& map, const StagePresets& presets,
                                    const PanelPrograms& answer) {
    std::vector<std::string> concepts;
    // Names are added in the order of the calls below, each at most once, and that order decides
    // how a chapter lists its new concepts.
    const auto add = [&concepts](bool holds, const char* name) {
        if (holds) concepts.emplace_back(name);
    };
    add(UsesAction(answer, {Actions::Up, Actions::Down, Actions::Left, Actions::Right}), "arrow moves");
    add(UsesAction(answer, {Actions::Forward}), "forward");
    add(UsesAction(answer, {Actions::RotateLeft, Actions::RotateRight}), "turns");
    add(UsesAction(answer, {Actions::Collect}), "collecting");
    add(UsesAction(answer, {Actions::Jump}), "jumps");
    add(UsesAction(answer, {Actions::Loop}), "loops");
    add(HasNestedLoop(answer.main) || HasNestedLoop(answer.functionOne) || HasNestedLoop(answer.functionTwo),
        "nested loops");
    // Only a main panel loop whose count is exactly 999 is counted here; the same loop in a
    // function panel adds just "loops".
    add(Uses(answer.main,
             [](const ProgramBlock& block) { return block.action == Actions::Loop && block.count == 999; }),
        "forever loops");
    add(UsesAction(answer, {Actions::If}), "conditions");
    add(UsesAction(answer, {Actions::FunctionOne, Actions::FunctionTwo}), "functions");
    add(UsesAction(answer, {Actions::FunctionOne}) && UsesAction(answer, {Actions::FunctionTwo}),
        "two functions");
    add(map.GetCollectableCountByType(CollectableType::BadCrystal) > 0, "bad crystals");
    add(map.GetCollectableCountByType(CollectableType::MagicBox) > 0, "magic boxes");
    add(!map.GetSwitchesPosList().empty(), "switches and doors");
    add(std::any_of(map.GetTileDict().begin(), map.GetTileDict().end(),
                    [](const auto& tile) { return tile.second == TileType::Broken; }),
        "broken tiles");
    add(Uses(presets.blocks.main, [](const ProgramBlock& block) { return block.locked; }), "locked blocks");
    // This and "locked blocks" exclude each other: one locked block anywhere in the placed main
    // program, even a nested one, makes it the latter. An empty main panel gives neither.
    add(!presets.blocks.main.empty() &&
            !Uses(presets.blocks.main, [](const ProgramBlock& block) { return block.locked; }),
        "changing a given program");
    return concepts;
}

// What the star rules ask for, as far as the search needs it: the third star's block limit and
// the crystals both stars ask for, and whether they count ifs or loops. Parts are read the way the
// star rating reads them: the first key found in the part, then the first operator.
struct StarRules {
    // Stays empty when the third star sets no upper limit on blocks; Search then uses the length
    // of the model answer instead.
    std::optional<int> blocks;
    // The larger demand of the two stars, 0 when neither asks for crystals.
    int crystals = 0;
    bool countsIfs = false;
    bool countsLoops = false;
};

// Splits each star's text at "&&" and reads every part by itself. With
// "no_of_cmds<=8&&no_of_cst>=3" as the third star, blocks becomes 8 and crystals 3. A condition
// text that does not parse gives the defaults, which ask for nothing.
StarRules ReadStarRules(const std::string& conditionJson) {
    StarRules rules;
    const auto parsed = tw::json::Parse(conditionJson);
    if (!parsed.Ok()) {
        return rules;
    }
    for (const char* star : {"star_2", "star_3"}) {
        const std::string text = tw::json::ReadString(parsed.Value(), star);
        size_t begin = 0;
        // Without a further "&&" the joint is the end of the text, so begin moves to size + 2 and
        // the loop ends. An empty text still makes one pass, with an empty part that matches no
        // key and changes nothing.
        while (begin <= text.size()) {
            const size_t joint = std::min(text.find("&&", begin), text.size());
            const std::string part = text.substr(begin, joint - begin);
            begin = joint + 2;
            std::string key;
            // The order of this list decides, not the position in the part: a part holding two of
            // the names takes the one listed first.
            for (const char* name : {"no_of_cmds", "no_of_cst", "loop", "if", "fcn1", "fcn2"}) {
                if (part.find(name) != std::string::npos) {
                    key = name;
                    break;
                }
            }
            std::string op;
            // The two-character operators must come before their first characters. If "<" were
            // tried first, "<=8" would match it and leave "=8", which stoi cannot read.
            for (const char* name : {"<=", "<", ">=", ">", "="}) {
                if (part.find(name) != std::string::npos) {
                    op = name;
                    break;
                }
            }
            // Both flags are set before the number is read, so a part that names ifs or loops
            // counts even when its number is unreadable.
            rules.countsIfs = rules.countsIfs || key == "if";
            rules.countsLoops = rules.countsLoops || key == "loop";
            const size_t at = op.empty() ? std::string::npos : part.find(op);
            int number = 0;
            try {
                // A part without an operator gives 0 without throwing, and the empty op below then
                // changes neither limit. stoi skips leading spaces and stops at the first
                // character that is not a digit, and it throws when there is no number or it does
                // not fit an int.
                number = at == std::string::npos ? 0 : std::stoi(part.substr(at + op.size()));
            } catch (const std::exception&) {
                continue;  // a part the rating cannot read is never met
            }
            if (key == "no_of_cmds" && std::string(star) == "star_3") {
                // Turns the comparison into the highest block count allowed: "<8" gives 7, "<=8"
                // and "=8" give 8. A lower bound keeps what an earlier part set, and of several
                // upper bounds the last one holds.
                rules.blocks = op == "<" ? number - 1 : (op == "<=" || op == "=") ? number : rules.blocks;
            } else if (key == "no_of_cst") {
                // Turns the comparison into the fewest crystals that meet it: ">3" gives 4, ">=3"
                // and "=3" give 3. An upper bound asks for none.
                const int asked = op == ">" ? number + 1 : (op == ">=" || op == "=") ? number : 0;
                rules.crystals = std::max(rules.crystals, asked);
            }
        }
    }
    return rules;
}

std::string Stem(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// A missing translation and an empty one both fail. The members are walked through pointers to
// avoid copying seven optional strings.
bool AllLanguages(const LocalizationJSONClass& text) {
    for (const auto* member :
         {&text.zh_HK, &text.zh_CN, &text.en_US, &text.es_MX, &text.th_TH, &text.ko_KR, &text.ar_EG}) {
        if (!*member || (*member)->empty()) {
            return false;
        }
    }
    return true;
}

// Holds the state of one walk. The catalogue, answers and player are kept by reference and must
// outlive it. Both the catalogue and the player are used through non-const references, and the
// reachability check changes the catalogue's progress.
class ContentChecker {
public:
    ContentChecker(LCLevelManager& catalogueValue, const AnswerBook& answersValue, MissionPlayer& playerValue)
        : catalogue(catalogueValue), answers(answersValue), player(playerValue) {}

    // Good for one call: the report is moved out, and the id sets stay filled, so a second walk
    // would report every level and stage as a duplicate.
    ContentReport Run() {
        for (Program program : programs) {
            CheckProgram(program);
        }
        return std::move(report);
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        report.problems.push_back(where + ": " + what);
    }

    // What one program's walk gathers.
    struct ProgramRun {
        Program program;
        std::string name;
        ProgramSummary summary;
        std::set<int> questionIds;
        std::vector<int> lengths;                   // main-panel blocks of each model answer
        std::set<std::string> conceptsSeen;         // by the chapters before the current one
        std::vector<std::string> chapterConcepts;   // the current chapter's, in the order met
        std::map<std::string, int> chapterNumbers;  // the last number of each numbered chapter name
    };

    // The per-question checks run first because the tutorial check needs the full set of question
    // ids and the averages need all the answer lengths. A program without levels is reported as a
    // problem and gets no summary, so it is absent from both descriptions.
    void CheckProgram(Program program) {
        ProgramRun run{program, LCProgramDetails::ProgramTypeName(program), {}, {}, {}, {}, {}, {}};
        run.summary.program = program;
        const auto levels = catalogue.GetLevelDetailsList(program);
        if (!levels || levels->empty()) {
            Problem(run.name, "has no levels");
            return;
        }
        for (size_t l = 0; l < levels->size(); ++l) {
            CheckLevel(run, (*levels)[l], static_cast<int>(l) + 1);
        }
        CheckTutorialIds(program, run.questionIds, run.name);
        CheckReachability(program, *levels, run.name);
        // Without one readable model answer the three figures keep their defaults; the guard also
        // avoids reading the minimum of an empty list and dividing by zero.
        if (!run.lengths.empty()) {
            run.summary.shortestAnswer = *std::min_element(run.lengths.begin(), run.lengths.end());
            run.summary.longestAnswer = *std::max_element(run.lengths.begin(), run.lengths.end());
            double sum = 0;
            for (int length : run.lengths) sum += length;
            run.summary.meanAnswer = sum / static_cast<double>(run.lengths.size());
        }
        // The summary is moved, so nothing may read run.summary after this.
        report.programs.push_back(std::move(run.summary));
    }

    void CheckLevel(ProgramRun& run, const LCLevelDetails& level, int order) {
        const std::string where = run.name + " level " + std::to_string(level.id);
        if (!levelIds.insert(level.id).second) {
            Problem(where, "another level has the same id (levels are found by id across programs)");
        }
        // The stored order must equal the position in the list, counted from 1, so a gap or a swap
        // is reported at each level out of place.
        if (level.order != order || !AllLanguages(level.levelName)) {
            Problem(where, "needs the order " + std::to_string(order) + " and a name in all seven languages");
        }
        ++run.summary.levels;
        // The entry must exist before the stages are checked, since CheckStage adds its chapter to
        // the last level of the course.
        run.summary.course.push_back({level.id, level.levelName.en_US.value_or(""), {}});
        for (size_t s = 0; s < level.stages.size(); ++s) {
            CheckStage(run, level.stages[s], static_cast<int>(s) + 1);
        }
    }

    void CheckStage(ProgramRun& run, const LCStageDetails& stage, int order) {
        const std::string where = run.name + " stage " + std::to_string(stage.id);
        if (!stageIds.insert(stage.id).second) {
            Problem(where, "another stage has the same id (its questions' checksum is kept by stage id)");
        }
        // The star total is derived from the questions: a stage with five of them must state 15.
        if (stage.order != order || stage.name.empty() || !AllLanguages(stage.learningObjective) ||
            stage.questions.empty() || stage.totalStars != 3 * static_cast<int>(stage.questions.size())) {
            Problem(where,
                    "needs its order, a name, a chapter name in all seven languages, questions and "
                    "three stars for each of them");
        }
        CheckChapterNumber(run, stage.learningObjective.en_US.value_or(""), where);
        ++run.summary.stages;
        // Added before the questions are checked, because CheckQuestion puts each mission into the
        // last chapter.
        run.summary.course.back().chapters.push_back(
            {stage.id, stage.learningObjective.en_US.value_or(""), {}, {}});
        // Concepts are gathered for the whole chapter first and compared with the earlier ones
        // only after its last question. Clearing here keeps the previous chapter's ideas from
        // being counted again.
        run.chapterConcepts.clear();
        for (size_t q = 0; q < stage.questions.size(); ++q) {
            CheckQuestion(run, stage.questions[q], static_cast<int>(q) + 1);
        }
        ChapterOverview& chapter = run.summary.course.back().chapters.back();
        for (const std::string& idea : run.chapterConcepts) {
            // insert tells whether the idea was unknown until now, so one call both tests it and
            // records it for the chapters that follow.
            if (run.conceptsSeen.insert(idea).second) {
                chapter.newConcepts.push_back(idea);
            }
        }
    }

    // Chapters that share a name are numbered "Loops (I)", "Loops (II)", ... in the order the
    // program shows them, so a child never meets a (III) without a (II).
    void CheckChapterNumber(ProgramRun& run, const std::string& name, const std::string& where) {
        static const std::vector<std::string> numerals = {"I", "II", "III", "IV", "V"};
        // The last " (" is used, so a name may hold other brackets before its number. A name whose
        // final brackets hold none of the listed numerals counts as unnumbered and is accepted.
        const size_t open = name.rfind(" (");
        if (open == std::string::npos || !name.ends_with(")")) {
            return;
        }
        // Takes what lies between " (" and ")". For "Loops (II)" open is 5 and the size 10, so it
        // takes 10 - 5 - 3 = 2 characters from position 7, "II".
        const std::string numeral = name.substr(open + 2, name.size() - open - 3);
        const auto found = std::find(numerals.begin(), numerals.end(), numeral);
        if (found == numerals.end()) {
            return;
        }
        const int number = static_cast<int>(found - numerals.begin()) + 1;
        // A name not met before starts at 0, so its first numbered chapter must be (I). The part
        // before the bracket is the key, which keeps the counts of different chapter names apart.
        int& last = run.chapterNumbers[name.substr(0, open)];
        if (number != last + 1) {
            Problem(where, "its chapter name " + name + " does not follow " +
                               (last == 0 ? std::string("any chapter of that name")
                                          : name.substr(0, open) + " (" +
                                                numerals[static_cast<size_t>(last - 1)] + ")"));
        }
        // Also stored after a mismatch, so one gap is reported once: after (I), (III), (IV) only
        // the (III) is a problem.
        last = number;
    }

    void CheckQuestion(ProgramRun& run, const QuestionInLCStageDetails& question, int order) {
        const std::string where =
            run.name + " " + question.fileName + " (question " + std::to_string(question.id) + ")";
        if (!run.questionIds.insert(question.id).second) {
            Problem(where, "another question of the program has the same id (progress is kept by id)");
        }
        if (question.order != std::to_string(order) || question.IsCollaboration()) {
            Problem(where,
                    "needs the order " + std::to_string(order) + " and to be a single-player question");
        }
        CheckTexts(question, where);
        run.summary.missions += 1;
        run.summary.tutorials += question.showTutorial ? 1 : 0;
        // The last three values are filled in by CheckMission. The overview is added even when
        // that check stops early, so a broken mission still appears in the course.
        MissionOverview overview{Stem(question.fileName), question.id, question.showTutorial, {}, {}, {}};
        CheckMission(run, question, where, overview);
        run.summary.course.back().chapters.back().missions.push_back(std::move(overview));
    }

    void CheckTexts(const QuestionInLCStageDetails& question, const std::string& where) {
        // The order of these tests matters: the list must have an entry before its first one is
        // read, and the image must exist in every language before the English path is opened. The
        // path must start with "/".
        const bool pictured = !question.info.imagesAndText.empty() &&
                              AllLanguages(question.info.imagesAndText[0].text) &&
                              AllLanguages(question.info.imagesAndText[0].image) &&
                              question.info.imagesAndText[0].image.en_US->starts_with("/");
        if (!AllLanguages(question.info.objective) || !pictured) {
            Problem(where, "needs an objective, a picture path and a caption in all seven languages");
        }
    }

    // The question's installed map, when it reads as a single-player map a game can be played on.
    std::optional<world::LCMapDataInfo> ReadMap(const QuestionInLCStageDetails& question,
                                                const std::string& where) {
        // The file is looked up among the installed files by the question's file name, the same
        // name that keys the answer book.
        const std::filesystem::path file =
            std::filesystem::path(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath()) /
            LCLevelManager::GetJSONBaseFolderName() / question.fileName;
        auto map = world::LCMapDataInfo::FromJsonText(ReadText(file));
        if (!map.Ok()) {
            Problem(where, "the map does not read: " + Why(map));
            return std::nullopt;
        }
        if (const tw::Status playable = map.Value().CheckPlayable(); !playable.Ok()) {
            Problem(where, "the map cannot be played: " + playable.Message());
            return std::nullopt;
        }
        // Reported without giving the map up, so the remaining checks of the mission still run.
        if (map.Value().GetPlayerStartPosList().size() != 1) {
            Problem(where, "a single-player map needs exactly one player");
        }
        return std::move(map.Value());
    }

    // Stops where later steps would have nothing to work on: no map, no readable placed blocks, no
    // model answer. From there on problems are only noted and the checks go on, so an answer
    // outside the palette is still played and searched.
    void CheckMission(ProgramRun& run, const QuestionInLCStageDetails& question, const std::string& where,
                      MissionOverview& overview) {
        const std::optional<world::LCMapDataInfo> map = ReadMap(question, where);
        if (!map) {
            return;
        }
        const auto presets = ReadPresets(map->GetPresetCommands());
        const auto found = answers.find(question.fileName);
        if (!presets.Ok() || found == answers.end()) {
            // When both are wrong, only the placed blocks are reported; the missing answer shows
            // up once they read.
            Problem(where, presets.Ok() ? "has no model answer" : presets.Message());
            return;
        }
        const auto answer = ReadAnswer(found->second);
        if (!answer.Ok()) {
            Problem(where, answer.Message());
            return;
        }
        for (const std::string& broken : CheckWithinPaletteAndLimits(*map, presets.Value(), answer.Value())) {
            Problem(where, "the model answer " + broken);
        }
        for (const std::string& misfit : CheckTutorialFit(
                 {run.program, question.id, question.showTutorial, *map, presets.Value(), answer.Value()})) {
            Problem(where, misfit);
        }
        PlayEveryLayout(*map, found->second, where);
        CheckWhatTheStagePlaces(*map, presets.Value(), where);
        // Must be set before CheckIdeaNeeded, which decides from it whether and for what to
        // search.
        overview.idea = IdeaOf(answer.Value());
        CheckIdeaNeeded(question.fileName, *map, presets.Value(), answer.Value(), where, overview);
        for (const std::string& idea : ConceptsOf(*map, presets.Value(), answer.Value())) {
            // Counts missions, not blocks: an answer with three loops adds one to "loops". The
            // chapter's list takes each idea once, in the order met.
            ++run.summary.concepts[idea];
            if (std::find(run.chapterConcepts.begin(), run.chapterConcepts.end(), idea) ==
                run.chapterConcepts.end()) {
                run.chapterConcepts.push_back(idea);
            }
        }
        // Blocks in the function panels are left out of the lengths.
        run.lengths.push_back(CountBlocks(answer.Value().main));
    }

    std::vector<std::vector<bool>> LayoutsOf(const world::LCMapDataInfo& map) const {
        return BoxLayouts(map.GetCollectableCountByType(CollectableType::MagicBox),
                          map.GetHiddenGoodCrystalCount());
    }

    // Pressing Run on what the stage places must not win: a debugging mission's preset is there to
    // be mended, and a first star for nothing teaches nothing.
    void CheckWhatTheStagePlaces(const world::LCMapDataInfo& map, const StagePresets& presets,
                                 const std::string& where) {
        const PanelPrograms& placed = presets.blocks;
        if (placed.main.empty() && placed.functionOne.empty() && placed.functionTwo.empty()) {
            return;  // an empty main panel never moves
        }
        // The player takes programs as text, so the placed blocks are written back into the form
        // of a model answer.
        const ModelAnswer given{Describe(placed.main), Describe(placed.functionOne),
                                Describe(placed.functionTwo)};
        for (const std::vector<bool>& layout : LayoutsOf(map)) {
            // One winning layout is enough for a problem, since a child could meet that very
            // layout.
            if (player.Play(map, given, layout).Won()) {
                // Tells the two messages apart: an unlocked block in the main panel, at any depth,
                // is one the player can change, so the stage is taken as a program to mend.
                const bool mended =
                    Uses(placed.main, [](const ProgramBlock& block) { return !block.locked; });
                Problem(where, mended
                                   ? "is a debugging mission whose preset already wins when Run is pressed; "
                                     "the preset must fail"
                                   : "its first star needs nothing: the blocks the stage places already win");
                return;
            }
        }
    }

    // The search for a program within the third star's block limit that wins with three stars
    // without the mission's idea; each one the search's model finds is played by the game's rules
    // on every layout before it counts. Copies of a mission share the verdict.
    void CheckIdeaNeeded(const std::string& fileName, const world::LCMapDataInfo& map,
                         const StagePresets& presets, const PanelPrograms& answer, const std::string& where,
                         MissionOverview& overview) {
        // A plain sequence has no idea that could be left out, so nothing is searched and the need
        // keeps its first value.
        if (overview.idea == Idea::Sequence) {
            return;
        }
        const std::filesystem::path file =
            std::filesystem::path(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath()) /
            LCLevelManager::GetJSONBaseFolderName() / fileName;
        // The key holds the map's whole text rather than its name, so copies under different file
        // names or in other programs meet the same entry.
        const std::string key = ReadText(file) + "\n" + Describe(answer.main);
        if (const auto known = verdicts.find(key); known != verdicts.end()) {
            overview.need = known->second.need;
            overview.without = known->second.without;
            // The stored problems are repeated under this mission's own name, so every copy is
            // reported although only the first was searched.
            for (const std::string& problem : known->second.problems) Problem(where, problem);
            return;
        }
        Verdict verdict = Search(map, presets, answer, overview.idea);
        overview.need = verdict.need;
        overview.without = verdict.without;
        for (const std::string& problem : verdict.problems) Problem(where, problem);
        // Comes last because it moves the verdict away, after the overview and the problems have
        // been read from it.
        verdicts.emplace(key, std::move(verdict));
    }

    // Unchecked remains when the search refuses or gives up, which keeps "no answer" apart from
    // "needed".
    struct Verdict {
        MissionOverview::Need need = MissionOverview::Need::Unchecked;
        std::string without;
        std::vector<std::string> problems;
    };

    Verdict Search(const world::LCMapDataInfo& map, const StagePresets& presets, const PanelPrograms& answer,
                   Idea idea) {
        const StarRules rules = ReadStarRules(map.GetConditionJson());
        // Without a block limit in the star rules the model answer's own length is the limit. The
        // crystals needed are the larger of what the stars ask and what the map holds. The last
        // value tells the search that the star rules themselves count the very blocks it is to do
        // without.
        const IdeaSearch search{
            map,
            presets,
            idea,
            rules.blocks.value_or(CountBlocks(answer.main)),
            std::max(rules.crystals, map.GetGoodCrystalCount()),
            (idea == Idea::Conditions && rules.countsIfs) || (idea == Idea::Loops && rules.countsLoops)};
        const auto layouts = LayoutsOf(map);
        std::string disagreement;
        // Has the last word on each program the search proposes. It accepts only one that keeps to
        // the palette and wins with three stars on every layout; a refusal makes the search's
        // candidate worthless, not the mission faulty.
        const auto confirm = [&](const BlockList& main) {
            // Only the main panel varies; the function panels hold what the stage places there.
            const PanelPrograms candidate{main, presets.blocks.functionOne, presets.blocks.functionTwo};
            if (!CheckWithinPaletteAndLimits(map, presets, candidate).empty()) {
                return false;
            }
            const ModelAnswer text{Describe(main), Describe(candidate.functionOne),
                                   Describe(candidate.functionTwo)};
            for (const std::vector<bool>& layout : layouts) {
                const PlayOutcome outcome = player.Play(map, text, layout);
                // The search believed this program wins with enough crystals, so a play that says
                // otherwise means the two sets of rules differ. Only the first such program is
                // kept as an example.
                if (!outcome.Won() || outcome.crystals < search.crystalsNeeded) {
                    disagreement = disagreement.empty() ? text.main : disagreement;
                    return false;
                }
                // Fewer than three stars is no disagreement: the program does win, it just does
                // not show that the idea can be left out.
                if (outcome.stars != 3) {
                    return false;
                }
            }
            return true;
        };
        const SearchOutcome outcome = FindWinWithoutIdea(search, confirm);
        Verdict verdict;
        const std::string ideaName = IdeaName(idea);
        // The refusal is tested first because such a search proves nothing either way. Needed is
        // left for last: it holds only when the search ran to its end, found nothing and did not
        // give up.
        if (!outcome.refusal.empty()) {
            verdict.problems.push_back("cannot be searched for a win without " + ideaName + ": " +
                                       outcome.refusal);
        } else if (outcome.found) {
            verdict.need = MissionOverview::Need::NotNeeded;
            verdict.without = Describe(*outcome.found);
            verdict.problems.push_back("does not need " + ideaName + ": " + verdict.without +
                                       " wins with three stars without them");
        } else if (outcome.gaveUp) {
            verdict.problems.push_back("the search for a win without " + ideaName + " gave up after " +
                                       std::to_string(outcome.evaluations) +
                                       " plays; a smaller palette or block limit keeps it within bounds");
        } else {
            verdict.need = MissionOverview::Need::Needed;
        }
        // Added beside the verdict and not in its place, since a wrong board model casts doubt on
        // whatever the search concluded.
        if (!disagreement.empty()) {
            verdict.problems.push_back("the search's board model and the game disagree on " + disagreement);
        }
        return verdict;
    }

    void PlayEveryLayout(const world::LCMapDataInfo& map, const ModelAnswer& answer,
                         const std::string& where) {
        const int boxes = map.GetCollectableCountByType(CollectableType::MagicBox);
        const auto layouts = BoxLayouts(boxes, map.GetHiddenGoodCrystalCount());
        // Happens with more than twelve boxes or more hidden crystals than boxes. Without this the
        // loop below would not run and the mission would pass unplayed.
        if (layouts.empty()) {
            Problem(where, "its magic boxes cannot hide its crystals");
            return;
        }
        // Ends at the first layout that fails, so a mission gets at most one problem from here
        // however many layouts it has.
        for (const std::vector<bool>& layout : layouts) {
            const PlayOutcome outcome = player.Play(map, answer, layout);
            const std::string layoutText = boxes == 0 ? "" : " (with one layout of the magic boxes)";
            if (!outcome.Won()) {
                Problem(where, "the model answer does not win: " + EndingText(outcome) + layoutText);
                return;
            }
            // Stars alone are not enough: the model answer must also collect every good crystal of
            // the map, even when the star rules ask for fewer.
            if (outcome.stars != 3 || outcome.crystals != map.GetGoodCrystalCount()) {
                Problem(where, "the model answer earns " + std::to_string(outcome.stars) + " stars with " +
                                   std::to_string(outcome.crystals) + " of " +
                                   std::to_string(map.GetGoodCrystalCount()) + " crystals" + layoutText);
                return;
            }
            if (outcome.failedMoves > 0 || outcome.walkedThroughFire) {
                Problem(where, "the model answer falls, bumps or walks through fire on its way");
                return;
            }
        }
    }

    // Checks one direction only, that each id the tutorials expect exists in the program.
    void CheckTutorialIds(Program program, const std::set<int>& questionIds, const std::string& name) {
        for (int id : TutorialQuestionIds(program)) {
            if (!questionIds.contains(id)) {
                Problem(name, "has no mission with the tutorial question id " + std::to_string(id));
            }
        }
    }

    // Plays the program through the unlocking rules: the server opens a stage and its first question
    // once the stages before it are done (the event's first stage and question are open without
    // it); every win must open the next question of the stage.
    void CheckReachability(Program program, const LCLevelManager::LevelDetailsList& levels,
                           const std::string& name) {
        // Starts from no progress, so a question can be playable only through what is opened
        // below. Progress already in the catalogue for this program is lost, and the selected
        // program is left changed afterwards.
        catalogue.ClearAllStatus(true, program);
        AccountStore::SetLCSelectedProgramType(program);
        bool first = true;
        for (const LCLevelDetails& level : levels) {
            for (const LCStageDetails& stage : level.stages) {
                const std::string where = name + " stage " + std::to_string(stage.id);
                // True for the very first stage of the event only; its later stages are opened by
                // a reply like those of the other programs.
                const bool openByDefault = first && program == Program::Tinkerweek;
                if (program == Program::Tinkerweek && first &&
                    (stage.id != LCStageStatus::TinkerweekFirstStageId || stage.questions.empty() ||
                     stage.questions.front().id != LCQuestionStatus::TinkerweekFirstQuestionId)) {
                    Problem(
                        where,
                        "the event opens stage 96 and question 289 without the server; they must come first");
                }
                first = false;
                if (!openByDefault) {
                    ServerOpens(program, stage, 0);
                }
                for (size_t q = 0; q < stage.questions.size(); ++q) {
                    const int id = stage.questions[q].id;
                    // Asked before the win is recorded, so it tests what the previous win opened,
                    // or for the first question what opened the stage.
                    if (!catalogue.GetIsQuestionPlayable(stage.id, id, program)) {
                        Problem(where, "question " + std::to_string(id) +
                                           " cannot be reached by winning the ones before it");
                        // The questions after it depend on this one and would only repeat the
                        // problem. The next stage is still tried, because it is opened by its own
                        // reply.
                        break;
                    }
                    if (program == Program::Pebblerun) {
                        // Winning question q means q + 1 are done, so the reply opens the one
                        // after it. After the last question the number equals the size, so all are
                        // completed and none is open.
                        ServerOpens(program, stage,
                                    q + 1);  // the daily program's wins come back from the server
                    } else {
                        catalogue.UpdateQuestionStatusAfterCompletedQuestion(level.id, stage.id, id, 3,
                                                                             program);
                    }
                }
            }
        }
        catalogue.ClearAllStatus(true, program);
    }

    // A progress reply that unlocks `stage` with its first `won` questions completed and the next one open.
    void ServerOpens(Program program, const LCStageDetails& stage, size_t won) {
        // Starts as an array so that a stage without questions sends an empty list and not null.
        // With three questions and won = 1, the first is completed with 3 stars, the second is
        // open, the third is neither, and the stage holds 3 stars.
        Json questions = Json::array();
        for (size_t q = 0; q < stage.questions.size(); ++q) {
            questions.push_back({{"id", stage.questions[q].id},
                                 {"nextActiveLevel", q == won},
                                 {"completed", q < won},
                                 {"userStarsCollected", q < won ? 3 : 0}});
        }
        const Json stageNode = {
            {"id", stage.id}, {"unlocked", true}, {"collectedStars", 3 * won}, {"questions", questions}};
        // The reply has the shape of a list of levels, each with its stages. The arrays are named
        // outright because nlohmann's braces alone could be read as an object or a copy.
        catalogue.UpdateStatus(Json::array({Json{{"stages", Json::array({stageNode})}}}), program);
    }

    LCLevelManager& catalogue;
    const AnswerBook& answers;
    MissionPlayer& player;
    ContentReport report;
    std::set<int> levelIds;                   // across programs
    std::set<int> stageIds;                   // across programs
    std::map<std::string, Verdict> verdicts;  // by map text and model answer
};

}  // namespace

// Each key is a question's file name with its extension, exactly as CheckMission looks it up. The
// programs stay plain text here; whether they can be read as blocks is found out per mission, so
// one bad answer does not spoil the book.
tw::Result<AnswerBook> ReadAnswerBook(const std::filesystem::path& file) {
    const auto parsed = tw::json::Parse(ReadText(file));
    if (!parsed.Ok() || !parsed.Value().is_object()) {
        return tw::Status::Invalid(file.string() + " is not a JSON object of model answers");
    }
    AnswerBook book;
    for (const auto& [name, panels] : parsed.Value().items()) {
        book[name] = {tw::json::ReadString(panels, "main"), tw::json::ReadString(panels, "fn1"),
                      tw::json::ReadString(panels, "fn2")};
    }
    return book;
}

// Builds a new checker for each call, so ids and verdicts never carry over from an earlier one.
// The catalogue's progress for every program that has levels is cleared on the way, so pass one
// whose progress need not be kept.
ContentReport CheckContent(LCLevelManager& catalogue, const AnswerBook& answers, MissionPlayer& player) {
    return ContentChecker(catalogue, answers, player).Run();
}

// One paragraph per program in the report, then the total. The mean is rounded to one decimal by
// adding a half before cutting: 7.26 becomes 73.1, then 73, and prints as 7.3.
std::string DescribeSummary(const ContentReport& report) {
    std::ostringstream text;
    int missions = 0;
    for (const ProgramSummary& summary : report.programs) {
        missions += summary.missions;
        text << LCProgramDetails::ProgramTypeName(summary.program) << ": " << summary.missions
             << " missions in " << summary.stages << " chapters of " << summary.levels << " levels, "
             << summary.tutorials << " with a tutorial; model answers of " << summary.shortestAnswer << " to "
             << summary.longestAnswer << " blocks (mean "
             << static_cast<int>(summary.meanAnswer * 10 + 0.5) / 10.0 << ")\n  concepts:";
        // The first concept follows a space and the later ones a comma, so a program without
        // concepts leaves no stray comma.
        const char* separator = " ";
        for (const auto& [idea, count] : summary.concepts) {
            text << separator << idea << " " << count;
            separator = ", ";
        }
        text << "\n";
    }
    text << missions << " missions in all\n";
    return text.str();
}

// Prints the course as an indented tree in the order of the walk. What a chapter teaches comes
// from the ideas of its missions, while its new concepts were worked out during the check against
// all earlier chapters.
std::string DescribeCourse(const ContentReport& report) {
    using Need = MissionOverview::Need;
    std::ostringstream text;
    for (const ProgramSummary& summary : report.programs) {
        text << LCProgramDetails::ProgramTypeName(summary.program) << "\n";
        for (const LevelOverview& level : summary.course) {
            text << "  level " << level.id << " " << level.name << "\n";
            for (const ChapterOverview& chapter : level.chapters) {
                std::vector<std::string> ideas;
                for (const MissionOverview& mission : chapter.missions) {
                    // Keeps each idea's first appearance, so the list follows the missions and not
                    // the alphabet.
                    if (std::find(ideas.begin(), ideas.end(), IdeaName(mission.idea)) == ideas.end()) {
                        ideas.emplace_back(IdeaName(mission.idea));
                    }
                }
                text << "    chapter " << chapter.stageId << " " << chapter.name << ": teaches";
                for (size_t i = 0; i < ideas.size(); ++i) text << (i ? ", " : " ") << ideas[i];
                text << "; new:";
                for (size_t i = 0; i < chapter.newConcepts.size(); ++i)
                    text << (i ? ", " : " ") << chapter.newConcepts[i];
                if (chapter.newConcepts.empty()) text << " nothing";
                text << "\n";
                for (const MissionOverview& mission : chapter.missions) {
                    text << "      " << mission.name << " (" << mission.id
                         << (mission.tutorial ? ", tutorial" : "") << ") " << IdeaName(mission.idea);
                    // Only a mission that does without its idea is printed in capitals, with the
                    // program that proves it, so it can be searched for in a long listing.
                    switch (mission.need) {
                        case Need::NoIdea:
                            break;
                        case Need::Needed:
                            text << ": needed";
                            break;
                        case Need::NotNeeded:
                            text << ": NOT NEEDED, " << mission.without << " wins";
                            break;
                        case Need::Unchecked:
                            text << ": not checked";
                            break;
                    }
                    text << "\n";
                }
            }
        }
    }
    return text.str();
}

}  // namespace tw::tools

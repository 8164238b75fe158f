/*
 * Tests the reading of level-stage files and the lookups within a stage, first with inline JSON
 * and then with fixture files on disk. The inline cases pin down defaults, refusal reasons,
 * question order and the rule for names that stay inside their folder. The last test ties the
 * fixtures together: each level-stage file must read, each map it names must be named once and be
 * solvable, and each entry in the questions folder must be named by some question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Console.h"
#include "world/LCMapDataInfo.h"
#include "world/SolutionSet.h"

namespace tw::learning {
namespace {

using engine::Console;

// A refused text becomes a null pointer here and its reason is lost, so tests that check the
// reason call FromJsonText directly.
std::shared_ptr<LCLevelDetailsCollection> Read(const std::string& text) {
    return LCLevelDetailsCollection::FromJsonText(text).ValueOr(nullptr);
}

// A file that cannot be opened gives "", which FromJsonText refuses as empty, so a missing
// level-stage fixture shows up as a failed read. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The fixture catalogue (the shipped content is checked by tools/contentcheck).
const std::filesystem::path authoredFolder =
    std::filesystem::path(TW_SOURCE_DIR) / "learning/testdata/LevelDetails";
const char* const authoredFiles[] = {"levelstage_full_version.json",    "levelstage_explorer.json",
                                     "levelstage_hour_of_code.json",    "levelstage_learning_kit.json",
                                     "levelstage_tinkerweek_2019.json", "levelstage_pebblerun.json"};

TEST(LCLevelDetailsTest, ReadsEveryFieldAndKeepsDefaultsForAbsentOrMistypedOnes) {
    // The text mixes good members with an unknown one, numbers and strings in each other's place,
    // and entries that are not objects in both "questions" and "imagesAndText". All of it must be
    // tolerated without losing the good members around it.
    const auto collection = Read(R"({"levels": [{"id": 7, "order": 2, "levelName": {"en_US": "Moon"},
        "unknown": true, "stages": [
          {"id": 12, "name": "Walk", "order": "1", "totalStars": 6, "learningObjective": {"zh_HK": "HK"},
           "questions": [
             {"id": 101, "qiqg_id": 55, "type": "collaborate", "order": "3", "showTutorial": true,
              "fileName": "questions/a.json",
              "info": {"objective": {"en_US": "Go"},
                       "imagesAndText": [{"image": {"en_US": "/images/a.png"}, "text": {"en_US": "Cap"}}, 5]}},
             {"id": 102, "type": "single", "order": 4, "showTutorial": "yes"},
             "not a question"]}]}]})");
    ASSERT_TRUE(collection);
    ASSERT_EQ(collection->levels.size(), 1u);
    const LCLevelDetails& level = collection->levels[0];
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.order, 2);
    EXPECT_EQ(level.levelName.en_US, "Moon");
    const LCStageDetails& stage = level.stages.at(0);
    EXPECT_EQ(stage.order, 1);  // a numeric string reads as its number
    EXPECT_EQ(stage.totalStars, 6);
    EXPECT_EQ(stage.learningObjective.zh_HK, "HK");
    EXPECT_FALSE(stage.learningObjective.en_US.has_value());
    ASSERT_EQ(stage.questions.size(), 2u);  // the entry that is no object is skipped

    const QuestionInLCStageDetails& full = stage.questions[0];
    EXPECT_EQ(full.qiqg_id, 55);
    EXPECT_TRUE(full.IsCollaboration());
    EXPECT_EQ(full.order, "3");
    EXPECT_TRUE(full.showTutorial);
    EXPECT_EQ(full.fileName, "questions/a.json");
    EXPECT_EQ(full.info.objective.en_US, "Go");
    // The bare 5 after the picture entry is skipped, which leaves one picture and not two.
    ASSERT_EQ(full.info.imagesAndText.size(), 1u);
    EXPECT_EQ(full.info.imagesAndText[0].image.en_US, "/images/a.png");
    EXPECT_EQ(full.info.imagesAndText[0].text.en_US, "Cap");

    // This question leaves out qiqg_id, fileName and info, so it shows the defaults. Its order is
    // the number 4 and must come out as the text "4", the reverse of the stage's "1" read as a
    // number.
    const QuestionInLCStageDetails& sparse = stage.questions[1];
    EXPECT_EQ(sparse.qiqg_id, -1);
    EXPECT_FALSE(sparse.IsCollaboration());
    EXPECT_EQ(sparse.order, "4");
    EXPECT_FALSE(sparse.showTutorial);  // only a JSON boolean counts
    EXPECT_EQ(sparse.fileName, "");
    EXPECT_TRUE(sparse.info.imagesAndText.empty());
}

TEST(LCLevelDetailsTest, RefusesTextsThatAreNoLevelStageFile) {
    // One case for each way a text can be refused: empty, broken JSON, and valid JSON whose root
    // is an array or a string. Only a fragment of each reason is compared, so the parser's detail
    // may vary.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"{\"levels\": [", "not JSON"},
        {"[{\"id\": 1}]", "not a JSON object"},
        {"\"levels\"", "not a JSON object"},
    };
    for (const auto& c : cases) {
        const auto read = LCLevelDetailsCollection::FromJsonText(c.text);
        EXPECT_EQ(read.GetCode(), tw::Status::Code::Invalid) << c.text;
        EXPECT_NE(read.Message().find(c.reason), std::string::npos) << c.text << " -> " << read.Message();
    }
    // A root object whose "levels" is not an array is still a valid file with no levels, unlike
    // the cases above.
    const auto noLevels = Read(R"({"levels": {"id": 1}})");
    ASSERT_TRUE(noLevels);
    EXPECT_TRUE(noLevels->levels.empty());
}

TEST(LCLevelDetailsTest, NextAndLastQuestionFollowTheStageOrder) {
    LCStageDetails stage;
    // These two run before any question is added, so they cover the empty stage, where there is no
    // last element to look at. Id 0 is also the default id, and must not match anything here.
    EXPECT_FALSE(stage.GetIsLastQuestion(0));
    EXPECT_EQ(stage.GetNextQuestionByCurrentId(0), nullptr);
    // The pointers compared below are taken only after all three questions are in, since growing
    // the vector could move them.
    for (int id : {101, 102, 103}) stage.questions.push_back(QuestionInLCStageDetails{.id = id});

    EXPECT_EQ(stage.GetQuestionById(102), &stage.questions[1]);
    EXPECT_EQ(stage.GetQuestionById(999), nullptr);
    EXPECT_EQ(stage.GetNextQuestionByCurrentId(101), &stage.questions[1]);
    EXPECT_EQ(stage.GetNextQuestionByCurrentId(102), &stage.questions[2]);
    EXPECT_TRUE(stage.GetIsLastQuestion(103));
    EXPECT_FALSE(stage.GetIsLastQuestion(101));
    EXPECT_EQ(stage.GetNextQuestionByCurrentId(103), nullptr);
    EXPECT_EQ(stage.GetNextQuestionByCurrentId(999), nullptr);
}

TEST(LCLevelDetailsTest, OnlyRelativeNamesInsideTheFolderAreAccepted) {
    // A dot pair is refused only as a whole part: "..a.json" is an ordinary file name, while
    // "../a.json" climbs out. The slash cases show that a leading, doubled or trailing slash each
    // leaves an empty part.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"a.json", true},
        {"questions/fv_1_1_1.json", true},
        {"..a.json", true},
        {"", false},
        {"/etc/passwd", false},
        {"../a.json", false},
        {"questions/../../a", false},
        {"./a.json", false},
        {"a//b.json", false},
        {"a/", false},
        {"a\\b.json", false},
        {"a\nb.json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LCLevelDetailsCollection::IsRelativeNameInside(c.name), c.accepted) << c.name;
}

TEST(LCLevelDetailsTest, MapAndPictureNamesLeavingTheirFolderAreRefusedAndTheRestReads) {
    // The capture has to exist before the text is read, because the refusals are logged during
    // reading and are checked at the end.
    engine::ConsoleCapture console;
    Console::SetEchoToStderr(false);
    const auto collection = Read(R"({"levels": [{"id": 1, "stages": [{"id": 2, "questions": [
        {"id": 3, "fileName": "../../secrets.json",
         "info": {"imagesAndText": [{"image": {"en_US": "/../../../etc/x.png", "zh_HK": "/images/ok.png", "zh_CN": ""}}]}},
        {"id": 4, "fileName": "questions/ok.json"}]}]}]})");
    // Echo is a static setting, so it is put back before the first ASSERT, which would leave the
    // test early on failure.
    Console::SetEchoToStderr(true);
    ASSERT_TRUE(collection);
    const auto& questions = collection->levels[0].stages[0].questions;
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].fileName, "");
    // A refused picture path stays present as "", not absent; an empty optional would not compare
    // equal to "".
    EXPECT_EQ(questions[0].info.imagesAndText[0].image.en_US, "");
    EXPECT_EQ(questions[0].info.imagesAndText[0].image.zh_HK, "/images/ok.png");
    EXPECT_EQ(questions[0].info.imagesAndText[0].image.zh_CN, "");
    EXPECT_EQ(questions[1].fileName, "questions/ok.json");
    EXPECT_TRUE(
        console.Contains(Console::Severity::Error, "question 3 names the map file \"../../secrets.json\""));
    EXPECT_TRUE(
        console.Contains(Console::Severity::Error, "question 3 names the picture \"/../../../etc/x.png\""));
    // Exactly two errors: the accepted names and the empty zh_CN path must not be logged.
    EXPECT_EQ(console.Count(Console::Severity::Error), 2);
}

// The fixture files: every one must read, cover what the menus distinguish, and name only maps
// that exist, read and can be won.
TEST(LCLevelDetailsTest, FixtureFilesCoverTheCatalogueAndNameSolvableMaps) {
    // The set spans all the files, so a map may be used by one question in the whole catalogue,
    // not merely once per file.
    std::set<std::string> namedMaps;
    int collaborationQuestions = 0, questionsWithoutGroupId = 0;
    for (const char* file : authoredFiles) {
        SCOPED_TRACE(file);
        const auto read = LCLevelDetailsCollection::FromJsonText(ReadFile(authoredFolder / file));
        ASSERT_TRUE(read.Ok()) << read.Message();
        const auto& collection = read.Value();
        ASSERT_GE(collection->levels.size(), 2u);
        for (const LCLevelDetails& level : collection->levels) {
            ASSERT_GE(level.stages.size(), 2u);
            for (const LCStageDetails& stage : level.stages) {
                ASSERT_FALSE(stage.questions.empty());
                for (const QuestionInLCStageDetails& question : stage.questions) {
                    SCOPED_TRACE(question.fileName);
                    // The comparisons are added as 0 or 1, which counts the matching questions.
                    collaborationQuestions += question.IsCollaboration();
                    questionsWithoutGroupId += question.qiqg_id == -1;
                    // insert reports false in second when the name was already there.
                    ASSERT_TRUE(namedMaps.insert(question.fileName).second) << "map named twice";
                    const auto map =
                        world::LCMapDataInfo::FromJsonText(ReadFile(authoredFolder / question.fileName));
                    ASSERT_TRUE(map.Ok()) << map.Message();
                    // The suggested solution is used as proof that the map can be won: it must
                    // exist, and both the crystals and the end point must be reachable.
                    const auto solution = world::SolutionSet::FindSuggestedSolnForCreativeSpace(map.Value());
                    ASSERT_TRUE(solution);
                    EXPECT_TRUE(solution->GetIsAllCrystalReachable());
                    EXPECT_TRUE(solution->GetIsEndPointReachable());
                }
            }
        }
    }
    // The fixtures need at least one collaboration question and one without a group id, so that
    // both variants stay covered when the files are edited.
    EXPECT_GE(collaborationQuestions, 1);
    EXPECT_GE(questionsWithoutGroupId, 1);
    // The check in the other direction: a map file left behind after its question is removed fails
    // here. The iterator also yields directories, so the questions folder has to stay flat.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(authoredFolder / "questions")) {
        // The generic form uses "/" on every platform, which matches how the files write names
        // such as "questions/a.json".
        const std::string name = std::filesystem::relative(entry.path(), authoredFolder).generic_string();
        EXPECT_TRUE(namedMaps.contains(name)) << name << " is named by no question";
    }
}

}  // namespace

}  // namespace tw::learning

/*
 * Covers the catalogue half of the level manager: mapping a program to its JSON file, loading it,
 * and finding levels, stages and questions by id or order. Construction reads the files, so a test
 * has to put them on disk first; later changes are seen only through a forced load or a reload. A
 * lookup that finds nothing answers with -1, Undefined or an empty result. The last tests follow
 * the catalogue outwards, to the network loader, the start-up hooks and the shipped archive.
 */
#include <gtest/gtest.h>

#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "net/ConverterHooks.h"

namespace tw::learning {
namespace {

using ProgramType = core::LCEnum::ProgramType;

// Installs no catalogue by itself, so each test decides what is on disk before it makes a manager.
class LCLevelManagerTest : public testing::LearningFixture {};

TEST_F(LCLevelManagerTest, FileNamesAndFolders) {
    // File names are relative to the local JSON folder; a caller has to put that folder in front
    // before opening the file.
    EXPECT_EQ(LCLevelManager::GetLevelDetailsJSONFileName(ProgramType::Explorer),
              "LevelDetails/levelstage_explorer.json");
    EXPECT_EQ(LCLevelManager::GetLevelDetailsJSONFileName(ProgramType::Tinkerweek),
              "LevelDetails/levelstage_tinkerweek_2019.json");
    EXPECT_EQ(LCLevelManager::GetJSONBaseFolderName(), "LevelDetails");
    EXPECT_EQ(LCLevelManager::GetJSONBaseFolderPath(), (DataDir() / "data/JSON/LevelDetails").string());

    EXPECT_FALSE(LCLevelManager::GetLevelDetailsJSONFileName(ProgramType::Undefined));
    EXPECT_TRUE(LoggedWarning("The JSON file name of ProgramType = Undefined is not yet set. Return null."));
    // A number that matches no known program is handled like Undefined, and the warning shows the
    // number since there is no name to print.
    EXPECT_FALSE(LCLevelManager::GetLevelDetailsJSONFileName(static_cast<ProgramType>(9)));
    EXPECT_TRUE(LoggedWarning("The JSON file name of ProgramType = 9 is not yet set. Return null."));
}

// Walks the lookups from program down to question, each with ids that exist and ids that do not.
TEST_F(LCLevelManagerTest, EveryLookupOnTheFixtureCatalogue) {
    testing::InstallFixtureLevelDetails();
    const LCLevelManager manager;

    // Level ids run on across programs, while the order starts again at 1 in each: level 3 is the
    // first of Explorer. The last row is an id found nowhere.
    const struct {
        int levelId;
        ProgramType program;
        int order;
    } levels[] = {
        {1, ProgramType::FullVersion, 1},  {2, ProgramType::FullVersion, 2}, {3, ProgramType::Explorer, 1},
        {4, ProgramType::Explorer, 2},     {5, ProgramType::HourOfCode, 1},  {6, ProgramType::HourOfCode, 2},
        {7, ProgramType::LearningKit, 1},  {8, ProgramType::LearningKit, 2}, {9, ProgramType::Tinkerweek, 1},
        {10, ProgramType::Tinkerweek, 2},  {11, ProgramType::Pebblerun, 1},  {12, ProgramType::Pebblerun, 2},
        {999, ProgramType::Undefined, -1},
    };
    for (const auto& c : levels) {
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(manager.GetProgramTypeByLevelId(c.levelId), c.program);
        EXPECT_EQ(manager.GetLevelOrderById(c.levelId), c.order);
        EXPECT_EQ(manager.CheckProgramTypeAndGetLevelOrderById(c.program, c.levelId), c.order);
        // Asks with a program the level does not belong to: LearningKit, or Explorer when the
        // level is LearningKit's own. The id exists, but the mismatch must still give -1.
        EXPECT_EQ(
            manager.CheckProgramTypeAndGetLevelOrderById(
                ProgramType::LearningKit == c.program ? ProgramType::Explorer : ProgramType::LearningKit,
                c.levelId),
            -1);
        EXPECT_EQ(static_cast<bool>(manager.GetLevelDetails(c.levelId)), c.order != -1);
        // The way back from order to id is checked only for known levels, as the unknown one has
        // no order to start from.
        if (c.order != -1) {
            EXPECT_EQ(manager.GetLevelIdByOrder(c.program, c.order), c.levelId);
        }
    }
    // Explorer has two levels, so order 3 is one past the end.
    EXPECT_EQ(manager.GetLevelIdByOrder(ProgramType::Explorer, 3), -1);
    EXPECT_EQ(manager.GetProgramTypeLevelDetailsPair(4).second->levelName.en_US, "Kelp Forest");
    ASSERT_TRUE(manager.GetLevelDetailsList(ProgramType::Pebblerun));
    EXPECT_EQ(manager.GetLevelDetailsList(ProgramType::Pebblerun)->size(), 2u);
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::Undefined));

    const auto stages = manager.GetStageDetailsList(1);
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->size(), 2u);
    // The list is indexed by position, not by id: stage 13 sits at index 1.
    EXPECT_EQ((*stages)[1].id, 13);
    EXPECT_FALSE(manager.GetStageDetailsList(999));
    EXPECT_EQ(manager.GetStageDetails(1, 13)->name, "Turning Corners");
    EXPECT_FALSE(manager.GetStageDetails(1, 21));  // a stage of another level
    EXPECT_FALSE(manager.GetStageDetails(999, 12));

    const auto collaboration = manager.GetQuestionDetails(1, 13, 105);
    ASSERT_TRUE(collaboration);
    EXPECT_TRUE(collaboration->IsCollaboration());
    EXPECT_EQ(collaboration->qiqg_id, 1105);
    // A question without a qiqg_id of its own reports -1, as 104 does next to 105.
    EXPECT_EQ(manager.GetQuestionDetails(1, 13, 104)->qiqg_id, -1);
    EXPECT_TRUE(manager.GetQuestionDetails(1, 12, 101)->showTutorial);
    EXPECT_FALSE(manager.GetQuestionDetails(1, 12, 104));  // a question of another stage
    // The order of a question is text, unlike the order of a level, which is a number.
    EXPECT_EQ(manager.GetQuestionDetails(9, 96, 289)->order, "1");

    // The name is found through level, stage and question together, so one unknown id, such as 999
    // below, gives no name.
    EXPECT_EQ(manager.GetQuestionMapDataJSONFileName(1, 12, 101), "LevelDetails/questions/fv_1_1_1.json");
    EXPECT_EQ(manager.GetQuestionMapDataJSONFileName(3, 32, 304), "LevelDetails/questions/ep_1_2_2.json");
    EXPECT_FALSE(manager.GetQuestionMapDataJSONFileName(1, 12, 999));
}

// Missing files are a normal state before the first download or installation: lookups come back
// empty.
TEST_F(LCLevelManagerTest, AFreshInstallationHasEveryProgramWithoutAList) {
    const LCLevelManager manager;
    for (ProgramType program : {ProgramType::FullVersion, ProgramType::Explorer, ProgramType::HourOfCode,
                                ProgramType::LearningKit, ProgramType::Tinkerweek, ProgramType::Pebblerun}) {
        EXPECT_FALSE(manager.GetLevelDetailsList(program));
        EXPECT_EQ(manager.GetLevelIdByOrder(program, 1), -1);
    }
    EXPECT_EQ(manager.GetProgramTypeByLevelId(1), ProgramType::Undefined);
    EXPECT_FALSE(manager.GetQuestionMapDataJSONFileName(1, 12, 101));
    // Nothing may be logged here, which sets an absent file apart from a present but broken one.
    EXPECT_EQ(console.Count(engine::Console::Severity::Error), 0);
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 0);
}

// A broken file costs only its own program its levels.
TEST_F(LCLevelManagerTest, MalformedFilesAreRefusedWithAnErrorAndTheOthersStillLoad) {
    testing::InstallFixtureLevelDetails();
    // These overwrite good files, so the install above has to come first. The three cases are JSON
    // cut off in the middle, an empty file, and valid JSON whose root is an array instead of an
    // object.
    WriteLevelStageFile(ProgramType::FullVersion, "{\"levels\": [{\"id\": 1,");
    WriteLevelStageFile(ProgramType::Explorer, "");
    WriteLevelStageFile(ProgramType::HourOfCode, "[1, 2]");
    engine::Console::SetEchoToStderr(false);
    const LCLevelManager manager;
    engine::Console::SetEchoToStderr(true);

    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::FullVersion));
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::Explorer));
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::HourOfCode));
    EXPECT_TRUE(LoggedError("levelstage_full_version.json refused (not JSON"));
    EXPECT_TRUE(LoggedError("levelstage_explorer.json refused (the file is empty); Explorer has no levels"));
    EXPECT_TRUE(LoggedError("levelstage_hour_of_code.json refused (the root is not a JSON object)"));
    // Level 1 was in the refused file, so its id is unknown now, while level 7 from an intact file
    // is still found.
    EXPECT_EQ(manager.GetProgramTypeByLevelId(1), ProgramType::Undefined);
    EXPECT_EQ(manager.GetProgramTypeByLevelId(7), ProgramType::LearningKit);
    EXPECT_EQ(manager.GetLevelIdByOrder(ProgramType::Pebblerun, 2), 12);
}

// An id shared by two programs goes to the one that comes first in the program order, whatever the
// order in which files are written or reread.
TEST_F(LCLevelManagerTest, ALevelIdInTwoProgramsBelongsToTheFirstProgramAlsoAfterAReload) {
    // The percent sign is replaced by an order digit per program, so the order returned for level
    // 50 tells whose file answered.
    const std::string level =
        R"({"levels": [{"id": 50, "order": %, "stages": [{"id": 5, "questions": [{"id": 6}]}]}]})";
    auto withOrder = [&](char order) {
        std::string text = level;
        text[text.find('%')] = order;
        return text;
    };
    // Tinkerweek is written before Explorer to show that writing first gives no claim on the id.
    WriteLevelStageFile(ProgramType::Tinkerweek, withOrder('3'));
    WriteLevelStageFile(ProgramType::Explorer, withOrder('2'));
    LCLevelManager manager;
    EXPECT_EQ(manager.GetProgramTypeByLevelId(50), ProgramType::Explorer);
    // Tinkerweek's own file does contain level 50, yet the id belongs to Explorer, so the check
    // fails.
    EXPECT_EQ(manager.CheckProgramTypeAndGetLevelOrderById(ProgramType::Tinkerweek, 50), -1);

    WriteLevelStageFile(ProgramType::FullVersion, withOrder('1'));
    // Only Tinkerweek is read again. The new FullVersion file is on disk but has no effect until
    // its own reload.
    manager.ReloadDetails(ProgramType::Tinkerweek);
    EXPECT_EQ(manager.GetProgramTypeByLevelId(50), ProgramType::Explorer);  // FullVersion not reread yet
    // Taken before the reloads so that the old record can be compared with its replacement below.
    const auto held = manager.GetQuestionDetails(50, 5, 6);
    manager.ReloadDetails(ProgramType::FullVersion);
    manager.ReloadDetails(ProgramType::Explorer);
    // Undefined has no file to reread; the owner of level 50 must stay what the reloads before it
    // made it.
    manager.ReloadDetails(ProgramType::Undefined);
    EXPECT_EQ(manager.GetProgramTypeByLevelId(50), ProgramType::FullVersion);
    EXPECT_EQ(manager.GetLevelOrderById(50), 1);
    ASSERT_TRUE(held);  // records handed out before a reload stay valid
    EXPECT_EQ(held->id, 6);
    // The reload builds new records instead of changing the old ones, so a holder keeps the
    // earlier state and must look up again to see the new one.
    EXPECT_NE(held, manager.GetQuestionDetails(50, 5, 6));
}

// An entry without a list also counts as present, so a program whose file arrived late is not
// picked up by an unforced load.
TEST_F(LCLevelManagerTest, LoadingKeepsAPresentEntryUnlessForced) {
    // Made before the files exist, so its programs start with empty entries.
    LCLevelManager manager;
    testing::InstallFixtureLevelDetails();
    manager.LoadLevelDetailsList(ProgramType::Explorer, false);
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::Explorer));  // the empty entry is kept
    manager.LoadLevelDetailsList(ProgramType::Explorer, true);
    EXPECT_TRUE(manager.GetLevelDetailsList(ProgramType::Explorer));
    // Forcing Explorer reads Explorer alone; the others wait for their own load or for
    // ReloadAllDetails.
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::FullVersion));
    manager.ReloadAllDetails();
    EXPECT_TRUE(manager.GetLevelDetailsList(ProgramType::FullVersion));
    manager.LoadLevelDetailsList(ProgramType::Undefined, false);
    EXPECT_FALSE(manager.GetLevelDetailsList(ProgramType::Undefined));
    // Reads the file directly and needs no manager; index 1 is the second level of the list, whose
    // id is 6.
    EXPECT_EQ(LCLevelManager::LoadDetailsByJSONFile(ProgramType::HourOfCode)->at(1).id, 6);
}

TEST_F(LCLevelManagerTest, TheNetworkLoaderHandsOverNoneWhenTheFacadeHasNoConverter) {
    bool called = false;
    // Starts as a real list, so the empty result checked below can come only from the callback.
    LCLevelManager::LevelDetailsListRef got = std::make_shared<const LCLevelManager::LevelDetailsList>();
    LCLevelManager::LoadDetailsByAPIReturn(ProgramType::Explorer,
                                           [&](LCLevelManager::LevelDetailsListRef list) {
                                               called = true;
                                               got = std::move(list);
                                           });
    // The answer may arrive in a later frame, so a few are run before looking.
    Frames(3);
    EXPECT_TRUE(called);
    EXPECT_FALSE(got);

    called = false;
    // Without a file name the request ends early: the callback is not run at all, not even with an
    // empty list. A caller must not wait for it.
    LCLevelManager::LoadDetailsByAPIReturn(ProgramType::Undefined,
                                           [&](LCLevelManager::LevelDetailsListRef) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(LoggedWarning("The JSON file name of ProgramType = Undefined is not yet set."));
}

TEST_F(LCLevelManagerTest, StartUpHooksGiveTheAccountManagerItsCatalogueAndTheServerLayerTheReader) {
    using Tamblewood::Networking::ConverterHooks;
    // The files have to be in place before the account manager's catalogue is used, or level 3
    // would not be found.
    testing::InstallFixtureLevelDetails();
    LCLevelManager::InstallHooks();
    const LCLevelManager* manager = LCLevelManager::OfAccountManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetProgramTypeByLevelId(3), ProgramType::Explorer);
    // The reader takes JSON text, not a path, and returns a result that holds either the
    // collection or a message.
    const auto collection = ConverterHooks::GetLevelDetailsReader()(R"({"levels": [{"id": 4}]})");
    ASSERT_TRUE(collection.Ok()) << collection.Message();
    EXPECT_EQ(collection.Value()->levels.at(0).id, 4);
    // Cut-off JSON comes back as a failed result with a message, so the caller has to test Ok
    // before taking the value.
    const auto refused = ConverterHooks::GetLevelDetailsReader()("{");
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.Message().find("not JSON"), std::string::npos);
}

TEST_F(LCLevelManagerTest, TheShippedArchiveInstallsACatalogueWhoseQuestionMapsAllResolve) {
    // Unpacked into the level details folder before the manager is made, because construction is
    // when the files are read.
    const auto extracted =
        Tamblewood::Core::GameUtil::Unzip(TW_SHIPPED_DIR "/level_details.zip", LevelDetailsFolder());
    ASSERT_TRUE(extracted.Ok());
    const LCLevelManager manager;
    int questions = 0;
    for (ProgramType program : {ProgramType::FullVersion, ProgramType::Explorer, ProgramType::HourOfCode,
                                ProgramType::LearningKit, ProgramType::Tinkerweek, ProgramType::Pebblerun}) {
        const auto levels = manager.GetLevelDetailsList(program);
        ASSERT_TRUE(levels);
        for (const LCLevelDetails& level : *levels) {
            for (const LCStageDetails& stage : level.stages) {
                for (const QuestionInLCStageDetails& question : stage.questions) {
                    const auto name = manager.GetQuestionMapDataJSONFileName(level.id, stage.id, question.id);
                    ASSERT_TRUE(name);
                    // Each name from the catalogue is joined to the local JSON folder and must
                    // point to a real file, so a question listed without its map fails here.
                    EXPECT_TRUE(std::filesystem::is_regular_file(
                        std::filesystem::path(
                            Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath()) /
                        *name))
                        << *name;
                    ++questions;
                }
            }
        }
    }
    // Six programs with at least two levels, two stages and two questions each make 48. The bound
    // keeps the test from passing when empty lists leave the loops with nothing to check.
    EXPECT_GE(questions, 6 * 2 * 2 * 2);
}

}  // namespace

}  // namespace tw::learning

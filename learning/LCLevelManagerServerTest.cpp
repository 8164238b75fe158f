// The progress store against the local game server: the server's progress reply for the selected
// program merged into the installed catalogue, as the account layer merges it after its progress
// request, so that the level scene can open the program's stages. The server follows the same
// fixture catalogue that is installed here.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "learning/testing/LearningFixture.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/testing/ConverterServerFixture.h"

namespace tw::learning {
namespace {

using ProgramType = core::LCEnum::ProgramType;
using Tamblewood::Networking::LCAPICallRequestConverter;

class LCLevelManagerServerTest : public net::testing::ConverterServerFixture {
protected:
    void SetUp() override {
        ConverterServerFixture::SetUp();
        if (HasFatalFailure()) return;
        testing::InstallFixtureLevelDetails();
        manager = std::make_unique<LCLevelManager>();
        converter = &AddConverter<LCAPICallRequestConverter>();
        LogInAsGuest(*converter);
    }

    // Selects the program, as the program menu does, and merges the server's progress for it.
    void FetchProgress(ProgramType program) {
        account::AccountStore::SetLCSelectedProgramType(program);
        const nlohmann::ordered_json reply =
            Reply(Run([&](auto ok, auto fail) { converter->PostUserProgress({}, ok, fail); }));
        ASSERT_TRUE(reply.value("success", false)) << reply.dump();
        manager->UpdateStatus(nlohmann::json(reply["result"]["levels"]), program);
    }
    LCStageDetails FirstStage(ProgramType program) const {
        return manager->GetLevelDetailsList(program)->front().stages.front();
    }

    std::unique_ptr<LCLevelManager> manager;         // made once the fixture catalogue is installed
    LCAPICallRequestConverter* converter = nullptr;  // on a scene object of this test's engine
};

TEST_F(LCLevelManagerServerTest, EveryStageOfTheSelectedProgramOpensAtItsFirstQuestion) {
    for (ProgramType program : {ProgramType::FullVersion, ProgramType::Explorer, ProgramType::HourOfCode,
                                ProgramType::LearningKit, ProgramType::Tinkerweek, ProgramType::Pebblerun}) {
        SCOPED_TRACE(LCProgramDetails::ProgramTypeName(program));
        FetchProgress(program);
        const LCLevelManager::LevelDetailsListRef levels = manager->GetLevelDetailsList(program);
        ASSERT_TRUE(levels && !levels->empty());
        std::size_t stages = 0;
        for (const LCLevelDetails& level : *levels) stages += level.stages.size();
        EXPECT_EQ(manager->GetStageStatusDict(program).Size(), stages)
            << "the reply names this program's stages";
        for (const LCLevelDetails& level : *levels) {
            for (const LCStageDetails& stage : level.stages) {
                EXPECT_TRUE(manager->GetIsStagePlayable(stage.id, program)) << "stage " << stage.id;
                ASSERT_GE(stage.questions.size(), 2u);
                EXPECT_TRUE(manager->GetIsQuestionPlayable(stage.id, stage.questions[0].id, program));
                EXPECT_FALSE(manager->GetIsQuestionPlayable(stage.id, stage.questions[1].id, program));
            }
        }
    }
}

TEST_F(LCLevelManagerServerTest, AWonQuestionComesBackWonAndOpensTheNextOne) {
    const LCStageDetails stage = FirstStage(ProgramType::Explorer);
    SendWonResult(*converter, stage.questions[0].id, 2);

    FetchProgress(ProgramType::Explorer);

    const LCLevelManager::QuestionStatusRef won =
        manager->GetQuestionStatus(stage.questions[0].id, ProgramType::Explorer);
    EXPECT_TRUE(won->isCompleted);
    EXPECT_EQ(won->collectedStars, 2);
    EXPECT_EQ(manager->GetStageStatus(stage.id, ProgramType::Explorer)->collectedStars, 2);
    EXPECT_TRUE(manager->GetIsQuestionPlayable(stage.id, stage.questions[1].id, ProgramType::Explorer));
}

}  // namespace

}  // namespace tw::learning

// The question cache of the game against the local game server, with the real game database: a
// question without a stagemap row is asked for and cached with its checksum, a row of the chosen
// checksum reads the cached file without asking, a new checksum asks again and replaces both, and
// a failed request caches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "account/testing/AccountFlowFixture.h"
#include "core/GameDataCtx.h"
#include "session/testing/SingleGameFixture.h"

namespace tw::session {
namespace {

using ErrorType = account::AccountReplies::ErrorType;
using Queue = Tamblewood::Networking::APICallHandler;

class QuestionCacheTest : public testing::SingleGameFixtureOf<account::testing::AccountFlowFixture> {
protected:
    static constexpr int kQuestion = 111;  // the server's first question: the if-paths stage map

    void SetUp() override {
        SingleGameFixtureOf::SetUp();
        if (HasFatalFailure()) return;
        LogInAGuest();
        account::AccountStore::SetChosenStageId(kQuestion);
    }

    struct Loaded {
        std::optional<world::LCMapDataInfo> map;
        std::optional<ErrorType> error;
    };
    // Loads the chosen question's map through the cache with `checksum` chosen.
    Loaded Load(const std::string& checksum) {
        core::GameDataCtx::Current().chosenChecksum = checksum;
        Loaded loaded;
        Game().LoadMapDataInfoThroughQuestionCache([&](const world::LCMapDataInfo& map) { loaded.map = map; },
                                                   [&](ErrorType error) { loaded.error = error; });
        RunUntil([&] { return loaded.map.has_value() || loaded.error.has_value(); });
        return loaded;
    }
    static std::string Row() {
        const auto rows = Queue::Instance()->GetChecksumByQuestionId(kQuestion);
        return rows.empty() ? "none" : rows.front().checksum + (rows.size() > 1 ? " and more" : "");
    }
    static std::filesystem::path CacheFile() {
        return CodingGameManagerBase::QuestionCacheFilePath(kQuestion);
    }
};

TEST_F(QuestionCacheTest, AMissAsksTheServerAHitReadsTheFileAndANewChecksumRefreshesBoth) {
    // Miss: no row.
    Loaded first = Load("checksum-111");
    ASSERT_TRUE(first.map.has_value());
    EXPECT_EQ(first.map->GetTileDict().Size(), 9u) << "eight tiles and the end point";
    EXPECT_EQ(Row(), "checksum-111");
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));

    // Hit: the file is read, whatever the server would say now.
    const std::string drawn = R"({"stageMap":[{"posX":0,"posY":0,"posZ":0,"typeId":1}],)"
                              R"("players":[{"startPosX":0,"startPosY":0,"startPosZ":0,"startRotation":1,)"
                              R"("endPosX":0,"endPosY":1,"endPosZ":0}]})";
    std::ofstream(CacheFile(), std::ios::trunc) << drawn;
    FailNext("api/question/detail", "drop", 0);
    Loaded hit = Load("checksum-111");
    ASSERT_TRUE(hit.map.has_value()) << "no request is made";
    EXPECT_EQ(hit.map->GetTileDict().Size(), 2u) << "the cached file's map";

    // Refresh: the chosen checksum changed; the server's map replaces the file and the row. The
    // failure set above is spent first, leaving the cache as it was.
    Loaded failed = Load("checksum-new");
    EXPECT_EQ(failed.error, ErrorType::NetworkError);
    EXPECT_EQ(Row(), "checksum-111");
    Loaded refreshed = Load("checksum-new");
    ASSERT_TRUE(refreshed.map.has_value());
    EXPECT_EQ(refreshed.map->GetTileDict().Size(), 9u);
    EXPECT_EQ(Row(), "checksum-new");
    std::ifstream file(CacheFile());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text, drawn);
}

}  // namespace
}  // namespace tw::session

// Queueing 10,000 usage records: each handed to the usage-record service as a user action would
// (the tenth starts a batch, which stays in flight to a log service that does not answer, so the
// rest wait as they would during a slow upload), then written to TWLog.db by the per-frame
// writer. Target: under 50 ms for the 10,000 records, writing included. A second case builds
// every record through the front (an accepted drop with a ten-block program) on top of queueing.
// The console's echo is off while measuring: the terminal is not what is measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using Tamblewood::Database::DBCommonManager;
using tw::analytics::MicroBehaviourManager;
using DBType = Tamblewood::Database::DBEnum::DBType;
using Actions = tw::commands::CommandDetails::CommandActions;

constexpr int kRecords = 10000;

// An engine on a fresh data folder, analytics on, a log service that takes the batch and never answers.
struct Game {
    Game() : folder(fs::temp_directory_path() / ("tw-usage-bench-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        tw::engine::Engine::Options options;
        options.folders.persistentData = folder / "data";
        options.folders.temporary = folder / "tmp";
        options.folders.shipped = TW_SHIPPED_DIR;
        engine = std::make_unique<tw::engine::Engine>(options);
        tw::core::GameConfig::SetAnalyticsType(tw::core::GameConfigEnum::AnalyticsType::HostedTracking);
        tw::core::GameConfig::SetTWLogURL("http://192.0.2.1:9");  // reserved for documentation: never answers
        tw::core::GameDataCtx::Current().isSinglePlayer = true;
        Tamblewood::Networking::APICallHandler::Instance()->Init(
            tw::core::GameConfigEnum::GameMode::LearningCenter);
        MicroBehaviourManager::instance();
    }
    ~Game() {
        engine.reset();
        fs::remove_all(folder);
    }

    // Back to an empty queue with nothing in flight, as at the start of a run; false when the
    // queue could not be emptied.
    bool Reset() {
        tw::engine::GameObject* service = engine->Find("(singleton) MicroBehaviourManager");
        if (service) service->Destroy();
        engine->RunFrames(1);
        const tw::Status emptied =
            DBCommonManager::GetSqlDB(DBType::TWLog)->Execute({"DELETE FROM micro_behaviour;", {}});
        MicroBehaviourManager::instance();
        return emptied.Ok();
    }

    fs::path folder;
    std::unique_ptr<tw::engine::Engine> engine;
};

int StoredRecords() {
    auto rows =
        DBCommonManager::GetSqlDB(DBType::TWLog)->Query({"SELECT COUNT(*) AS n FROM micro_behaviour;", {}});
    return !rows.Ok() || rows->empty() ? 0 : static_cast<int>(std::get<int64_t>(rows.Value()[0].at("n")));
}

void Measure(benchmark::State& state, void (*queueOne)(MicroBehaviourManager&, int)) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        if (!game.Reset()) {
            state.SkipWithError("the usage queue could not be emptied");
            break;
        }
        tw::engine::Console::SetEchoToStderr(false);
        state.ResumeTiming();
        MicroBehaviourManager& manager = *MicroBehaviourManager::instance();
        for (int i = 0; i < kRecords; ++i) queueOne(manager, i);
        game.engine->RunFrames(1);  // the per-frame writer stores what waits
        state.PauseTiming();
        tw::engine::Console::SetEchoToStderr(true);
        if (StoredRecords() != kRecords) state.SkipWithError("not every record was stored");
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["us_per_record"] = benchmark::Counter(
        static_cast<double>(kRecords) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_QueueTenThousandRecords(benchmark::State& state) {
    static const std::string record =
        R"({"userId":"57", "content":{"timestamp":"1700000000000", "level_id":"2", "stage_id":"5", "question_id":"3", )"
        R"("action":"Put", "cmd":"F", "rej":"0", "ac_loc":"M", "ac_order":"4", )"
        R"("current_M":"F,LP_L3,TR,F,LP_end,IF_Cs,C,IF_end,F1", "current_F1":"J,J", "current_F2":""}})";
    Measure(state,
            [](MicroBehaviourManager& manager, int) { manager.AddLogAndCheckToSendLogsToServer(record); });
}
BENCHMARK(BM_QueueTenThousandRecords)->Unit(benchmark::kMillisecond);

void BM_BuildAndQueueTenThousandDrops(benchmark::State& state) {
    using AnswerJSON = MicroBehaviourManager::AnswerJSON;
    auto block = [](Actions action) { return AnswerJSON(0, 0, static_cast<int>(action), 0, 0, {}); };
    static const MicroBehaviourManager::EntireAnswerJSON main{
        {block(Actions::Forward),
         AnswerJSON(0, 0, static_cast<int>(Actions::Loop), 3, 0,
                    {block(Actions::RotateRight), block(Actions::Forward)}),
         AnswerJSON(0, 0, static_cast<int>(Actions::If), 0, 1, {block(Actions::Collect)}),
         block(Actions::FunctionOne), block(Actions::Jump), block(Actions::Forward)}};
    static const MicroBehaviourManager::EntireAnswerJSON functionOne{
        {block(Actions::Jump), block(Actions::Jump)}};
    Measure(state, [](MicroBehaviourManager& manager, int i) {
        manager.AddDragCommandLog(false, Actions::Forward, MicroBehaviourManager::Panel::Main, i % 8 + 1,
                                  &main, &functionOne, nullptr);
    });
}
BENCHMARK(BM_BuildAndQueueTenThousandDrops)->Unit(benchmark::kMillisecond);

}  // namespace

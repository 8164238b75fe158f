/*
 * Tests the path from a console error to a recorded crash report, and the text form of stack
 * frames. Most tests write to the console, run frames so that the manager's Update can forward the
 * inbox, and read the outcome back through Reports(). The stack_probe functions produce stacks of
 * known shape, one deeper than the line limit and one shallower. The last test calls CallStack
 * directly and needs no engine.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <nlohmann/json.hpp>

#include "analytics/hosted/CallStack.h"
#include "analytics/hosted/LogMessageManager.h"
#include "analytics/hosted/testing/HostedAnalyticsFixture.h"
#include "platform/engine/GameObject.h"

// Exported, so that their frames are named in the reports.
namespace tw::analytics::stack_probe {

int LogErrorAtDepth(int depth, const char* message);
// Called through a pointer the compiler cannot see through, so the recursion stays one frame a call.
int (*volatile descend)(int, const char*) = &LogErrorAtDepth;

// Calls itself until depth reaches 0 and writes the error there. LogErrorAtDepth(20, ...)
// therefore has 21 of its own frames on the stack, for depths 20 down to 0, well over the ten
// lines a report carries.
[[gnu::noinline]] int LogErrorAtDepth(int depth, const char* message) {
    if (depth <= 0) {
        engine::Console::Error(message);
        return 0;
    }
    // The addition keeps the call from becoming a jump that would leave no frame.
    return descend(depth - 1, message) + 1;
}

// Has the signature pthread_create requires. Run as a thread's entry point, it has few frames
// beneath it, so its report stays below the line limit.
void* LogErrorOnShallowThread(void* message) {
    engine::Console::Error(static_cast<const char*>(message));
    return nullptr;
}

}  // namespace tw::analytics::stack_probe

namespace tw::analytics {
namespace {

using nlohmann::json;
using LogType = LogMessageManager::LogType;

class LogMessageManagerTest : public testing::HostedAnalyticsFixture {
protected:
    // The manager is held by pointer so that tests can destroy its owner; after that the pointer
    // must not be used.
    LogMessageManagerTest() {
        engine::GameObject& holder = engine::GameObject::Create("LogMessageManager");
        manager = &holder.AddComponent<LogMessageManager>();
        StartAndWait();
    }

    // The reports that reached the service: each label with the stack lines logged before it.
    struct Sent {
        std::string label;
        std::vector<std::string> lines;
    };
    static std::vector<Sent> Reports() {
        std::vector<Sent> reports;
        std::vector<std::string> lines;
        // Relies on the record's order: stack lines come before the report they belong to. They
        // pile up in lines until a non_fatal entry takes them and the list is cleared for the next
        // one. For example crash_log a, crash_log b, non_fatal m gives one Sent with label m and
        // lines a, b. Stack lines with no report after them are not returned.
        for (const json& line : Recorded()) {
            if (line["type"] == "crash_log") lines.push_back(line["line"]);
            if (line["type"] == "non_fatal") {
                reports.push_back({line["message"], lines});
                lines.clear();
            }
        }
        return reports;
    }

    LogMessageManager* manager = nullptr;
};

TEST_F(LogMessageManagerTest, ErrorsAreReportedWithTheirMessageBetweenAngleBrackets) {
    // The message has angle brackets of its own, which must arrive unescaped inside the outer
    // pair.
    engine::Console::Error("Map <7> has no end point > expected");
    // The listener only stores the report; it takes a frame's Update to send it.
    Frames(1);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].label, "TW_CUSTOM_EXCEPTION - <Map <7> has no end point > expected>");
}

TEST_F(LogMessageManagerTest, OnlyErrorsAndExceptionsAreForwarded) {
    struct Case {
        LogType type;
        bool forwarded;
    };
    for (const Case& c :
         {Case{LogType::Error, true}, Case{LogType::Exception, true}, Case{LogType::Warning, false},
          Case{LogType::Assert, false}, Case{LogType::Log, false}}) {
        // The filter is asked directly because LogTypeOf yields just Error, Warning and Log, so a
        // console message cannot exercise Exception or Assert.
        EXPECT_EQ(LogMessageManager::CheckIsLogCustomException(c.type), c.forwarded)
            << static_cast<int>(c.type);
    }
    engine::Console::Warning("a warning");
    engine::Console::Log("a message");
    Frames(2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LogMessageManagerTest, WithAnalyticsOffErrorsAreNotReported) {
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::None);
    engine::Console::Error("lost on purpose");
    Frames(2);
    // Turning the switch back on and running another frame shows that the error was dropped while
    // analytics was off, not kept for later.
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    Frames(1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LogMessageManagerTest, ADeepStackGivesTenLinesStartingAtTheListener) {
    // Ten lines are kept from the listener outwards: the listener first, then the console's
    // frames, then the probe's. With 21 probe frames available, the cut falls among them, so the
    // tenth line is a probe frame.
    stack_probe::LogErrorAtDepth(20, "deep");
    Frames(1);
    ASSERT_EQ(Reports().size(), 1u);
    const std::vector<std::string> lines = Reports()[0].lines;
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(LogMessageManager::MAX_LOG_STACK));
    EXPECT_EQ(lines.front(), "LogMessageManager.OnHandleLogCallback");
    // Either console function will do, because one that is inlined into its caller leaves no frame
    // of its own.
    const bool throughTheConsole = std::find(lines.begin(), lines.end(), "Console.Write") != lines.end() ||
                                   std::find(lines.begin(), lines.end(), "Console.Error") != lines.end();
    EXPECT_TRUE(throughTheConsole);
    EXPECT_EQ(lines.back(), "stack_probe.LogErrorAtDepth");
}

TEST_F(LogMessageManagerTest, AnErrorFromAnotherThreadIsReportedWithThatThreadsShorterStack) {
    pthread_t thread;
    // pthread_create takes a non-const pointer, hence the cast; the thread turns it back into
    // const char* and only reads it.
    ASSERT_EQ(pthread_create(&thread, nullptr, &stack_probe::LogErrorOnShallowThread,
                             const_cast<char*>("from the listener thread")),
              0);
    // Joining guarantees that the error has been written before the checks. No frame has run
    // since, so the report must still be in the inbox.
    pthread_join(thread, nullptr);
    EXPECT_TRUE(Reports().empty()) << "handed on by the main thread";
    Frames(1);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].label, "TW_CUSTOM_EXCEPTION - <from the listener thread>");
    const std::vector<std::string> lines = Reports()[0].lines;
    // Fewer lines than the limit means the capture reached the bottom of the thread's own stack
    // and was not cut off.
    EXPECT_LT(lines.size(), static_cast<std::size_t>(LogMessageManager::MAX_LOG_STACK));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "LogMessageManager.OnHandleLogCallback");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "stack_probe.LogErrorOnShallowThread"), lines.end());
}

TEST_F(LogMessageManagerTest, OneManagerServesEverySceneAndStopsListeningWhenDestroyed) {
    GetEngine().Scenes().Register("Next", [](engine::Engine&) {});
    GetEngine().Scenes().Load("Next");
    Frames(1);
    engine::Console::Error("after the load");
    Frames(1);
    // Exactly one report shows that the manager outlived the scene change and that the load did
    // not add a second listener.
    EXPECT_EQ(Reports().size(), 1u);

    manager->Owner().Destroy();
    Frames(1);
    engine::Console::Error("nobody listens");
    Frames(1);
    // Reports() reads the whole record again, so the earlier report is still counted; a total of 1
    // means the last error added nothing.
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(LogMessageManagerTest, ASceneCanKeepTheManagerFromListening) {
    engine::GameObject& holder = engine::GameObject::Create("Quiet");
    // The object stays inactive until the flag is cleared, since OnEnable is the one place that
    // reads exceptionLogging. Clearing it later would not remove a listener already registered.
    holder.SetActive(false);
    holder.AddComponent<LogMessageManager>().exceptionLogging = false;
    holder.SetActive(true);
    // The fixture's own manager would report the error too, so it has to go before the quiet one
    // can be judged.
    manager->Owner().Destroy();
    Frames(1);
    engine::Console::Error("unheard");
    Frames(1);
    EXPECT_TRUE(Reports().empty());
}

// A described frame keeps the last two scope names joined by a dot and loses outer namespaces,
// return type, template arguments, parameters and a trailing const. So "void
// tw::world::Grid<int>::Walk<long>(long)" becomes "Grid.Walk". A name without a scope, such as
// main, stands alone, and lambda and anonymous namespace markers count as scope names.
TEST(CallStackTest, FramesAreDescribedByTheirOwnerAndFunction) {
    struct Case {
        const char* demangled;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {"tw::analytics::LogMessageManager::OnHandleLogCallback(std::basic_string_view<char, "
              "std::char_traits<char> >, std::basic_string_view<char, std::char_traits<char> >, "
              "tw::analytics::LogMessageManager::LogType)",
              "LogMessageManager.OnHandleLogCallback"},
             {"tw::engine::Console::Write(tw::engine::Console::Severity, std::basic_string_view<char, "
              "std::char_traits<char> >) const",
              "Console.Write"},
             {"std::_Function_handler<void (int), Foo>::_M_invoke(std::_Any_data const&, int&&)",
              "_Function_handler._M_invoke"},
             {"void tw::world::Grid<int>::Walk<long>(long)", "Grid.Walk"},
             {"tw::ui::LabelArrayLanguageManager::Start()::{lambda()#1}::operator()() const",
              "{lambda()#1}.operator()"},
             {"(anonymous namespace)::Helper(int)", "(anonymous namespace).Helper"},
             {"main", "main"},
         }) {
        EXPECT_EQ(CallStack::DescribeSymbol(c.demangled), c.line) << c.demangled;
    }
    // A limit of zero is valid and gives no lines.
    EXPECT_TRUE(CallStack::Capture(0).empty());
}

}  // namespace
}  // namespace tw::analytics

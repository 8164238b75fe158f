/*
 * Checks the start-up gate from end to end: requests go in through the static helpers, and the
 * tests read back the lines the recorder wrote. SendEveryKind and EveryKind are a pair, the calls
 * and the lines they must leave, so a change to one needs the matching change to the other. Tests
 * that need a fixed moment hold the start-up check, release it themselves and then step frames,
 * because held requests and reported failures are dealt with there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/hosted/TrackingAnalyticsUtil.h"
#include "analytics/hosted/TrackingServices.h"
#include "analytics/hosted/testing/HostedAnalyticsFixture.h"
#include "platform/device/DeviceSettings.h"

namespace tw::analytics {
namespace {

using T = TrackerHelper::Trackers;
using nlohmann::json;

class TrackingServicesTest : public testing::HostedAnalyticsFixture {
protected:
    static TrackingServices& Services() { return *TrackingServices::Instance(); }

    // One of each kind of request, in this order.
    static void SendEveryKind() {
        TrackingAnalyticsUtil::HostedLogEvent(TrackerInfo(
            T::tap_full_ver_mission, TrackerParameter(std::string(TrackerHelper::QUESTION_ID), 101)));
        TrackingAnalyticsUtil::HostedSetCurrentScreen("InAppReport");
        TrackingAnalyticsUtil::HostedLogUserProperty("login_type", "guest");
        CrashReportUtil::LogCustomException("TW_CUSTOM_EXCEPTION - <boom>", {"A.B", "C.D"});
    }
    // Four calls leave six lines: the screen view is recorded as an event, and the exception
    // becomes two crash_log lines followed by one non_fatal line.
    static std::vector<json> EveryKind() {
        return {
            {{"type", "event"},
             {"name", "tap_full_ver_mission"},
             {"parameters", {{{"name", "qid"}, {"value", 101}}}}},
            {{"type", "event"},
             {"name", "screen_view"},
             {"parameters", {{{"name", "screen_name"}, {"value", "InAppReport"}}}}},
            {{"type", "user_property"}, {"name", "login_type"}, {"value", "guest"}},
            {{"type", "crash_log"}, {"line", "A.B"}},
            {{"type", "crash_log"}, {"line", "C.D"}},
            {{"type", "non_fatal"}, {"message", "TW_CUSTOM_EXCEPTION - <boom>"}},
        };
    }
};

TEST_F(TrackingServicesTest, AServiceThatStartsTakesWhatWaitedThenTakesRequestsAtOnce) {
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Initial);
    // A request before any start starts the service itself and waits.
    SendEveryKind();
    // Only Initial is ruled out, since the check may report from another thread and the status may
    // already have moved past Starting.
    EXPECT_NE(TrackingServices::CurrentStatus(), Status::Initial);
    ASSERT_TRUE(WaitFor([] { return TrackingServices::CurrentStatus() == Status::Started; }));
    // Started is only a status word at this point; the waiting routine needs a frame to notice it
    // and send what was held.
    Frames(1);
    EXPECT_EQ(Recorded(), EveryKind());
    EXPECT_EQ(Services().WaitingRequestCount(), 0);

    TrackingAnalyticsUtil::HostedSetCurrentScreen("Login");
    EXPECT_EQ(RecordedEvents().back(), "screen_view:Login") << "sent without waiting for a frame";
}

TEST_F(TrackingServicesTest, ASlowServiceHoldsRequestsInOrderUntilItHasStarted) {
    HostedAnalyticsRecorder& service = UseRecorder({.held = true});
    TrackingServices::StartServices();
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Starting);
    SendEveryKind();
    Frames(20);
    EXPECT_TRUE(Recorded().empty());
    // One held request for each call in SendEveryKind; the exception with its two lines counts
    // once.
    EXPECT_EQ(Services().WaitingRequestCount(), 4);

    // The report comes from the service's own thread; the waits see it on the next frame.
    ASSERT_TRUE(service.ReleaseStartCheck(DependencyStatus::Available));
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Started);
    EXPECT_TRUE(Recorded().empty()) << "nothing is sent from the reporting thread";
    Frames(1);
    EXPECT_EQ(Recorded(), EveryKind());
    EXPECT_EQ(Services().WaitingRequestCount(), 0);
}

// The start reported between two frames: a request made before the wait looks again is sent after
// everything that waited, and nothing twice.
TEST_F(TrackingServicesTest, ARequestMadeJustAfterTheStartComesAfterWhatWaited) {
    HostedAnalyticsRecorder& service = UseRecorder({.held = true});
    TrackingServices::StartServices();
    SendEveryKind();
    ASSERT_TRUE(service.ReleaseStartCheck(DependencyStatus::Available));
    // This call finds the status Started while four requests are still held, so
    // CheckStatusAndDoAction empties the queue before running the new one, without a frame.
    TrackingAnalyticsUtil::HostedSetCurrentScreen("Login");
    std::vector<json> expected = EveryKind();
    expected.push_back({{"type", "event"},
                        {"name", "screen_view"},
                        {"parameters", {{{"name", "screen_name"}, {"value", "Login"}}}}});
    EXPECT_EQ(Recorded(), expected);
    EXPECT_EQ(Services().WaitingRequestCount(), 0);
    // The waiting routine still resumes on a later frame; it must find the queue empty and send
    // nothing a second time.
    Frames(2);
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(TrackingServicesTest, ASlowServiceThatFailsDropsWhatWaitedAndEverythingAfter) {
    HostedAnalyticsRecorder& service = UseRecorder({.held = true});
    TrackingServices::StartServices();
    SendEveryKind();
    ASSERT_TRUE(service.ReleaseStartCheck(DependencyStatus::UnavailableUpdateRequired));
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::FailedToStart);
    // The report changed only the status word, so the queue keeps its four requests until Update
    // sees the failure on the next frame, logs it and clears them.
    EXPECT_EQ(Services().WaitingRequestCount(), 4) << "the waits are cancelled on the main thread";
    Frames(1);
    EXPECT_EQ(Services().WaitingRequestCount(), 0);
    EXPECT_TRUE(
        LoggedError("Could not resolve all hosted analytics dependencies: UnavailableUpdateRequired"));

    // With the status at FailedToStart each request is called back with false at once, so it is
    // neither sent nor added to the queue.
    SendEveryKind();
    Frames(5);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Services().WaitingRequestCount(), 0);
}

TEST_F(TrackingServicesTest, TheStandInFailsWithoutItsDataFolder) {
    UseRecorder();
    const std::filesystem::path folder = DataDir() / "data";
    const std::filesystem::path aside = DataDir() / "data-aside";
    std::filesystem::rename(folder, aside);
    TrackingServices::StartServices();
    // The result is kept rather than asserted here, because a failing ASSERT would return before
    // the folder is renamed back.
    const bool ended = WaitFor([] { return TrackingServices::CurrentStatus() != Status::Starting; });
    std::filesystem::rename(aside, folder);
    ASSERT_TRUE(ended);
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::FailedToStart);
    Frames(1);
    EXPECT_TRUE(LoggedError("dependencies: UnavailableMissing"));
}

TEST_F(TrackingServicesTest, TheAndroidAPILevelDecidesWhetherTheServiceMayStart) {
    struct Case {
        int apiLevel;
        Status status;
    };
    // The cases sit on both sides of the limit of 34: 33 goes on to the held check and stays at
    // Starting, while 34 and 35 are refused before any check begins.
    for (const Case& c :
         {Case{33, Status::Starting}, Case{34, Status::FailedToStart}, Case{35, Status::FailedToStart}}) {
        SCOPED_TRACE(c.apiLevel);
        // The status belongs to the engine, so each case needs a new one; otherwise StartServices
        // would return early on the status left by the case before.
        RestartEngine();
        UseRecorder({.held = true});
        device::DeviceSettings::SetSdkLevel(c.apiLevel);
        EXPECT_EQ(TrackingServices::GetAndroidAPILevel(), c.apiLevel);
        TrackingServices::StartServices();
        EXPECT_EQ(TrackingServices::CurrentStatus(), c.status);
    }
    EXPECT_TRUE(LoggedError("not started on Android API level 35"));
    // Level 35: nothing of any kind is ever sent in this run.
    SendEveryKind();
    // The recorder is the one installed for level 35, and the refusal came before
    // CheckAndFixDependencies was called, so there is no check to release.
    EXPECT_FALSE(recorder->ReleaseStartCheck()) << "no check was started";
    Frames(5);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(TrackingServicesTest, AStartThatThrowsFailsWithTheMessage) {
    UseRecorder({.throwMessage = "the services library is missing"});
    TrackingServices::StartServices();
    // No frame is needed: InitHostedTracking catches the exception and handles the failure itself,
    // on the calling thread, replacing the Starting status it had set just before.
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::FailedToStart);
    EXPECT_TRUE(LoggedError("the services library is missing"));
    SendEveryKind();
    Frames(2);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(TrackingServicesTest, TheServiceStartsOncePerRun) {
    HostedAnalyticsRecorder& first = UseRecorder({.held = true});
    TrackingServices::StartServices();
    // The start has begun, so InstallService refuses this recorder and keeps the first. The
    // fixture's own pointer now names the refused one, which is why the check is released through
    // the reference taken earlier.
    UseRecorder({.forcedStatus = DependencyStatus::UnavailableMissing});
    EXPECT_TRUE(LoggedWarning("already been started"));
    // A second start finds the status at Starting and returns, leaving the pending check as it
    // was.
    TrackingServices::StartServices();
    ASSERT_TRUE(first.ReleaseStartCheck(DependencyStatus::Available));
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Started);

    RestartEngine();
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Initial) << "a new run starts afresh";
}

// The stand-in's file is bounded: one that would pass its limit is kept as the previous file and a
// new one starts.
TEST_F(TrackingServicesTest, TheStandInsFileIsKeptBelowItsLimit) {
    namespace fs = std::filesystem;
    const fs::path file = HostedAnalyticsRecorder::RecordFile();
    // Only 8 bytes are left below the limit, fewer than the JSON line of the next event needs, so
    // that one write has to start a new file.
    const std::string full(HostedAnalyticsRecorder::MaxBytes - 8, 'x');
    std::ofstream(file, std::ios::binary) << full;
    // Used directly, without TrackingServices, so the event is written with no start and no
    // waiting.
    HostedAnalyticsRecorder recorder;
    recorder.LogEvent("after_rotation", std::nullopt);

    // An unchanged size shows that the old content was moved whole, with no part of the new line
    // added to it.
    EXPECT_EQ(fs::file_size(fs::path(file).replace_extension(".previous.jsonl")), full.size());
    EXPECT_EQ(Recorded(), std::vector<json>{json({{"type", "event"}, {"name", "after_rotation"}})});
}

}  // namespace
}  // namespace tw::analytics

// Test fixture for the hosted analytics service: a fresh engine on the generated shipped folder
// (string tables), analytics switched on, and the JSON-lines stand-in as the service, with helpers
// to read back what reached it. Test support only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/TrackingServices.h"
#include "core/GameConfig.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::analytics::testing {

class HostedAnalyticsFixture : public tw::testing::EngineFixture {
protected:
    using Status = TrackingServices::Status;
    using DependencyStatus = IHostedAnalyticsService::DependencyStatus;

    HostedAnalyticsFixture() {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    }

    // The stand-in the service starts on, with the given start-up check.
    HostedAnalyticsRecorder& UseRecorder(HostedAnalyticsRecorder::StartCheck check = {}) {
        auto made = std::make_shared<HostedAnalyticsRecorder>(std::move(check));
        TrackingServices::InstallService(made);
        recorder = made;
        return *made;
    }

    static std::vector<nlohmann::json> Recorded() { return HostedAnalyticsRecorder::ReadRecorded(); }
    // The recorded lines of one type ("event", "user_property", "crash_log", "non_fatal").
    static std::vector<nlohmann::json> RecordedOfType(const std::string& type) {
        std::vector<nlohmann::json> lines;
        for (nlohmann::json& line : Recorded()) {
            if (line.value("type", "") == type) lines.push_back(std::move(line));
        }
        return lines;
    }
    // The names of the recorded events, screen views as "screen_view:<screen>".
    static std::vector<std::string> RecordedEvents() {
        std::vector<std::string> names;
        for (const nlohmann::json& line : RecordedOfType("event")) {
            std::string name = line.value("name", "");
            if (name == HostedAnalyticsRecorder::ScreenViewEvent) {
                name += ":" + line["parameters"][0]["value"].get<std::string>();
            }
            names.push_back(name);
        }
        return names;
    }

    // Starts the service and waits until it has started, with one frame for the waits.
    void StartAndWait() {
        TrackingServices::StartServices();
        ASSERT_TRUE(WaitFor([] { return TrackingServices::CurrentStatus() == Status::Started; }));
        Frames(1);
    }

    std::shared_ptr<HostedAnalyticsRecorder> recorder;  // the installed stand-in, when a test made one
};

}  // namespace tw::analytics::testing

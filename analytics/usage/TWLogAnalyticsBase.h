// Base of a process-wide usage-log service: `class MicroBehaviourManager : public
// TWLogAnalyticsBase<MicroBehaviourManager>`. The service is a Singleton component created on first
// use; when it wakes while recording it resets its channel's interrupted batches, and when its
// object goes it writes what is still buffered. The queue itself is TWLogChannel. Main thread only.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "analytics/usage/TWLogChannel.h"
#include "analytics/usage/TWLogRecordEnvelope.h"
#include "core/Singleton.h"

namespace tw::analytics {

template <class T>
class TWLogAnalyticsBase : public Tamblewood::Core::Singleton<T>, public TWLogRecordEnvelope {
public:
    using LogType = TWLogChannel::LogType;

    // The channel whose table and endpoint this service uses.
    virtual LogType GetLogType() const = 0;

    void AddLogAndCheckToSendLogsToServer(std::string logString) {
        Channel().AddLogAndCheckToSendLogsToServer(std::move(logString));
    }
    void CheckAndSendLogsToServer(bool isNeedToCheckMinBatch) {
        Channel().CheckAndSendLogsToServer(isNeedToCheckMinBatch);
    }
    void SendLogsToServer(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList,
                          TWLogChannel::OnSent onSuccess, TWLogChannel::OnSendFailed onFailure) {
        Channel().SendLogsToServer(trackerJSONNodeList, std::move(onSuccess), std::move(onFailure));
    }
    static std::string ConstructAPIBody(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList) {
        return TWLogChannel::ConstructAPIBody(trackerJSONNodeList);
    }
    // Writes the buffered records now rather than at the next frame.
    void FlushPendingLogs() { Channel().FlushPendingLogs(); }
    bool IsSendingLogsToServer() { return Channel().IsSendingLogsToServer(); }
    // How long send attempts are still skipped after a failed batch.
    double SecondsUntilNextAttempt() { return Channel().SecondsUntilNextAttempt(); }

protected:
    TWLogAnalyticsBase() = default;

    // Whether the game records this service's usage now. One that records none has no batch to set
    // back at wake: its channel is made, and reset, when first used instead.
    virtual bool Recording() const { return true; }
    void Awake() override {
        if (Recording()) Channel();
    }
    void OnDestroy() override {
        if (channel) channel->Close();
        Tamblewood::Core::Singleton<T>::OnDestroy();
    }

private:
    // Made, and reset, on first need: Awake, or a call that comes before it.
    TWLogChannel& Channel() {
        if (!channel) {
            channel = std::make_shared<TWLogChannel>(GetLogType());
            channel->Start();
        }
        return *channel;
    }

    std::shared_ptr<TWLogChannel> channel;  // shared only with weak handles in request completions
};

}  // namespace tw::analytics

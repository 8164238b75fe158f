#include "account/AccountTracking.h"

#include "platform/engine/PerEngine.h"

AccountTracking& AccountTracking::Hooks() {
    return tw::engine::PerEngine<AccountTracking>::Get("AccountTracking");
}

void AccountTracking::Track(std::string_view tracker) {
    if (const auto& logEvent = Hooks().logEvent) logEvent(tracker);
}

void AccountTracking::Record(UsageRecord record) {
    if (const auto& addUsageRecord = Hooks().addUsageRecord) addUsageRecord(record);
}

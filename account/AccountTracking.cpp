/*
 * Passes tracker events and usage records on to the hooks of the current engine, which are looked
 * up again on each call so that none outlives its engine.
 */
#include "account/AccountTracking.h"

#include "platform/engine/PerEngine.h"

namespace tw::account {

AccountTracking& AccountTracking::Hooks() {
    return engine::PerEngine<AccountTracking>::Get("AccountTracking");
}

void AccountTracking::Track(std::string_view tracker) {
    // The test comes first because calling an empty std::function throws.
    if (const auto& logEvent = Hooks().logEvent) logEvent(tracker);
}

void AccountTracking::Track(std::string_view tracker, std::string_view parameter, std::string_view value) {
    if (const auto& logEvent = Hooks().logEventWithParameter) logEvent(tracker, parameter, value);
}

void AccountTracking::Record(UsageRecord record) {
    if (const auto& addUsageRecord = Hooks().addUsageRecord) addUsageRecord(record);
}

}  // namespace tw::account

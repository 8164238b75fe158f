// The two statements the usage-log queue adds to the request facade's per-row routines: many
// records inserted in one transaction (so a burst of actions costs one commit, not one per record)
// and rows deleted by id (records the queue gives up on). Every value is bound; the table name comes
// from the facade's fixed channel table. Static; main thread only.
#pragma once

#include <string>
#include <vector>

#include "net/TWLogAnalyticsDetails.h"
#include "platform/base/Result.h"

namespace tw::analytics {

class TWLogQueueStatements {
public:
    using LogType = Tamblewood::Networking::TWLogAnalyticsDetails::LogType;

    // Rows bound in one INSERT; two values each, well below SQLite's limit of 999.
    static constexpr std::size_t RowsPerStatement = 200;

    TWLogQueueStatements() = delete;

    // Copies the shipped usage-log database into the data folder when there is none yet.
    static void EnsureLogDatabase();
    // All records as NotYetSent rows, in order, or none of them.
    static tw::Status InsertNotYetSentLogs(LogType logType, const std::vector<std::string>& contents);
    static tw::Status DeleteLogs(LogType logType, const std::vector<int>& idList);
};

}  // namespace tw::analytics

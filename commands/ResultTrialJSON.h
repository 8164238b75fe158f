// Run attempts as records: one attempt with the main panel's program and its result, and all
// attempts of one question, oldest first, as the result record sends them. Plain values; any thread.
#pragma once

#include <string>
#include <vector>

#include "commands/AnswerJSON.h"
#include "commands/CommandManagerDetails.h"
#include "platform/json/RecordWriter.h"

namespace tw::commands {

struct CommandManagerDetails::ResultTrialJSON {
    // {"answer":[..],"starCollected":..,"collectablesCollected":..,"timeSpend":..,"order":..}
    tw::json::RecordWriter ToRecord() const;

    std::vector<AnswerJSON> answer;  // the main panel's program; calls carry their function's blocks
    int starCollected = 0;           // 0 unless the game was won
    int collectablesCollected = 0;   // good crystals collected
    int timeSpend = 0;               // time spent on the question when saved, in milliseconds
    int order = 0;                   // 1-based: the attempts already saved + 1
};

struct CommandManagerDetails::ResultTrialsJSON {
    void Clear() { trialsList.clear(); }

    // The largest star count of all attempts; 0 when there are none.
    int GetMaxStarCollected() const;
    // {"trialsList":[..]}
    tw::json::RecordWriter ToRecord() const;
    std::string ToJsonText() const;

    std::vector<ResultTrialJSON> trialsList;  // oldest first
};

}  // namespace tw::commands

/*
 * Turns saved run attempts into JSON records and finds the best star count among them. Each
 * attempt writes its own record with its answer blocks nested inside, and the list gathers those
 * records in stored order under one key before the text is made.
 */
#include "commands/ResultTrialJSON.h"

#include <algorithm>

namespace tw::commands {

using ResultTrialJSON = CommandManagerDetails::ResultTrialJSON;
using ResultTrialsJSON = CommandManagerDetails::ResultTrialsJSON;

tw::json::RecordWriter ResultTrialJSON::ToRecord() const {
    tw::json::RecordWriter record;
    record.AddRecords("answer", AnswerJSON::ToRecords(answer))
        .Add("starCollected", starCollected)
        .Add("collectablesCollected", collectablesCollected)
        .Add("timeSpend", timeSpend)
        .Add("order", order);
    return record;
}

int ResultTrialsJSON::GetMaxStarCollected() const {
    // Starting from 0 gives an empty list the result 0; attempts with 1, 3 and 2 stars give 3.
    int most = 0;
    for (const ResultTrialJSON& trial : trialsList) {
        most = std::max(most, trial.starCollected);
    }
    return most;
}

tw::json::RecordWriter ResultTrialsJSON::ToRecord() const {
    std::vector<tw::json::RecordWriter> trials;
    trials.reserve(trialsList.size());
    for (const ResultTrialJSON& trial : trialsList) {
        trials.push_back(trial.ToRecord());
    }
    tw::json::RecordWriter record;
    record.AddRecords("trialsList", trials);
    return record;
}

std::string ResultTrialsJSON::ToJsonText() const { return ToRecord().Text(); }

}  // namespace tw::commands

// The result record of one question: every attempt's program as JSON, the question, the outcome,
// the player's opinion of the difficulty and a time stamp. Its field names are the column names
// of the trial-log tables. Plain value; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace Tamblewood::Networking {

struct EntireTrial {
    // Every field at its type's default.
    EntireTrial() = default;
    // A new record of a question, not stored yet.
    EntireTrial(int userId, std::string questionId, int qiqgId, std::string status, std::string trialsJSON,
                std::string difficulty, int64_t timestamp);
    // A record of a created mission: no user, no question group, no difficulty.
    EntireTrial(std::string questionId, std::string status, std::string trialsJSON, int64_t timestamp);

    // The request carries the question-group id only when there is one.
    bool GetIsValidQuestionInQuestionGroupId() const { return qiqg_id != -1; }

    int id = 0;  // row id in a trial-log table; -1 for a record not stored
    int user_id = 0;
    std::string question_id;  // decimal text of the question id, or a created mission's unique id
    int qiqg_id = 0;          // question-in-question-group id; -1 when there is none
    std::string status;       // "complete" or "incomplete"
    std::string trials_json;
    std::string difficulty;  // "unknown", "easy", "normal", "hard", or empty
    int64_t timestamp = 0;   // seconds since 1970-01-01 00:00 UTC
    int is_sent_to_server = 0;

    friend bool operator==(const EntireTrial&, const EntireTrial&) = default;
};

}  // namespace Tamblewood::Networking

/*
 * Fills new result records, using -1 for an id that is not known yet or does not apply; the text
 * arguments are taken by value and moved into the record.
 */
#include "net/EntireTrial.h"

#include <utility>

namespace Tamblewood::Networking {

EntireTrial::EntireTrial(int userId, std::string questionId, int qiqgId, std::string status,
                         std::string trialsJSON, std::string difficulty, int64_t timestamp)
    : id(-1),
      user_id(userId),
      question_id(std::move(questionId)),
      qiqg_id(qiqgId),
      status(std::move(status)),
      trials_json(std::move(trialsJSON)),
      difficulty(std::move(difficulty)),
      timestamp(timestamp) {}

// The difficulty is not listed, so it starts empty, and is_sent_to_server keeps its 0 from the
// declaration.
EntireTrial::EntireTrial(std::string questionId, std::string status, std::string trialsJSON,
                         int64_t timestamp)
    : id(-1),
      user_id(-1),
      question_id(std::move(questionId)),
      qiqg_id(-1),
      status(std::move(status)),
      trials_json(std::move(trialsJSON)),
      timestamp(timestamp) {}

}  // namespace Tamblewood::Networking

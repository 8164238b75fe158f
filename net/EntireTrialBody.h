// The JSON bodies in which attempt records travel: the trial body of one record and the array of
// saved records sent with the logout, progress and offline-results requests. Two dialects: the
// Rirudadi Zoriva converter's (question-group id, created-mission form, "kr" for Korean) and the
// partner converter's (neither, "en" for Korean). Stateless; main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/EntireTrial.h"
#include "net/JsonBody.h"

namespace Tamblewood::Networking {

class EntireTrialBody {
public:
    enum class Dialect { RirudadiZoriva, Partner };

    struct Options {
        Dialect dialect = Dialect::RirudadiZoriva;
        bool isSavedData = false;  // a queued record: its user and time stamp instead of token and language
        bool isCreativeSpace = false;  // a created mission's result (Rirudadi Zoriva dialect only)
        std::string userName;          // the player's name in a created mission's result
    };

    EntireTrialBody() = delete;

    // userId, createdAt | token, lang; questionUniqueId, name | questionId, qiqg_id; status;
    // difficulty; then the members of the record's trials_json. None when trials_json is not the
    // text of a JSON object, since the attempts would be lost.
    static std::optional<JsonBody> Build(const EntireTrial& entireTrial, const Options& options);
    // One saved body per record, in list order. None when any record cannot be built; the id of
    // the first such record goes to `refusedRecordId`.
    static std::optional<std::vector<JsonBody>> BuildSavedList(
        const std::vector<EntireTrial>& entireTrialList, Dialect dialect, int* refusedRecordId = nullptr);
};

}  // namespace Tamblewood::Networking

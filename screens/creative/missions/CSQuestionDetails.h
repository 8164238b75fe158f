// The record of one created mission as the mission lists, the detail panel and the creator panel
// see it, read from the server's JSON by its field list. A plain value; main thread only for the
// texts, which read the current language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/RecordFields.h"

namespace tw::screens {

struct CSQuestionDetails {
    struct BestPlayer {
        std::string playBy;           // "" when nobody completed the mission
        std::int64_t timeSpend = -1;  // milliseconds; -1 when unset

        bool CheckIfInited() const { return !playBy.empty() || timeSpend >= 0; }
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("playBy", playBy)("timeSpend", timeSpend);
        }
    };

    CSQuestionDetails() = default;
    CSQuestionDetails(std::string uniqueId, int traps, int crystals, std::string createdBy,
                      std::int64_t createdAtTS);

    // "CS_TIME_AGO" with the comparative time since creation, or "CS_ON_A_DATE" with the date once
    // it is too long ago; `now` stands in for the clock in tests.
    std::string GetCreatedTimeFormatedString(
        std::optional<Tamblewood::Core::DateTime> now = std::nullopt) const;
    // Minutes, U+2019, two-digit seconds, U+201D: 83500 ms gives 1’23”.
    static std::string GetTimeSpendFormatedString(std::int64_t milliseconds);

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("uniqueId", uniqueId)("createdBy", createdBy)("createdAtTS", createdAtTS)(
            "crystals", crystals)("traps", traps)("compltedCount", compltedCount)("bestPlayer", bestPlayer);
    }

    std::string uniqueId;
    std::string createdBy;
    std::int64_t createdAtTS = 0;  // seconds since 1970 UTC
    int crystals = 0;
    int traps = 0;
    int compltedCount = 0;  // completions; the server's spelling
    BestPlayer bestPlayer;
};

}  // namespace tw::screens

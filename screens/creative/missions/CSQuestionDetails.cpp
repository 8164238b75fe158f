/*
 * Builds the record of a created mission and turns its creation time and a play time into display
 * text. The creation text depends on the current language and the clock, while the play time is
 * plain arithmetic on its argument.
 */
#include "screens/creative/missions/CSQuestionDetails.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "ui/LanguageManager.h"

namespace tw::screens {

// The completion count stays 0 and the best player unset, so the detail panel shows such a record
// as not yet played.
CSQuestionDetails::CSQuestionDetails(std::string uniqueId, int traps, int crystals, std::string createdBy,
                                     std::int64_t createdAtTS)
    : uniqueId(std::move(uniqueId)),
      createdBy(std::move(createdBy)),
      createdAtTS(createdAtTS),
      crystals(crystals),
      traps(traps) {}

std::string CSQuestionDetails::GetCreatedTimeFormatedString(
    std::optional<Tamblewood::Core::DateTime> now) const {
    std::string display;
    // The call fills `display`, and its result tells which of the two sentences that text belongs
    // in.
    const bool isComparative = core::GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
        createdAtTS, false, now, core::GameManager::DateTimeDisplayUnit::Minute, false, "", -1, display);
    return ui::LanguageManager::Instance()->GetWord(isComparative ? "CS_TIME_AGO" : "CS_ON_A_DATE",
                                                    {display});
}

std::string CSQuestionDetails::GetTimeSpendFormatedString(std::int64_t milliseconds) {
    // The value's low 32 bits as a signed number, as the server's 32-bit readers see it.
    const auto t =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds)));
    const std::int32_t minutes = t / 60000;
    // Takes the whole minutes out of the whole seconds. There is no hours part: 3725000 ms gives
    // 62 minutes and 3725 - 3720 = 5 seconds, padded below to "05".
    const std::int32_t seconds = (t / 1000) - 60 * ((t / 1000) / 60);
    std::string secondsText = std::to_string(seconds);
    if (secondsText.size() < 2) secondsText.insert(0, 2 - secondsText.size(), '0');
    return std::to_string(minutes) + "\u2019" + secondsText + "\u201D";
}

}  // namespace tw::screens

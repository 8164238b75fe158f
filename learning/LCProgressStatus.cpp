/*
 * Turns stage and question records into delimited text entries and back, and gives new records
 * their default state. Reading splits an entry into views, checks the field count, then parses the
 * id and the stars; either check failing gives one logged error and no record. The defaults depend
 * on the program selected in the account store when the record is built, so a later change of
 * selection leaves existing records as they are.
 */
#include "learning/LCProgressStatus.h"

#include <charconv>

#include "account/AccountStore.h"
#include "platform/engine/Console.h"

namespace tw::learning {
namespace {

constexpr std::string_view WrongFormat = "Wrong format. Return null.";

// Accepts a field only if the whole of it is one int. from_chars takes a minus sign but no leading
// space or plus, and reports an overflow as an error. For "5.5" it stops at the point with value
// 5, so the end check is what refuses it.
std::optional<int> ReadWholeNumber(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

bool ReadFlag(std::string_view field) { return field == "1"; }

std::string_view FlagText(bool flag) { return flag ? "1" : "0"; }

bool TinkerweekSelected() {
    return account::AccountStore::LCSelectedProgramType() == core::LCEnum::ProgramType::Tinkerweek;
}

}  // namespace

// The pieces are views into `text` and must not outlive its characters. `delimiter` needs at least
// one character, because the text shrinks by its length on each round. "a||b|" gives "a", "", "b"
// and "".
std::vector<std::string_view> SplitPreferenceString(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t at = text.find(delimiter);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + delimiter.size());
    }
}

// The id is compared first, so the account store is asked only for stage 96.
LCStageStatus::LCStageStatus(int stageId)
    : LCStageStatus(stageId, stageId == TinkerweekFirstStageId && TinkerweekSelected(), 0) {}

LCStageStatus::LCStageStatus(int stageId, bool isUnlocked, int collectedStars)
    : stageId(stageId), isUnlocked(isUnlocked), collectedStars(collectedStars) {}

std::string LCStageStatus::ToPreferenceString(const LCStageStatus& stageStatus, std::string_view delimiter) {
    std::string entry = std::to_string(stageStatus.stageId);
    entry.append(delimiter).append(FlagText(stageStatus.isUnlocked));
    entry.append(delimiter).append(std::to_string(stageStatus.collectedStars));
    return entry;
}

std::optional<LCStageStatus> LCStageStatus::GenerateFromPreferenceString(std::string_view preferenceString,
                                                                         std::string_view delimiter) {
    const std::vector<std::string_view> fields = SplitPreferenceString(preferenceString, delimiter);
    // The count is tested before indexing, so a short entry never reads past the vector.
    const std::optional<int> id = fields.size() == 3 ? ReadWholeNumber(fields[0]) : std::nullopt;
    const std::optional<int> stars = fields.size() == 3 ? ReadWholeNumber(fields[2]) : std::nullopt;
    if (!id || !stars) {
        engine::Console::Error(WrongFormat);
        return std::nullopt;
    }
    // The flag cannot make an entry fail: text other than "1" reads as locked.
    return LCStageStatus(*id, ReadFlag(fields[1]), *stars);
}

// The event's first question starts as next-active, not completed, which is enough for
// GetIsUnlocked.
LCQuestionStatus::LCQuestionStatus(int questionId)
    : LCQuestionStatus(questionId, questionId == TinkerweekFirstQuestionId && TinkerweekSelected(), false,
                       0) {}

LCQuestionStatus::LCQuestionStatus(int questionId, bool isNextActiveLevel, bool isCompleted,
                                   int collectedStars)
    : questionId(questionId),
      isNextActiveLevel(isNextActiveLevel),
      isCompleted(isCompleted),
      collectedStars(collectedStars) {}

void LCQuestionStatus::SetPBRNDetails(bool isTodayQuestionValue, std::string availableAtDateStringValue) {
    isTodayQuestion = isTodayQuestionValue;
    availableAtDateString = std::move(availableAtDateStringValue);
}

std::string LCQuestionStatus::ToPreferenceString(const LCQuestionStatus& questionStatus,
                                                 std::string_view delimiter) {
    std::string entry = std::to_string(questionStatus.questionId);
    entry.append(delimiter).append(FlagText(questionStatus.isNextActiveLevel));
    entry.append(delimiter).append(FlagText(questionStatus.isCompleted));
    entry.append(delimiter).append(std::to_string(questionStatus.collectedStars));
    return entry;
}

std::optional<LCQuestionStatus> LCQuestionStatus::GenerateFromPreferenceString(
    std::string_view preferenceString, std::string_view delimiter) {
    const std::vector<std::string_view> fields = SplitPreferenceString(preferenceString, delimiter);
    const std::optional<int> id = fields.size() == 4 ? ReadWholeNumber(fields[0]) : std::nullopt;
    const std::optional<int> stars = fields.size() == 4 ? ReadWholeNumber(fields[3]) : std::nullopt;
    if (!id || !stars) {
        engine::Console::Error(WrongFormat);
        return std::nullopt;
    }
    return LCQuestionStatus(*id, ReadFlag(fields[1]), ReadFlag(fields[2]), *stars);
}

}  // namespace tw::learning

// The stored progress strings (stages and questions, entries joined with "|", fields with ","),
// which a damaged or hand-edited preference file may hold: every entry is read as a stage and
// as a question, and an entry that reads must read the same after being written back.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgressStatus.h"

namespace {

constexpr std::string_view kEntries = tw::learning::LCLevelManager::StatusPreferenceDelimiter;
constexpr std::string_view kFields = tw::learning::LCLevelManager::StatusPreferenceSubDelimiter;

void CheckStage(std::string_view entry) {
    const auto stage = tw::learning::LCStageStatus::GenerateFromPreferenceString(entry, kFields);
    if (!stage) return;
    const auto again = tw::learning::LCStageStatus::GenerateFromPreferenceString(
        tw::learning::LCStageStatus::ToPreferenceString(*stage, kFields), kFields);
    if (!again || again->stageId != stage->stageId || again->isUnlocked != stage->isUnlocked ||
        again->collectedStars != stage->collectedStars) {
        std::abort();
    }
}

void CheckQuestion(std::string_view entry) {
    const auto question = tw::learning::LCQuestionStatus::GenerateFromPreferenceString(entry, kFields);
    if (!question) return;
    const auto again = tw::learning::LCQuestionStatus::GenerateFromPreferenceString(
        tw::learning::LCQuestionStatus::ToPreferenceString(*question, kFields), kFields);
    if (!again || again->questionId != question->questionId ||
        again->isNextActiveLevel != question->isNextActiveLevel ||
        again->isCompleted != question->isCompleted || again->collectedStars != question->collectedStars) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (std::string_view entry : tw::learning::SplitPreferenceString(tw::fuzz::Text(data, size), kEntries)) {
        CheckStage(entry);
        CheckQuestion(entry);
    }
    return 0;
}

// The progress records of the Rirudadi Zoriva: one stage's and one question's status, and their
// entries in the stored progress strings ("12,1,5" for a stage: id, unlocked, stars; "101,0,1,3"
// for a question: id, next-active, completed, stars; a flag is "1" or "0"). Owned by the progress
// maps of LCLevelManager, which hand them out shared; main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::learning {

// The progress of one stage.
class LCStageStatus {
public:
    // Stage 96 is the branded event's opening stage: open to everyone while that program is selected.
    static constexpr int TinkerweekFirstStageId = 96;

    // The default status: locked with no stars, except the event's opening stage (above).
    explicit LCStageStatus(int stageId);
    LCStageStatus(int stageId, bool isUnlocked, int collectedStars);

    void UpdateIsUnlocked(bool value) { isUnlocked = value; }
    void UpdateCollectedStars(int value) { collectedStars = value; }

    // The entry of the stored stages string, fields joined with `delimiter`.
    static std::string ToPreferenceString(const LCStageStatus& stageStatus, std::string_view delimiter);
    // The status of one entry; none, with "Wrong format. Return null." logged, unless the entry has
    // exactly three fields and its id and stars read as whole numbers.
    static std::optional<LCStageStatus> GenerateFromPreferenceString(std::string_view preferenceString,
                                                                     std::string_view delimiter);

    int stageId = 0;
    bool isUnlocked = false;
    int collectedStars = 0;  // as the server counts them
};

// The progress of one question.
class LCQuestionStatus {
public:
    // The branded event's first question, playable by default while that program is selected.
    static constexpr int TinkerweekFirstQuestionId = 289;

    // The default status: not next-active, not completed, no stars, except the event's first question.
    explicit LCQuestionStatus(int questionId);
    LCQuestionStatus(int questionId, bool isNextActiveLevel, bool isCompleted, int collectedStars);

    void UpdateIsNextActiveLevel(bool value) { isNextActiveLevel = value; }
    void UpdateIsCompleted(bool value) { isCompleted = value; }
    void UpdateCollectedStars(int value) { collectedStars = value; }
    // The daily-question fields; they come from the server only and are never stored.
    void SetPBRNDetails(bool isTodayQuestionValue, std::string availableAtDateStringValue);

    // A question can be played once it is won or is the next one to play.
    bool GetIsUnlocked() const { return isCompleted || isNextActiveLevel; }

    static std::string ToPreferenceString(const LCQuestionStatus& questionStatus, std::string_view delimiter);
    // As for stages, with four fields: id, next-active, completed, stars.
    static std::optional<LCQuestionStatus> GenerateFromPreferenceString(std::string_view preferenceString,
                                                                        std::string_view delimiter);

    int questionId = 0;
    bool isNextActiveLevel = false;
    bool isCompleted = false;
    int collectedStars = 0;  // the best stars, normally 0 to 3
    bool isTodayQuestion = false;
    std::string availableAtDateString;
};

// Splits at every occurrence of `delimiter`; an empty text gives one empty piece.
std::vector<std::string_view> SplitPreferenceString(std::string_view text, std::string_view delimiter);

}  // namespace tw::learning

/*
 * Makes multiplication questions and the wrong answers shown beside the product. A question draws
 * its two factors first; wrong answers are drawn later, on request, and kept in the question. The
 * model holds one question at a time and judges a value against that question's product. The order
 * of the draws matters to anyone who scripts the random source.
 */
#include "screens/gates/ParentalGateModel.h"

#include <algorithm>
#include <string>

#include "core/util/RandomSource.h"
#include "platform/engine/Console.h"

namespace tw::screens {

using Tamblewood::Core::RandomSource;

std::optional<ParentalGateQAndA> ParentalGateQAndA::GenerateQAndA(int questionRangeFrom,
                                                                  int questionRangeTo) {
    if (questionRangeFrom >= questionRangeTo) {
        engine::Console::Error(
            "ParentalGateQAndA.GenerateQAndA : questionRangeTo must be greater than questionRangeFrom. "
            "Please check.");
        return std::nullopt;
    }
    ParentalGateQAndA question;
    question.questionRangeFrom = questionRangeFrom;
    question.questionRangeTo = questionRangeTo;
    question.multiplier = RandomSource::Range(questionRangeFrom, questionRangeTo);
    question.multiplicand = RandomSource::Range(questionRangeFrom, questionRangeTo);
    question.correctAnswer = question.multiplier * question.multiplicand;
    return question;
}

// For factors 1 to 9 the values run from 1 to 81, which leaves 80 besides the product. They need
// not be products themselves: 11 can be drawn.
std::vector<int> ParentalGateQAndA::GetWrongAnswerList(int noOfWrongAns) {
    const int lowest = questionRangeFrom * questionRangeFrom;
    const int highest = (questionRangeTo - 1) * (questionRangeTo - 1);
    // Every value of the range but the product can be a wrong answer.
    const bool productInRange = correctAnswer >= lowest && correctAnswer <= highest;
    const int available = std::max(0, highest - lowest + 1 - (productInRange ? 1 : 0));
    // The cut must come before the loop, which redraws until it has enough distinct values and
    // could not end if the range held too few.
    if (noOfWrongAns > available) {
        engine::Console::Warning("ParentalGateQAndA.GetWrongAnswerList : " + std::to_string(noOfWrongAns) +
                                 " wrong answers asked, but the range holds only " +
                                 std::to_string(available) + "; giving those.");
        noOfWrongAns = available;
    }
    while (static_cast<int>(wrongAnswerList.size()) < noOfWrongAns) {
        // The upper bound is exclusive, hence the + 1.
        const int drawn = RandomSource::Range(lowest, highest + 1);
        if (drawn == correctAnswer || std::ranges::find(wrongAnswerList, drawn) != wrongAnswerList.end())
            continue;
        wrongAnswerList.push_back(drawn);
    }
    // The list may be longer than asked after an earlier, larger request, so its first entries are
    // copied; a negative count gives none.
    const auto count = static_cast<std::size_t>(std::max(0, noOfWrongAns));
    return {wrongAnswerList.begin(), wrongAnswerList.begin() + static_cast<std::ptrdiff_t>(count)};
}

const std::optional<ParentalGateQAndA>& ParentalGateModel::GenerateQAndA() {
    // Replaces the previous question, wrong answers included.
    currentQAndA = ParentalGateQAndA::GenerateQAndA(questionRangeFrom, questionRangeTo);
    return currentQAndA;
}

bool ParentalGateModel::CheckIsCorrect(int value) const {
    return currentQAndA && currentQAndA->correctAnswer == value;
}

}  // namespace tw::screens

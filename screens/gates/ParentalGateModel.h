// The parental gate's question: a multiplication of two factors drawn from a range, its product,
// and the distinct wrong answers that stand beside the product on the buttons; and the model that
// keeps the question on screen. Every draw comes from the game's random source (RandomSource).
// Plain values owned by the gate's controller; main thread only.
#pragma once

#include <optional>
#include <vector>

namespace tw::screens {

struct ParentalGateQAndA {
    int multiplier = 0;
    int multiplicand = 0;
    int correctAnswer = 0;
    int questionRangeFrom = 0;         // inclusive
    int questionRangeTo = 0;           // exclusive
    std::vector<int> wrongAnswerList;  // distinct wrong answers drawn so far, in drawing order

    // Factors drawn in [from, to); none (with an error logged) unless from < to.
    static std::optional<ParentalGateQAndA> GenerateQAndA(int questionRangeFrom, int questionRangeTo);

    // The first n wrong answers, drawing more as needed from from x from up to (to - 1) x (to - 1),
    // the product and repeats left out; the list keeps them for later calls. A count beyond the
    // values the range holds is cut to them, with a warning.
    std::vector<int> GetWrongAnswerList(int noOfWrongAns);
};

class ParentalGateModel {
public:
    static constexpr int questionRangeFrom = 1;
    static constexpr int questionRangeTo = 10;  // so the factors are 1 to 9

    // A new question over the model's range, kept as the current one.
    const std::optional<ParentalGateQAndA>& GenerateQAndA();
    // True when a question is on screen and the value is its product.
    bool CheckIsCorrect(int value) const;

    std::optional<ParentalGateQAndA>& CurrentQAndA() { return currentQAndA; }
    const std::optional<ParentalGateQAndA>& CurrentQAndA() const { return currentQAndA; }

private:
    std::optional<ParentalGateQAndA> currentQAndA;
};

}  // namespace tw::screens

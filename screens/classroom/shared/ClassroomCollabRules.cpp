/*
 * Maps the numbers for play mode and difficulty to the text and form fields used around a game.
 * One name table feeds both the request field and the titles: the request takes a name as it
 * stands, while titles pass it through the capitalising step. Values outside the table give empty
 * text, not an error.
 */
#include "screens/classroom/shared/ClassroomCollabRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace tw::screens::collab {

namespace {

// Indexed by the numeric value of Difficulty, so the order here must follow the enum.
constexpr std::array<std::string_view, kDifficultyCount> kNames{"easy", "intermediate", "hard", "random"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char matters: tolower is undefined for a negative char,
               // which a non-ASCII byte can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view DifficultyName(int difficulty) {
    if (difficulty < 0 || difficulty >= kDifficultyCount) return {};
    return kNames[static_cast<std::size_t>(difficulty)];
}

std::string CapitalizeFirst(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

DisplayedDifficulty DisplayDifficulty(int chosenDifficulty, std::string_view mapDifficulty) {
    DisplayedDifficulty shown{std::string(), chosenDifficulty};
    if (chosenDifficulty != static_cast<int>(Difficulty::random)) {
        shown.name = CapitalizeFirst(DifficultyName(chosenDifficulty));
        return shown;
    }
    // Stops before random, so a map text of "random" leaves the choice at 3. With "HARD" the
    // choice becomes 2, but the name stays "HARD".
    for (int d = 0; d < static_cast<int>(Difficulty::random); ++d) {
        if (EqualsIgnoringCase(mapDifficulty, DifficultyName(d))) shown.chosenDifficulty = d;
    }
    // A map without a difficulty keeps the choice's own name.
    shown.name = CapitalizeFirst(mapDifficulty.empty() ? DifficultyName(chosenDifficulty) : mapDifficulty);
    return shown;
}

std::string FormatTimeUsed(double seconds) {
    // Converting NaN or infinity to an integer is undefined, so those and negative times count as
    // 0.
    const long long whole =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%lld' %02lld\"", whole / 60, whole % 60);
    return text;
}

bool IsNextAllowed(int playMode, int difficulty, int difficultyButtonCount) {
    return playMode >= 0 && difficulty >= 0 && difficulty < difficultyButtonCount;
}

std::vector<std::pair<std::string, std::string>> QuestionRequestFields(int playMode, int difficulty) {
    return {{"players", std::to_string(playMode)}, {"difficulty", std::string(DifficultyName(difficulty))}};
}

}  // namespace tw::screens::collab

// The small rules of the classroom's shared-device game that its panels share: the difficulty
// names, the play-mode title's difficulty, the time used as the result shows it, when Next may
// fetch a question and the fields it sends. Plain functions; no state.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::screens {

namespace collab {

enum class PlayMode { None = -1, TwoPlayers = 2, FourPlayers = 4 };
enum class Difficulty { easy = 0, intermediate = 1, hard = 2, random = 3 };
inline constexpr int kDifficultyCount = 4;

// "easy", "intermediate", "hard", "random"; "" for a value outside them.
std::string_view DifficultyName(int difficulty);
// The first character upper-cased, the rest kept: "easy" -> "Easy".
std::string CapitalizeFirst(std::string_view text);

// The difficulty the play-mode title shows, and the chosen difficulty the game goes on with.
struct DisplayedDifficulty {
    std::string name;
    int chosenDifficulty = 0;
};
// A chosen `random` shows the difficulty of the map being played (the fetched question's, or a
// textbook mission's own map): "easy", "intermediate" or "hard" in any case replace the choice, so
// the result shows the real difficulty; any other text is shown as it is and the choice stays.
// A map without one shows "Random". Any other choice shows its own name.
DisplayedDifficulty DisplayDifficulty(int chosenDifficulty, std::string_view mapDifficulty);

// 125.6 s -> 2' 05" (whole minutes, then the remaining whole seconds with two digits).
std::string FormatTimeUsed(double seconds);

// Next fetches only with a play mode chosen and a difficulty among the buttons.
bool IsNextAllowed(int playMode, int difficulty, int difficultyButtonCount);
// The question request's form fields, in order: "players" then "difficulty".
std::vector<std::pair<std::string, std::string>> QuestionRequestFields(int playMode, int difficulty);

}  // namespace collab

}  // namespace tw::screens

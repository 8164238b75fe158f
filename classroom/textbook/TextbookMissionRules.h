// What a textbook mission shows and which game it opens: the description's objective, caption and
// picture with their language fallbacks, and the game, players and difficulty the mission asks
// for. Plain functions of the mission record; any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/GameDataCtx.h"
#include "core/LangType.h"

namespace tw::classroom {

struct CRMaterialQuestionDetails;
struct TextbookLocalizedText;
struct TextbookMissionInfo;

// Shown when a mission has no picture of its own.
inline constexpr std::string_view GeneralMissionPicture = "/images/General_1.png";

// The text for `lang`: Chinese, Spanish, Thai and Korean have their own; every other language
// shows "en_US", as the other texts from the server do.
const std::string& MissionTextIn(const TextbookLocalizedText& text, core::LangType lang);

// A text with the language it is in: isRootLanguage when the current one had none and the
// edition's fallback language stood in.
struct MissionObjective {
    std::string text;
    bool isRootLanguage = false;
};
MissionObjective MissionObjectiveOf(const TextbookMissionInfo& info, core::LangType current,
                                    core::LangType root);

// The caption and picture under the objective, from the first picture-and-text pair. Without a
// pair, or with one that has neither picture nor text in the current language: no caption, the
// general picture, in the objective's language. A pair with a current-language picture but no
// current-language text shows the root language's caption and picture together, so the two match.
struct MissionPicture {
    std::string caption;
    std::string picturePath;
    bool isRootLanguage = false;
};
MissionPicture MissionPictureOf(const TextbookMissionInfo& info, core::LangType current, core::LangType root);

// The stored values of the shared-device game's difficulty choice.
enum class MissionDifficulty { Easy = 0, Intermediate = 1, Hard = 2, Random = 3 };
// "easy", "intermediate" and "hard" exactly; any other text picks at random.
MissionDifficulty MissionDifficultyOf(std::string_view name);

// The game a mission opens: one player plays the single-player lesson game, any other count the
// shared-device game, for two when it says 2, else for four.
struct MissionGame {
    core::GameDataCtx::InGameGameMode mode = core::GameDataCtx::InGameGameMode::ClassroomQuestion;
    bool isSinglePlayer = true;
    int playMode = 0;  // 2 or 4 players of the shared-device game; 0 for the single-player game
    MissionDifficulty difficulty = MissionDifficulty::Random;
};
MissionGame MissionGameOf(const CRMaterialQuestionDetails& mission);

}  // namespace tw::classroom

// How the reader shows and starts a textbook mission: the description's texts with their fall
// back to the edition's root language, and the game a mission opens by its player count.
#pragma once

#include <string>
#include <string_view>

#include "core/GameDataCtx.h"
#include "core/LangType.h"

namespace tw::classroom {
struct TextbookLocalizedText;
struct TextbookMissionInfo;
}  // namespace tw::classroom

namespace tw::screens {

// The text of one language ("" for a language the record does not hold).
const std::string& TextIn(const classroom::TextbookLocalizedText& text, core::LangType lang);

struct MissionDescription {
    std::string objective;
    std::string caption;
    std::string picture;          // a path relative to a language folder
    bool isRootLanguage = false;  // the caption and picture (or the objective) come from the root language
    friend bool operator==(const MissionDescription&, const MissionDescription&) = default;
};
inline constexpr const char* GeneralMissionPicture = "/images/General_1.png";

// The objective in the current language, else the root one; the first picture-and-text pair in
// the current language, else in the root one; no pair, or a first pair empty in the current
// language, shows the general picture with no caption.
MissionDescription DescribeMission(const classroom::TextbookMissionInfo& info, core::LangType current,
                                   core::LangType root);

struct MissionGame {
    core::GameDataCtx::InGameGameMode mode = core::GameDataCtx::InGameGameMode::ClassroomQuestion;
    bool isSinglePlayer = true;
    int playMode = 0;    // players of the shared-device game: 2 or 4
    int difficulty = 0;  // easy 0, intermediate 1, hard 2, random 3
    friend bool operator==(const MissionGame&, const MissionGame&) = default;
};

// One player: the single-player game; any other count: the shared-device game for two (2) or four
// (anything else), at the mission's difficulty spelt exactly, else random.
MissionGame ChooseMissionGame(int noOfPlayers, std::string_view difficulty);

}  // namespace tw::screens

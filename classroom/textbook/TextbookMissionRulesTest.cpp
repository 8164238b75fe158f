// The textbook mission's description with its language fallbacks, and the game a mission opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/textbook/TextbookMissionRules.h"
#include "classroom/textbook/TextbookRecords.h"

namespace tw::classroom {
namespace {

using core::LangType;
using Mode = core::GameDataCtx::InGameGameMode;

// English is the root language; Thai the child's.
TextbookLocalizedText Text(std::string english, std::string thai) {
    // The other five languages stay empty, so a lookup that strayed into one of them would give
    // empty text and fail the comparison.
    TextbookLocalizedText text;
    text.en_US = std::move(english);
    text.th_TH = std::move(thai);
    return text;
}

// Objective and picture are checked with Thai as the wanted language and English as the root. The
// cases show that the pair is taken as a unit: a missing Thai caption switches both caption and
// picture to English, while a missing Thai picture beside a Thai caption leaves the path empty
// instead of mixing languages.
TEST(TextbookMissionRulesTest, TheObjectiveAndPictureFallBackToTheRootLanguageTogether) {
    struct Case {
        const char* name;
        TextbookLocalizedText objective;
        std::vector<TextbookImageAndText> pairs;
        MissionObjective objectiveShown;
        MissionPicture pictureShown;
    };
    const std::string general(GeneralMissionPicture);
    // With no Thai text or picture in the first pair, the cases expect the general picture without
    // a caption, and the root flag then follows the objective: false when the objective has Thai
    // text, true when it has none. An objective empty in both languages still reports the root
    // language.
    const std::vector<Case> cases = {
        {"own language",
         Text("Reach the flag", "ไปที่ธง"),
         {{Text("/en/a.png", "/th/a.png"), Text("Go", "ไป")}},
         {"ไปที่ธง", false},
         {"ไป", "/th/a.png", false}},
        {"no pairs, objective only in the root language",
         Text("Reach the flag", ""),
         {},
         {"Reach the flag", true},
         {"", general, true}},
        {"no pairs, own objective",
         Text("Reach the flag", "ไปที่ธง"),
         {},
         {"ไปที่ธง", false},
         {"", general, false}},
        {"a pair with nothing in the own language",
         Text("Reach the flag", "ไปที่ธง"),
         {{Text("/en/a.png", ""), Text("Go", "")}},
         {"ไปที่ธง", false},
         {"", general, false}},
        {"own picture, no own caption",
         Text("Reach the flag", "ไปที่ธง"),
         {{Text("/en/a.png", "/th/a.png"), Text("Go", "")}},
         {"ไปที่ธง", false},
         {"Go", "/en/a.png", true}},
        {"own caption, no own picture",
         Text("Reach the flag", "ไปที่ธง"),
         {{Text("/en/a.png", ""), Text("Go", "ไป")}},
         {"ไปที่ธง", false},
         {"ไป", "", false}},
        {"only the first pair counts",
         Text("", ""),
         {{Text("", ""), Text("", "")}, {Text("/en/b.png", "/th/b.png"), Text("B", "บี")}},
         {"", true},
         {"", general, true}},
    };
    // The rules are called afresh on a new record for each case, so nothing carries over from one
    // row to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextbookMissionInfo info;
        info.objective = c.objective;
        info.imagesAndText = c.pairs;
        const MissionObjective objective = MissionObjectiveOf(info, LangType::Thai, LangType::English);
        EXPECT_EQ(objective.text, c.objectiveShown.text);
        EXPECT_EQ(objective.isRootLanguage, c.objectiveShown.isRootLanguage);
        const MissionPicture picture = MissionPictureOf(info, LangType::Thai, LangType::English);
        EXPECT_EQ(picture.caption, c.pictureShown.caption);
        EXPECT_EQ(picture.picturePath, c.pictureShown.picturePath);
        EXPECT_EQ(picture.isRootLanguage, c.pictureShown.isRootLanguage);
    }
}

// Arab expects "en" although the record holds "ar" for it, so a filled member alone does not make
// a language readable. Portuguese and Undefined have no member and expect English too.
TEST(TextbookMissionRulesTest, EachLanguageReadsItsOwnMemberAndTheRestReadEnglish) {
    // The values are matched by position to the members in their declared order, so reordering
    // those members would silently give languages each other's text.
    const TextbookLocalizedText text{"en", "hk", "cn", "es", "th", "ko", "ar"};
    const std::vector<std::pair<LangType, const char*>> cases = {
        {LangType::English, "en"},
        {LangType::TraditionalChinese, "hk"},
        {LangType::SimplifiedChinese, "cn"},
        {LangType::Spanish, "es"},
        {LangType::Thai, "th"},
        {LangType::Korean, "ko"},
        {LangType::Arab, "en"},
        {LangType::Portuguese, "en"},
        {LangType::Undefined, "en"},
    };
    // The number printed on failure tells which language went wrong.
    for (const auto& [lang, expected] : cases) EXPECT_EQ(MissionTextIn(text, lang), expected) << int(lang);
}

// One player opens the question game with play mode 0; two players open the multiplayer game with
// play mode 2. The other counts tried, 4, 3, 0 and -2, all expect play mode 4, so an odd count
// still opens a game.
TEST(TextbookMissionRulesTest, ThePlayerCountPicksTheGameAndTheDifficultyNameMustMatchExactly) {
    struct Case {
        int players;
        const char* difficulty;
        MissionGame game;
    };
    // Difficulty names are compared with case and spaces intact: "Hard", " easy" and the empty
    // name expect Random, just as "random" does.
    const std::vector<Case> cases = {
        {1, "easy", {Mode::ClassroomQuestion, true, 0, MissionDifficulty::Easy}},
        {2, "hard", {Mode::ClassroomMultiplayer, false, 2, MissionDifficulty::Hard}},
        {4, "intermediate", {Mode::ClassroomMultiplayer, false, 4, MissionDifficulty::Intermediate}},
        {3, "Hard", {Mode::ClassroomMultiplayer, false, 4, MissionDifficulty::Random}},
        {0, "random", {Mode::ClassroomMultiplayer, false, 4, MissionDifficulty::Random}},
        {-2, "", {Mode::ClassroomMultiplayer, false, 4, MissionDifficulty::Random}},
        {2, " easy", {Mode::ClassroomMultiplayer, false, 2, MissionDifficulty::Random}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, \"" + c.difficulty + "\"");
        CRMaterialQuestionDetails mission;
        mission.noOfPlayers = c.players;
        mission.difficulty = c.difficulty;
        const MissionGame game = MissionGameOf(mission);
        EXPECT_EQ(game.mode, c.game.mode);
        EXPECT_EQ(game.isSinglePlayer, c.game.isSinglePlayer);
        EXPECT_EQ(game.playMode, c.game.playMode);
        EXPECT_EQ(game.difficulty, c.game.difficulty);
    }
}

}  // namespace
}  // namespace tw::classroom

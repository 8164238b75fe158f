/*
 * Two tables of cases pin down what is shown for a mission and which game its player count and
 * difficulty open. Both tests compare whole structs with ==, so one wrong field fails the row, and
 * the streamed name or inputs tell which row it was.
 */
#include <gtest/gtest.h>

#include "classroom/textbook/TextbookRecords.h"
#include "screens/textbook/TextbookMissionChoice.h"

namespace tw::screens {
namespace {

using core::LangType;
using Mode = core::GameDataCtx::InGameGameMode;

// The test below asks for Spanish with English as the root, so the first argument is the root
// language's text and the second the current one's.
classroom::TextbookLocalizedText Texts(std::string english, std::string spanish) {
    classroom::TextbookLocalizedText text;
    text.en_US = std::move(english);
    text.es_MX = std::move(spanish);
    return text;
}

TEST(TextbookMissionChoiceTest, TheDescriptionFallsBackToTheRootLanguage) {
    struct Case {
        const char* name;
        classroom::TextbookMissionInfo info;
        MissionDescription shown;
    };
    const auto pair = [](classroom::TextbookLocalizedText image, classroom::TextbookLocalizedText text) {
        return classroom::TextbookImageAndText{std::move(image), std::move(text)};
    };
    // The flag tells the two general-picture rows apart. In the first the objective itself came
    // from English, so it is true; in the last the objective is Spanish and nothing of the English
    // pair is used, so it is false.
    const Case cases[] = {
        {"no pairs, objective only in the root language",
         {Texts("Reach the flag", ""), {}},
         {"Reach the flag", "", GeneralMissionPicture, true}},
        {"both in the current language",
         {Texts("Reach the flag", "Llega a la bandera"),
          {pair(Texts("/images/a.png", "/images/b.png"), Texts("Go", "Ve"))}},
         {"Llega a la bandera", "Ve", "/images/b.png", false}},
        {"a current picture but no current caption: both from the root language",
         {Texts("Reach the flag", "Llega"), {pair(Texts("/images/a.png", "/images/b.png"), Texts("Go", ""))}},
         {"Llega", "Go", "/images/a.png", true}},
        {"a first pair empty in the current language: the general picture",
         {Texts("Reach the flag", "Llega"), {pair(Texts("/images/a.png", ""), Texts("Go", ""))}},
         {"Llega", "", GeneralMissionPicture, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeMission(c.info, LangType::Spanish, LangType::English), c.shown) << c.name;
}

TEST(TextbookMissionChoiceTest, PlayersChooseTheGameAndTheDifficultyIsSpeltExactly) {
    struct Case {
        int players;
        const char* difficulty;
        MissionGame game;
    };
    // A single player leaves playMode and difficulty at 0, even for "hard". "Hard" with a capital
    // matches no spelling and gives 3, not 2. Both 3 and 0 players end up in the game for four.
    const Case cases[] = {
        {1, "hard", {Mode::ClassroomQuestion, true, 0, 0}},
        {2, "hard", {Mode::ClassroomMultiplayer, false, 2, 2}},
        {2, "Hard", {Mode::ClassroomMultiplayer, false, 2, 3}},
        {4, "easy", {Mode::ClassroomMultiplayer, false, 4, 0}},
        {3, "intermediate", {Mode::ClassroomMultiplayer, false, 4, 1}},
        {0, "random", {Mode::ClassroomMultiplayer, false, 4, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseMissionGame(c.players, c.difficulty), c.game) << c.players << " " << c.difficulty;
}

}  // namespace
}  // namespace tw::screens

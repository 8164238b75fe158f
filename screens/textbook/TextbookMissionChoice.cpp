/*
 * Turns a mission's record into what the reader shows and starts: the description in the current
 * language with a root-language fallback, and the game settings from player count and difficulty.
 * The functions keep no state between calls, and both description texts and pictures are looked up
 * through TextIn.
 */
#include "screens/textbook/TextbookMissionChoice.h"

#include "classroom/textbook/TextbookRecords.h"

namespace tw::screens {

// Returns a reference into the record, so the record must outlive it; the static empty string
// gives unlisted languages something valid to refer to.
const std::string& TextIn(const classroom::TextbookLocalizedText& text, core::LangType lang) {
    static const std::string none;
    switch (lang) {
        case core::LangType::English:
            return text.en_US;
        case core::LangType::TraditionalChinese:
            return text.zh_HK;
        case core::LangType::SimplifiedChinese:
            return text.zh_CN;
        case core::LangType::Spanish:
            return text.es_MX;
        case core::LangType::Thai:
            return text.th_TH;
        case core::LangType::Korean:
            return text.ko_KR;
        case core::LangType::Arab:
            return text.ar_EG;
        default:
            return none;
    }
}

MissionDescription DescribeMission(const classroom::TextbookMissionInfo& info, core::LangType current,
                                   core::LangType root) {
    MissionDescription shown;
    shown.objective = TextIn(info.objective, current);
    const bool objectiveInRoot = shown.objective.empty();
    if (objectiveInRoot) shown.objective = TextIn(info.objective, root);
    const classroom::TextbookImageAndText* first =
        info.imagesAndText.empty() ? nullptr : &info.imagesAndText[0];
    // Only the first entry counts, and only its current-language fields decide here: with both
    // empty, the general picture is used even if the root language has its own.
    if (!first || (TextIn(first->image, current).empty() && TextIn(first->text, current).empty())) {
        shown.picture = GeneralMissionPicture;
        shown.isRootLanguage = objectiveInRoot;
        return shown;
    }
    // The records keep no difference between an empty text and a missing one: an empty caption
    // in the current language takes the root language's caption and picture.
    const bool captionInRoot = TextIn(first->text, current).empty();
    // Caption and picture share one language, so a current-language picture without a caption
    // gives way to the root's picture.
    const core::LangType lang = captionInRoot ? root : current;
    shown.caption = TextIn(first->text, lang);
    shown.picture = TextIn(first->image, lang);
    shown.isRootLanguage = captionInRoot;
    return shown;
}

// One player keeps MissionGame's defaults and ignores difficulty. Otherwise 2 gives playMode 2 and
// any other count, such as 3, gives 4.
MissionGame ChooseMissionGame(int noOfPlayers, std::string_view difficulty) {
    if (noOfPlayers == 1) return {};
    MissionGame game;
    game.mode = core::GameDataCtx::InGameGameMode::ClassroomMultiplayer;
    game.isSinglePlayer = false;
    game.playMode = noOfPlayers == 2 ? 2 : 4;
    // The match is exact and case-sensitive, so "Easy" or an empty string gives 3.
    game.difficulty = difficulty == "easy"           ? 0
                      : difficulty == "intermediate" ? 1
                      : difficulty == "hard"         ? 2
                                                     : 3;
    return game;
}

}  // namespace tw::screens

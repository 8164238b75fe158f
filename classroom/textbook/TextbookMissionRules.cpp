/*
 * Turns a mission record into what the reader shows and which game it opens. Texts are looked up
 * in the current language first and in the root language when that is empty, and a flag tells
 * which one was used. The functions keep no state.
 */
#include "classroom/textbook/TextbookMissionRules.h"

#include "classroom/textbook/TextbookRecords.h"

namespace tw::classroom {

// Returns a reference into the given text, so that record must outlive the result.
const std::string& MissionTextIn(const TextbookLocalizedText& text, core::LangType lang) {
    switch (lang) {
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
        default:
            return text.en_US;
    }
}

MissionObjective MissionObjectiveOf(const TextbookMissionInfo& info, core::LangType current,
                                    core::LangType root) {
    if (const std::string& text = MissionTextIn(info.objective, current); !text.empty()) return {text, false};
    // The flag is set even when the root text is empty too.
    return {MissionTextIn(info.objective, root), true};
}

MissionPicture MissionPictureOf(const TextbookMissionInfo& info, core::LangType current,
                                core::LangType root) {
    const MissionPicture general{"", std::string(GeneralMissionPicture),
                                 MissionObjectiveOf(info, current, root).isRootLanguage};
    if (info.imagesAndText.empty()) return general;
    const TextbookImageAndText& first = info.imagesAndText.front();
    const std::string& image = MissionTextIn(first.image, current);
    const std::string& text = MissionTextIn(first.text, current);
    // A record's text that is absent reads as empty: an empty caption falls back with its picture.
    if (image.empty() && text.empty()) return general;
    // A caption without a picture also returns here, with an empty picture path; only a missing
    // caption switches both to the root language.
    if (!text.empty()) return {text, image, false};
    return {MissionTextIn(first.text, root), MissionTextIn(first.image, root), true};
}

MissionDifficulty MissionDifficultyOf(std::string_view name) {
    if (name == "easy") return MissionDifficulty::Easy;
    if (name == "intermediate") return MissionDifficulty::Intermediate;
    if (name == "hard") return MissionDifficulty::Hard;
    return MissionDifficulty::Random;
}

MissionGame MissionGameOf(const CRMaterialQuestionDetails& mission) {
    using Mode = core::GameDataCtx::InGameGameMode;
    const MissionDifficulty difficulty = MissionDifficultyOf(mission.difficulty);
    if (mission.noOfPlayers == 1) return {Mode::ClassroomQuestion, true, 0, difficulty};
    // Counts other than 1 and 2 become four players: 3 gives 4, and so does 0.
    return {Mode::ClassroomMultiplayer, false, mission.noOfPlayers == 2 ? 2 : 4, difficulty};
}

}  // namespace tw::classroom

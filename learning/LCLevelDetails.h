// The Rirudadi Zoriva catalogue records: one program's level-stage file as read, level by level,
// stage by stage and question by question, every list in file order. Plain values, read-only
// once read; the catalogue (LCLevelManager) owns them and hands them out behind shared references.
// Any thread.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "ui/LocalizationJSONClass.h"

namespace tw::learning {

// One picture of a question's description with its caption; the picture path is per language,
// relative to a language folder and written with a leading "/" ("/images/General_1.png").
struct QuestionInStagePopupImageAndText {
    ui::LocalizationJSONClass image;
    ui::LocalizationJSONClass text;
};

// What the description panel of a mission shows before the game.
struct QuestionInStagePopupInfo {
    ui::LocalizationJSONClass objective;
    std::vector<QuestionInStagePopupImageAndText> imagesAndText;  // the level scene shows the first only
};

// One question (a mission tile).
struct QuestionInLCStageDetails {
    static constexpr std::string_view CollaborateType = "collaborate";

    int id = 0;
    int qiqg_id = -1;   // the id within its question group; -1 when the file does not give it
    std::string type;   // "collaborate" for a collaboration question; anything else is single-player
    std::string order;  // the question's number as text, as the tile shows it
    bool showTutorial = false;
    std::string fileName;  // the map file, relative to the level-details folder; "" when refused
    QuestionInStagePopupInfo info;

    bool IsCollaboration() const { return type == CollaborateType; }
};

// One stage (a chapter card).
struct LCStageDetails {
    int id = 0;
    std::string name;
    int order = 0;
    ui::LocalizationJSONClass learningObjective;
    int totalStars = 0;
    std::vector<QuestionInLCStageDetails> questions;  // play order: "next" is the next entry

    // The first question with that id; null when none. Lives as long as this stage.
    const QuestionInLCStageDetails* GetQuestionById(int questionId) const;
    // False for a stage without questions; otherwise whether the last question has that id.
    bool GetIsLastQuestion(int questionId) const;
    // The question after the first one with that id; null for the last one and for an unknown id.
    const QuestionInLCStageDetails* GetNextQuestionByCurrentId(int questionId) const;
};

// One level of a program.
struct LCLevelDetails {
    int id = 0;     // unique across programs in practice; lookups take the first program that has it
    int order = 0;  // 1 for the program's first level
    ui::LocalizationJSONClass levelName;
    std::vector<LCStageDetails> stages;

    // The first stage with that id; null when none. Lives as long as this level.
    const LCStageDetails* GetStageDetails(int stageId) const;
};

// The root of one level-stage file.
struct LCLevelDetailsCollection {
    std::vector<LCLevelDetails> levels;

    // Reads a level-stage file's text. Invalid, with the reason, when the text is empty, is not
    // JSON or is not a JSON object; never a null collection on success. Members are matched by exact name and
    // unknown ones are ignored; a missing member or one of the wrong kind keeps its default. A map or picture
    // name that is not a relative name inside its folder is refused (logged) and read as "".
    static tw::Result<std::shared_ptr<LCLevelDetailsCollection>> FromJsonText(const std::string& text);
    static LCLevelDetailsCollection FromJson(const nlohmann::json& root);

    // A name that stays inside the folder it is joined to: not empty, no "." or ".." part, no
    // empty part, no "\", NUL or control character, and not starting with "/".
    static bool IsRelativeNameInside(std::string_view name);
};

}  // namespace tw::learning

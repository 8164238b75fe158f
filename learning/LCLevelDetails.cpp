/*
 * Turns the text of a level-stage file into nested level, stage and question records, and answers
 * lookups on them. FromJsonText refuses text that is empty, not JSON or not an object; FromJson
 * then descends through ReadLevel, ReadStage and ReadQuestion, each filling its own members and
 * appending its children in file order. Below the root nothing fails the read: members fall back
 * to defaults, and unsuitable map or picture names are logged and emptied. The lookups scan
 * linearly and return pointers into the vectors, so changing a vector can leave them dangling.
 */
#include "learning/LCLevelDetails.h"

#include <nlohmann/json.hpp>

#include "core/util/LocalPaths.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::learning {

using engine::Console;
using tw::json::ReadBool;
using tw::json::ReadInt;
using tw::json::ReadString;

namespace {

// Calls read(entry) for every object of the array member `key`; anything else there is skipped.
template <class Read>
void ForEachObject(const nlohmann::json& node, std::string_view key, Read read) {
    // A missing member and one that is not an array both count as an empty list, so {"levels":
    // {"id": 1}} reads as a collection without levels instead of an error.
    const nlohmann::json* array = tw::json::FindMember(node, key);
    if (array == nullptr || !array->is_array()) return;
    for (const nlohmann::json& entry : *array) {
        if (entry.is_object()) read(entry);
    }
}

ui::LocalizationJSONClass ReadText(const nlohmann::json& node, std::string_view key) {
    return ui::LocalizationJSONClass::FromJson(tw::json::Member(node, key));
}

// Content names are joined to local folders, so one that could leave its folder is dropped.
void RefuseUnsafeName(std::string& name, int questionId, std::string_view what) {
    // The message quotes the name, so it has to be built before the name is cleared.
    Console::Error("Level-stage file: question " + std::to_string(questionId) + " names the " +
                   std::string(what) + " \"" + name +
                   "\", which is not a relative name inside its folder; ignored.");
    name.clear();
}

// Picture paths are appended to a language folder and so begin with "/"; the rest must stay inside.
void CheckPicturePaths(ui::LocalizationJSONClass& image, int questionId) {
    // Each language has its own path and is checked separately, so one refused path leaves the
    // other languages usable. A language added to the text class must be added to this list too,
    // or its path goes unchecked.
    for (std::optional<std::string>* path :
         {&image.zh_HK, &image.zh_CN, &image.en_US, &image.es_MX, &image.th_TH, &image.ko_KR, &image.ar_EG}) {
        if (!*path || (*path)->empty()) continue;
        std::string_view rest = **path;
        // Only one slash is dropped: "/images/a.png" is checked as "images/a.png", while "//a.png"
        // still begins with a slash and is refused for its empty first part.
        if (rest.front() == '/') rest.remove_prefix(1);
        if (!LCLevelDetailsCollection::IsRelativeNameInside(rest))
            RefuseUnsafeName(**path, questionId, "picture");
    }
}

QuestionInLCStageDetails ReadQuestion(const nlohmann::json& node) {
    QuestionInLCStageDetails question;
    // The id is read before the names because the refusal messages for the map and the pictures
    // quote it.
    question.id = ReadInt(node, "id");
    question.qiqg_id = ReadInt(node, "qiqg_id", -1);
    question.type = ReadString(node, "type");
    question.order = ReadString(node, "order");
    question.showTutorial = ReadBool(node, "showTutorial");
    question.fileName = ReadString(node, "fileName");
    // An absent map name is already "" and is passed over here, so only a name that was actually
    // given can be logged as refused.
    if (!question.fileName.empty() && !LCLevelDetailsCollection::IsRelativeNameInside(question.fileName)) {
        RefuseUnsafeName(question.fileName, question.id, "map file");
    }
    const nlohmann::json& info = tw::json::Member(node, "info");
    question.info.objective = ReadText(info, "objective");
    ForEachObject(info, "imagesAndText", [&](const nlohmann::json& entry) {
        QuestionInStagePopupImageAndText imageAndText{ReadText(entry, "image"), ReadText(entry, "text")};
        CheckPicturePaths(imageAndText.image, question.id);
        question.info.imagesAndText.push_back(std::move(imageAndText));
    });
    return question;
}

LCStageDetails ReadStage(const nlohmann::json& node) {
    LCStageDetails stage;
    stage.id = ReadInt(node, "id");
    stage.name = ReadString(node, "name");
    stage.order = ReadInt(node, "order");
    stage.learningObjective = ReadText(node, "learningObjective");
    stage.totalStars = ReadInt(node, "totalStars");
    ForEachObject(node, "questions",
                  [&](const nlohmann::json& entry) { stage.questions.push_back(ReadQuestion(entry)); });
    return stage;
}

LCLevelDetails ReadLevel(const nlohmann::json& node) {
    LCLevelDetails level;
    level.id = ReadInt(node, "id");
    level.order = ReadInt(node, "order");
    level.levelName = ReadText(node, "levelName");
    ForEachObject(node, "stages",
                  [&](const nlohmann::json& entry) { level.stages.push_back(ReadStage(entry)); });
    return level;
}

}  // namespace

const QuestionInLCStageDetails* LCStageDetails::GetQuestionById(int questionId) const {
    for (const QuestionInLCStageDetails& question : questions) {
        if (question.id == questionId) return &question;
    }
    return nullptr;
}

bool LCStageDetails::GetIsLastQuestion(int questionId) const {
    return !questions.empty() && questions.back().id == questionId;
}

const QuestionInLCStageDetails* LCStageDetails::GetNextQuestionByCurrentId(int questionId) const {
    if (GetIsLastQuestion(questionId)) return nullptr;
    // Writing the bound as i + 1 keeps an empty stage from wrapping size() - 1 around, and keeps
    // questions[i + 1] within the vector.
    for (std::size_t i = 0; i + 1 < questions.size(); ++i) {
        if (questions[i].id == questionId) return &questions[i + 1];
    }
    return nullptr;
}

const LCStageDetails* LCLevelDetails::GetStageDetails(int stageId) const {
    for (const LCStageDetails& stage : stages) {
        if (stage.id == stageId) return &stage;
    }
    return nullptr;
}

tw::Result<std::shared_ptr<LCLevelDetailsCollection>> LCLevelDetailsCollection::FromJsonText(
    const std::string& text) {
    if (text.empty()) {
        return tw::Status::Invalid("the file is empty");
    }
    tw::Result<nlohmann::json> parsed = tw::json::Parse(text);
    if (!parsed.Ok()) {
        // The context goes in front of the parser's own message, so the caller sees both the kind
        // of failure and its detail.
        return parsed.GetStatus().WithContext("not JSON: ");
    }
    if (!parsed.Value().is_object()) {
        return tw::Status::Invalid("the root is not a JSON object");
    }
    return std::make_shared<LCLevelDetailsCollection>(FromJson(parsed.Value()));
}

LCLevelDetailsCollection LCLevelDetailsCollection::FromJson(const nlohmann::json& root) {
    LCLevelDetailsCollection collection;
    ForEachObject(root, "levels",
                  [&](const nlohmann::json& entry) { collection.levels.push_back(ReadLevel(entry)); });
    return collection;
}

bool LCLevelDetailsCollection::IsRelativeNameInside(std::string_view name) {
    if (name.empty()) return false;
    while (true) {
        const std::size_t slash = name.find('/');
        // Each part between slashes must be a bare file name. "questions/../a" passes "questions"
        // and fails at ".."; "a/" passes "a" and then fails on the empty part after the slash.
        // When no slash is left, substr takes the whole remainder.
        if (!Tamblewood::Core::LocalPaths::IsBareFileName(name.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

}  // namespace tw::learning

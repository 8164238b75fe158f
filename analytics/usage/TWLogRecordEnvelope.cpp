/*
 * Builds the JSON object a usage record starts from: the user id at the root, and below it a
 * content object with the time and, on request, the chosen ids, which are read at the moment of
 * the call.
 */
#include "analytics/usage/TWLogRecordEnvelope.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/usage/UsageAccountIds.h"

namespace tw::analytics {
namespace {

// Writes the number as a string, so 57 becomes "57". A key already present is overwritten in its
// old position.
void SetDigits(nlohmann::ordered_json& node, std::string_view key, long long value) {
    node[std::string(key)] = std::to_string(value);
}

}  // namespace

nlohmann::ordered_json TWLogRecordEnvelope::CreateTrackerJSONRootNode(bool isNeedInGameDetailsLog) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    SetDigits(root, UserIdKey, UsageAccountIds::UserId());
    // ordered_json keeps its members in a vector, so adding another member to root while content
    // is in use could move it and leave this reference dangling.
    nlohmann::ordered_json& content = root[std::string(ContentKey)] = nlohmann::ordered_json::object();
    AddCurrentTimestampToNode(content);
    if (isNeedInGameDetailsLog) {
        AddLevelIdToNode(content, UsageAccountIds::ChosenLevelId());
        AddStageIdToNode(content, UsageAccountIds::ChosenChapterId());
        AddQuestionIdToNode(content, UsageAccountIds::ChosenStageId());
    }
    return root;
}

void TWLogRecordEnvelope::AddCurrentTimestampToNode(nlohmann::ordered_json& jsonNode) {
    using namespace std::chrono;
    SetDigits(jsonNode, TimestampKey,
              duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void TWLogRecordEnvelope::AddLevelIdToNode(nlohmann::ordered_json& jsonNode, int levelId) {
    SetDigits(jsonNode, LevelIdKey, levelId);
}

void TWLogRecordEnvelope::AddStageIdToNode(nlohmann::ordered_json& jsonNode, int stageId) {
    SetDigits(jsonNode, StageIdKey, stageId);
}

void TWLogRecordEnvelope::AddQuestionIdToNode(nlohmann::ordered_json& jsonNode, int questionId) {
    SetDigits(jsonNode, QuestionIdKey, questionId);
}

// A root without the member gets a null one added, which turns into an object on the first keyed
// write.
nlohmann::ordered_json& TWLogRecordEnvelope::GetContentNodeFromRootNode(nlohmann::ordered_json& rootNode) {
    return rootNode[std::string(ContentKey)];
}

}  // namespace tw::analytics

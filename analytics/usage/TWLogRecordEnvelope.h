// The envelope every usage record starts from: {"userId":.., "content":{"timestamp":.., and, for
// in-game records, "level_id", "stage_id", "question_id"}}, every value a string of decimal
// digits. The usage-record front adds its own members into "content". Static; main thread (the ids
// are read from the account store).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace tw::analytics {

class TWLogRecordEnvelope {
public:
    static constexpr std::string_view ContentListKey = "contentList";
    static constexpr std::string_view UserIdKey = "userId";
    static constexpr std::string_view ContentKey = "content";
    static constexpr std::string_view TimestampKey = "timestamp";
    static constexpr std::string_view LevelIdKey = "level_id";
    static constexpr std::string_view StageIdKey = "stage_id";
    static constexpr std::string_view QuestionIdKey = "question_id";

    // A new record: the signed-in user, now, and with isNeedInGameDetailsLog the account store's
    // chosen level, chapter (the record's stage) and stage (the record's question).
    static nlohmann::ordered_json CreateTrackerJSONRootNode(bool isNeedInGameDetailsLog);
    // Milliseconds since 1970-01-01 00:00 UTC.
    static void AddCurrentTimestampToNode(nlohmann::ordered_json& jsonNode);
    static void AddLevelIdToNode(nlohmann::ordered_json& jsonNode, int levelId);
    static void AddStageIdToNode(nlohmann::ordered_json& jsonNode, int stageId);
    static void AddQuestionIdToNode(nlohmann::ordered_json& jsonNode, int questionId);
    static nlohmann::ordered_json& GetContentNodeFromRootNode(nlohmann::ordered_json& rootNode);

protected:
    TWLogRecordEnvelope() = default;
};

}  // namespace tw::analytics

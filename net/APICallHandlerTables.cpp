// The SQL routines of the request facade: the attempt-record and usage-log queues and the checksum
// tables. Every value is a bound parameter; table names come from the fixed dictionaries only.
#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "core/database/DBCommonManager.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Networking {
namespace {

using Database::DBCommonManager;
using Database::SqlConnection;
using Database::SqlRow;
using Database::SqlStatement;
using Database::SqlValue;
using DBType = Database::DBEnum::DBType;
using Category = VextelLog::Log::Category;

// The enum travels to the database as its 64-bit underlying number, so the stored
// is_sent_to_server values depend on the enumerators. Renumbering them would change the meaning of
// rows already queued.
int64_t StatusValue(APICallHandler::SendToServerStatus status) { return static_cast<int64_t>(status); }

// Logs a database that cannot be opened under the calling routine's name and still returns the
// null pointer. Callers hand that pointer straight to Execute, Query or ExecuteAll, which turn
// null into a failure, so the public methods need no null check of their own. WithChecksumBatch is
// the exception, because it reports its own status.
SqlConnection* OpenDB(DBType type, std::string_view routine) {
    SqlConnection* db = DBCommonManager::GetSqlDB(type);
    if (!db) {
        tw::engine::Console::Error("APICallHandler." + std::string(routine) + ": the database " +
                                   DBCommonManager::GetDBFileName(type) + " cannot be opened.");
    }
    return db;
}

// Runs a statement that yields no rows. A null connection fails without a log line here because
// OpenDB has already written one; a refused statement is logged and its status is passed on
// unchanged.
tw::Status Execute(SqlConnection* db, const SqlStatement& statement, std::string_view routine) {
    if (!db) return tw::Status::Failure("no database");
    tw::Status status = db->Execute(statement);
    if (!status.Ok()) {
        tw::engine::Console::Error("APICallHandler." + std::string(routine) +
                                   ": the database refused the statement: " + status.Message());
    }
    return status;
}

// The reading counterpart of Execute, with the same handling of null and the same logging. A query
// that matches nothing is a success with an empty vector, so callers that must tell "no rows" from
// "refused" have to test Ok() before taking the rows.
tw::Result<std::vector<SqlRow>> Query(SqlConnection* db, const SqlStatement& statement,
                                      std::string_view routine) {
    if (!db) return tw::Status::Failure("no database");
    tw::Result<std::vector<SqlRow>> rows = db->Query(statement);
    if (!rows.Ok()) {
        tw::engine::Console::Error("APICallHandler." + std::string(routine) +
                                   ": the database refused the query: " + rows.Message());
    }
    return rows;
}

// Several statements as one unit: a savepoint works inside a caller's transaction as well as alone.
tw::Status ExecuteAll(SqlConnection* db, const std::vector<SqlStatement>& statements,
                      std::string_view routine) {
    if (!db) return tw::Status::Failure("no database");
    // If the savepoint itself is refused, nothing has been opened, so there is nothing to undo or
    // release and the function can leave at once.
    if (tw::Status begun = Execute(db, {"SAVEPOINT queue_update;", {}}, routine); !begun.Ok()) return begun;
    for (const SqlStatement& statement : statements) {
        tw::Status status = Execute(db, statement, routine);
        if (!status.Ok()) {
            // The refused statement is the outcome; a refused undo or release is logged by Execute.
            Execute(db, {"ROLLBACK TO queue_update;", {}}, routine).IgnoreError();
            // ROLLBACK TO undoes the changes but keeps the savepoint on the transaction stack.
            // Without this release it would stay open, and later statements on the connection
            // would run inside it.
            Execute(db, {"RELEASE queue_update;", {}}, routine).IgnoreError();
            return status;
        }
    }
    // When no outer transaction is open, this release is what commits the work, so its status is
    // the result of the whole unit. Inside a caller's transaction the changes still wait for the
    // caller's commit.
    return Execute(db, {"RELEASE queue_update;", {}}, routine);
}

// The distinct ids, ascending, in chunks that stay below the database's parameter limit.
std::vector<std::vector<int>> Chunks(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<std::vector<int>> chunks;
    for (std::size_t start = 0; start < ids.size(); start += APICallHandler::MaxIdsPerStatement) {
        // The last chunk may be shorter than the limit, so the end is capped at the number of ids.
        // With 4 ids and a limit of 3 the ranges are [0, 3) and [3, 4).
        const std::size_t end = std::min(ids.size(), start + APICallHandler::MaxIdsPerStatement);
        chunks.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(start),
                            ids.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return chunks;
}

// " IN (?, ?, ?)" with one bound value per id.
void AppendIdList(SqlStatement& statement, const std::vector<int>& ids) {
    statement.text += " IN (";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        statement.text += i == 0 ? "?" : ", ?";
        statement.values.emplace_back(static_cast<int64_t>(ids[i]));
    }
    statement.text += ")";
}

// Accepts the forms in which a column can hold a number. A real is cut towards zero, so 3.9 gives
// 3. Text must be a whole decimal number: "12" gives 12, while "12a", " 12" and "" give none. Any
// other kind of value gives none as well.
std::optional<int64_t> AsInteger(const SqlValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    if (const auto* real = std::get_if<double>(&value)) return static_cast<int64_t>(*real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        int64_t parsed = 0;
        const char* end = text->data() + text->size();
        auto [stop, error] = std::from_chars(text->data(), end, parsed);
        // from_chars stops quietly at the first character it cannot use, so success alone is not
        // enough. Comparing the stop position with the end rejects text with a numeric start such
        // as "12a".
        if (error == std::errc() && stop == end && !text->empty()) return parsed;
    }
    return std::nullopt;
}

// Renders a number as text, so a column that was stored as an integer can still be read as a
// string; ReadEntireTrial needs this for question_id. Reals get the six decimals of
// std::to_string, so 1.5 becomes "1.500000". Other kinds of value become an empty string.
std::string AsText(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    return {};
}

// Returns a pointer into the row, valid only as long as the row lives and the entry is not
// removed. Null means the result has no such column, which is different from a column whose value
// cannot be converted.
const SqlValue* Column(const SqlRow& row, std::string_view name) {
    auto found = row.find(name);
    return found == row.end() ? nullptr : &found->second;
}

// Falls back both when the column is absent and when its value is not readable as an integer, so a
// caller cannot tell the two apart. The result is narrowed to int; a value that needs 64 bits has
// to go through AsInteger directly, as the time stamp does.
int IntColumn(const SqlRow& row, std::string_view name, int fallback) {
    const SqlValue* value = Column(row, name);
    std::optional<int64_t> number = value ? AsInteger(*value) : std::nullopt;
    return number ? static_cast<int>(*number) : fallback;
}

std::string TextColumn(const SqlRow& row, std::string_view name) {
    const SqlValue* value = Column(row, name);
    return value ? AsText(*value) : std::string();
}

// The stored time stamp is the decimal text of the 64-bit value.
EntireTrial ReadEntireTrial(const SqlRow& row) {
    EntireTrial trial;
    // The field's own initial value is passed as the fallback, so a missing or unreadable column
    // leaves the default from the struct in place.
    trial.id = IntColumn(row, "id", trial.id);
    trial.user_id = IntColumn(row, "user_id", trial.user_id);
    trial.question_id = TextColumn(row, "question_id");
    trial.qiqg_id = IntColumn(row, "qiqg_id", trial.qiqg_id);
    trial.status = TextColumn(row, "status");
    trial.trials_json = TextColumn(row, "trials_json");
    trial.difficulty = TextColumn(row, "difficulty");
    const SqlValue* timestamp = Column(row, "timestamp");
    // Read through AsInteger and not IntColumn, because IntColumn would narrow the value to 32
    // bits. AsInteger also parses the decimal text that AddEntireTrialLog writes. An absent or
    // unreadable value becomes 0.
    trial.timestamp = timestamp ? AsInteger(*timestamp).value_or(0) : 0;
    trial.is_sent_to_server = IntColumn(row, "is_sent_to_server", trial.is_sent_to_server);
    return trial;
}

// A question id is stored as an integer when its text is a 32-bit integer, otherwise as text.
SqlValue QuestionIdValue(const std::string& questionId) {
    int parsed = 0;
    const char* end = questionId.data() + questionId.size();
    auto [stop, error] = std::from_chars(questionId.data(), end, parsed);
    if (!questionId.empty() && error == std::errc() && stop == end) return static_cast<int64_t>(parsed);
    return questionId;
}

// dynamic_cast yields null for a null pointer as well as for information of another kind, so one
// null check at the caller covers both.
const EntireTrialLogging::SPEventAdditionalInfo* EventInfo(
    const EntireTrialLogging::AdditionalInfo* additionalInfo) {
    return dynamic_cast<const EntireTrialLogging::SPEventAdditionalInfo*>(additionalInfo);
}

void LogMissingEventInfo() {
    tw::engine::Console::Error("SPEventEntireTrialLogAdditionalInfo has not been passed in. Please check.");
}

// --- Queue statements shared by the attempt-record and usage-log tables --------------------------

std::vector<int> SelectIds(SqlConnection* db, const std::string& table, SqlStatement where,
                           std::string_view routine) {
    SqlStatement statement{"SELECT id FROM " + table + where.text + " ORDER BY id;", std::move(where.values)};
    std::vector<int> ids;
    for (const SqlRow& row : Query(db, statement, routine).ValueOr({})) {
        // Rows whose id is absent or not an integer are skipped, so the list can be shorter than
        // the number of rows returned.
        if (const SqlValue* id = Column(row, "id"); id && AsInteger(*id))
            ids.push_back(static_cast<int>(*AsInteger(*id)));
    }
    return ids;
}

// Runs one query per chunk and joins the results. As Chunks sorts all ids before cutting and each
// query orders by id, the joined rows are ascending overall. Ids without a row are left out and
// repeated ids give one row, so the result cannot be matched to the caller's list by position.
std::vector<SqlRow> SelectByIds(SqlConnection* db, const std::string& columns, const std::string& table,
                                const std::vector<int>& ids, std::string_view routine) {
    std::vector<SqlRow> rows;
    for (const std::vector<int>& chunk : Chunks(ids)) {
        SqlStatement statement{"SELECT " + columns + " FROM " + table + " WHERE id", {}};
        AppendIdList(statement, chunk);
        statement.text += " ORDER BY id;";
        tw::Result<std::vector<SqlRow>> result = Query(db, statement, routine);
        // One refused chunk drops the rows gathered so far. The caller gets either the rows of
        // every chunk or none, never a part that looks complete.
        if (!result.Ok()) return {};
        for (SqlRow& row : result.Value()) rows.push_back(std::move(row));
    }
    return rows;
}

tw::Status UpdateStatusByIds(SqlConnection* db, const std::string& table, const std::vector<int>& ids,
                             APICallHandler::SendToServerStatus status, std::string_view routine) {
    std::vector<SqlStatement> statements;
    for (const std::vector<int>& chunk : Chunks(ids)) {
        // The status is bound first because its placeholder stands in the SET clause, ahead of the
        // id list. Each statement therefore carries one parameter more than the ids in its chunk,
        // which the chunk limit has to leave room for.
        SqlStatement statement{"UPDATE " + table + " SET is_sent_to_server = ? WHERE id",
                               {StatusValue(status)}};
        AppendIdList(statement, chunk);
        statement.text += ";";
        statements.push_back(std::move(statement));
    }
    // A single statement already succeeds or fails as a whole, so it skips the savepoint. With two
    // or more chunks ExecuteAll keeps the queue from ending up with only some of the ids moved to
    // the new status.
    return statements.size() == 1 ? Execute(db, statements.front(), routine)
                                  : ExecuteAll(db, statements, routine);
}

// Removes only rows marked SentToServer; rows waiting or in progress stay in the queue. Finding
// nothing to delete is still a success.
tw::Status DeleteSent(SqlConnection* db, const std::string& table, std::string_view routine) {
    return Execute(db,
                   {"DELETE FROM " + table + " WHERE is_sent_to_server = ?;",
                    {StatusValue(APICallHandler::SendToServerStatus::SentToServer)}},
                   routine);
}

// Puts rows marked InProgress back in the waiting state. Without this they would stay in the table
// for good, since SelectIds is asked only for NotYetSent rows and DeleteSent removes only sent
// ones. It touches every in-progress row of the table, so a row whose sending is still under way
// would be offered for sending again.
tw::Status ResetInProgress(SqlConnection* db, const std::string& table, std::string_view routine) {
    return Execute(db,
                   {"UPDATE " + table + " SET is_sent_to_server = ? WHERE is_sent_to_server = ?;",
                    {StatusValue(APICallHandler::SendToServerStatus::NotYetSent),
                     StatusValue(APICallHandler::SendToServerStatus::InProgress)}},
                   routine);
}

constexpr std::string_view NoIdsMessage = "No id is provided for where clause.";
constexpr std::string_view NoUpdateMessage = "No logs need to be updated status. Return.";

}  // namespace

// --- Attempt-record queue -------------------------------------------------------------------------

const std::map<EntireTrialLogging::LogType, std::string>& APICallHandler::EntireTrialLogTableNameDict() {
    // Table names cannot be bound as SQL parameters and are joined into the statement text, so
    // they have to come from this fixed map. The methods look types up with at(), which throws for
    // a log type without an entry; a new type needs its table added here first.
    static const std::map<EntireTrialLogging::LogType, std::string> tables = {
        {EntireTrialLogging::LogType::Normal, "entire_trial_log"},
        {EntireTrialLogging::LogType::SpecialEvent, "entire_trial_log_sp_event"},
    };
    return tables;
}

tw::Status APICallHandler::AddEntireTrialLog(EntireTrialLogging::LogType type, const EntireTrial& entireTrial,
                                             const EntireTrialLogging::AdditionalInfo* additionalInfo) {
    const std::string& table = EntireTrialLogTableNameDict().at(type);
    // The column list is left open on purpose: the branches below either close it or add event_id
    // before closing it. The order of the values must follow the order of the column names.
    SqlStatement statement{
        "INSERT INTO " + table +
            " (user_id, question_id, qiqg_id, status, trials_json, difficulty, timestamp, "
            "is_sent_to_server",
        {static_cast<int64_t>(entireTrial.user_id), QuestionIdValue(entireTrial.question_id),
         static_cast<int64_t>(entireTrial.qiqg_id), entireTrial.status, entireTrial.trials_json,
         entireTrial.difficulty, std::to_string(entireTrial.timestamp),
         static_cast<int64_t>(entireTrial.is_sent_to_server)}};
    if (type == EntireTrialLogging::LogType::SpecialEvent) {
        const auto* info = EventInfo(additionalInfo);
        // Leaves before the database is opened, so a special-event record without its event is
        // never stored. Such a row could not be found later, because the lookup for this type
        // filters by event_id.
        if (!info) {
            LogMissingEventInfo();
            return tw::Status::Failure("no special-event information");
        }
        // The ninth column goes with a ninth placeholder and with the event id appended as the
        // ninth value; the three have to change together. The normal table gets eight of each.
        statement.text += ", event_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);";
        statement.values.emplace_back(info->GetEventId());
    } else {
        statement.text += ") VALUES (?, ?, ?, ?, ?, ?, ?, ?);";
    }
    return Execute(OpenDB(DBType::GameDB, "AddEntireTrialLog"), statement, "AddEntireTrialLog");
}

// Without a user id the search covers the waiting records of all users. The overload below limits
// it to one user.
std::vector<int> APICallHandler::GetNotYetSentEntireTrialLogIdList(
    EntireTrialLogging::LogType type, const EntireTrialLogging::AdditionalInfo* additionalInfo) {
    return NotYetSentEntireTrialLogIds(type, additionalInfo, std::nullopt);
}

std::vector<int> APICallHandler::GetNotYetSentEntireTrialLogIdList(
    EntireTrialLogging::LogType type, const EntireTrialLogging::AdditionalInfo* additionalInfo, int userId) {
    return NotYetSentEntireTrialLogIds(type, additionalInfo, userId);
}

// Builds the filter step by step, adding each condition together with its value so that
// placeholders and values stay in the same order. For a special event and user 7 the text ends as
// " WHERE is_sent_to_server = ? AND user_id = ? AND event_id = ?" with the status, 7 and the event
// id bound.
std::vector<int> APICallHandler::NotYetSentEntireTrialLogIds(
    EntireTrialLogging::LogType type, const EntireTrialLogging::AdditionalInfo* additionalInfo,
    std::optional<int> userId) {
    SqlStatement where{" WHERE is_sent_to_server = ?", {StatusValue(SendToServerStatus::NotYetSent)}};
    if (userId) {
        where.text += " AND user_id = ?";
        where.values.emplace_back(static_cast<int64_t>(*userId));
    }
    if (type == EntireTrialLogging::LogType::SpecialEvent) {
        const auto* info = EventInfo(additionalInfo);
        // Without the event the search would mix the records of different events, so it returns no
        // ids and runs no query.
        if (!info) {
            LogMissingEventInfo();
            return {};
        }
        where.text += " AND event_id = ?";
        where.values.emplace_back(info->GetEventId());
    }
    std::vector<int> ids = SelectIds(OpenDB(DBType::GameDB, "GetNotYetSentEntireTrialLogIdList"),
                                     EntireTrialLogTableNameDict().at(type), std::move(where),
                                     "GetNotYetSentEntireTrialLogIdList");
    TWLOG_Normal("No of not yet sent entire trial log : " + std::to_string(ids.size()), Category::Network);
    return ids;
}

// Records come back in ascending id order, not in the order of idList, and ids without a row are
// missing. Callers should use the id in each record to know which one they hold. An empty result
// can also mean that the query was refused.
std::vector<EntireTrial> APICallHandler::GetEntireTrialLogList(EntireTrialLogging::LogType type,
                                                               const std::vector<int>& idList) {
    if (idList.empty()) {
        TWLOG_Normal(NoIdsMessage, Category::Network);
        return {};
    }
    std::vector<EntireTrial> trials;
    for (const SqlRow& row :
         SelectByIds(OpenDB(DBType::GameDB, "GetEntireTrialLogList"), "*",
                     EntireTrialLogTableNameDict().at(type), idList, "GetEntireTrialLogList")) {
        trials.push_back(ReadEntireTrial(row));
    }
    return trials;
}

tw::Status APICallHandler::UpdateEntireTrialLogsStatus(EntireTrialLogging::LogType type,
                                                       const std::vector<int>& idList,
                                                       SendToServerStatus updateToStatus) {
    // An empty list counts as done and must not go further: with no chunks, UpdateStatusByIds
    // would only open and release a savepoint.
    if (idList.empty()) {
        TWLOG_Normal(NoUpdateMessage, Category::Network);
        return tw::Status::Success();
    }
    return UpdateStatusByIds(OpenDB(DBType::GameDB, "UpdateEntireTrialLogsStatus"),
                             EntireTrialLogTableNameDict().at(type), idList, updateToStatus,
                             "UpdateEntireTrialLogsStatus");
}

tw::Status APICallHandler::ClearSentEntireTrialLogs(EntireTrialLogging::LogType type) {
    return DeleteSent(OpenDB(DBType::GameDB, "ClearSentEntireTrialLogs"),
                      EntireTrialLogTableNameDict().at(type), "ClearSentEntireTrialLogs");
}

tw::Status APICallHandler::ResetInProgressEntireTrialLogs(EntireTrialLogging::LogType type) {
    return ResetInProgress(OpenDB(DBType::GameDB, "ResetInProgressEntireTrialLogs"),
                           EntireTrialLogTableNameDict().at(type), "ResetInProgressEntireTrialLogs");
}

// --- Usage-log queue ------------------------------------------------------------------------------

std::string APICallHandler::GetTWLogDBTableName(TWLogAnalyticsDetails::LogType twLogType) {
    const auto& tables = TWLogAnalyticsDetails::TWLogDBTableNameDict();
    auto found = tables.find(twLogType);
    return found == tables.end() ? std::string() : found->second;
}

namespace {
// The channel's table, or none with an error line for a channel without one.
std::optional<std::string> ChannelTable(TWLogAnalyticsDetails::LogType twLogType, std::string_view routine) {
    std::string table = APICallHandler::GetTWLogDBTableName(twLogType);
    if (table.empty()) {
        tw::engine::Console::Error("APICallHandler." + std::string(routine) + ": the usage-log channel " +
                                   std::to_string(static_cast<int>(twLogType)) + " has no table.");
        return std::nullopt;
    }
    return table;
}
}  // namespace

// Settles the table before opening the database, so an unknown channel fails without touching the
// connection. Usage logs live in the TWLog database, apart from the attempt records in GameDB, so
// a savepoint on one does not cover writes to the other.
tw::Status APICallHandler::AddTWLog(TWLogAnalyticsDetails::LogType twLogType, const std::string& content,
                                    SendToServerStatus status) {
    std::optional<std::string> table = ChannelTable(twLogType, "AddTWLog");
    if (!table) return tw::Status::Failure("no table");
    return Execute(OpenDB(DBType::TWLog, "AddTWLog"),
                   {"INSERT INTO " + *table + " (content_json, is_sent_to_server) VALUES (?, ?);",
                    {content, StatusValue(status)}},
                   "AddTWLog");
}

std::vector<int> APICallHandler::GetNotYetSentTWLogIdList(TWLogAnalyticsDetails::LogType twLogType) {
    std::optional<std::string> table = ChannelTable(twLogType, "GetNotYetSentTWLogIdList");
    if (!table) return {};
    std::vector<int> ids =
        SelectIds(OpenDB(DBType::TWLog, "GetNotYetSentTWLogIdList"), *table,
                  {" WHERE is_sent_to_server = ?", {StatusValue(SendToServerStatus::NotYetSent)}},
                  "GetNotYetSentTWLogIdList");
    TWLOG_Normal("No of not yet sent " + *table + " log : " + std::to_string(ids.size()), Category::Network);
    return ids;
}

// Returns only the texts, in ascending id order with repeated ids collapsed. For idList {9, 4, 9}
// the first text belongs to 4 and the second to 9, provided both rows exist, so the positions must
// not be paired with the caller's list.
std::vector<std::string> APICallHandler::GetTWLogContentJSONStrList(TWLogAnalyticsDetails::LogType twLogType,
                                                                    const std::vector<int>& idList) {
    if (idList.empty()) {
        TWLOG_Normal(NoIdsMessage, Category::Network);
        return {};
    }
    std::optional<std::string> table = ChannelTable(twLogType, "GetTWLogContentJSONStrList");
    if (!table) return {};
    std::vector<std::string> contents;
    for (const SqlRow& row : SelectByIds(OpenDB(DBType::TWLog, "GetTWLogContentJSONStrList"),
                                         "id, content_json", *table, idList, "GetTWLogContentJSONStrList")) {
        contents.push_back(TextColumn(row, "content_json"));
    }
    return contents;
}

tw::Status APICallHandler::UpdateTWLogsStatus(TWLogAnalyticsDetails::LogType twLogType,
                                              const std::vector<int>& idList,
                                              SendToServerStatus updateToStatus) {
    if (idList.empty()) {
        TWLOG_Normal(NoUpdateMessage, Category::Network);
        return tw::Status::Success();
    }
    std::optional<std::string> table = ChannelTable(twLogType, "UpdateTWLogsStatus");
    if (!table) return tw::Status::Failure("no table");
    return UpdateStatusByIds(OpenDB(DBType::TWLog, "UpdateTWLogsStatus"), *table, idList, updateToStatus,
                             "UpdateTWLogsStatus");
}

tw::Status APICallHandler::ClearSentTWLogs(TWLogAnalyticsDetails::LogType twLogType) {
    std::optional<std::string> table = ChannelTable(twLogType, "ClearSentTWLogs");
    if (!table) return tw::Status::Failure("no table");
    return DeleteSent(OpenDB(DBType::TWLog, "ClearSentTWLogs"), *table, "ClearSentTWLogs");
}

// Works on one channel's table per call, so each channel has to be reset separately.
tw::Status APICallHandler::ResetInProgressTWLogs(TWLogAnalyticsDetails::LogType twLogType) {
    std::optional<std::string> table = ChannelTable(twLogType, "ResetInProgressTWLogs");
    if (!table) return tw::Status::Failure("no table");
    return ResetInProgress(OpenDB(DBType::TWLog, "ResetInProgressTWLogs"), *table, "ResetInProgressTWLogs");
}

// --- Content checksums ----------------------------------------------------------------------------

const std::map<DownloadEnum::DownloadAssetType, std::string>&
APICallHandler::downloadAssetTypeSearchKeyDict() {
    static const std::map<DownloadEnum::DownloadAssetType, std::string> keys = {
        {DownloadEnum::DownloadAssetType::LevelDetails, "LevelDetails"},
        {DownloadEnum::DownloadAssetType::QuestionsByStage, "QuestionsByStage"},
        {DownloadEnum::DownloadAssetType::AssetBundle, "AssetBundle"},
        {DownloadEnum::DownloadAssetType::TNCPP, "TNCPP"},
    };
    return keys;
}

namespace {
// Gives none for an asset type without a key. The enum overloads then skip the database: a lookup
// reports no checksum, and a write or delete reports success with nothing changed.
std::optional<std::string> KeyOf(DownloadEnum::DownloadAssetType downloadAssetType) {
    const auto& keys = APICallHandler::downloadAssetTypeSearchKeyDict();
    auto found = keys.find(downloadAssetType);
    return found == keys.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// " WHERE asset_type = ?" and, only with additional information, " AND additional_info = ?".
SqlStatement ChecksumWhere(const std::string& assetType, const std::optional<std::string>& additionalInfo) {
    SqlStatement where{" WHERE asset_type = ?", {assetType}};
    if (additionalInfo) {
        where.text += " AND additional_info = ?";
        where.values.emplace_back(*additionalInfo);
    }
    return where;
}
}  // namespace

std::optional<std::string> APICallHandler::GetAssetChecksum(
    const std::string& assetType, const std::optional<std::string>& additionalInfo) {
    SqlStatement where = ChecksumWhere(assetType, additionalInfo);
    // Several rows can match when no additional information is given; ordering by rowid makes the
    // choice repeatable by taking the lowest one.
    tw::Result<std::vector<SqlRow>> result =
        Query(OpenDB(DBType::GameDB, "GetAssetChecksum"),
              {"SELECT checksum FROM asset_checksum" + where.text + " ORDER BY rowid LIMIT 1;",
               std::move(where.values)},
              "GetAssetChecksum");
    // A refused query and an absent row both give none. A row that exists but holds no readable
    // checksum gives an empty string instead, so presence and content remain distinct for
    // AddOrUpdateAssetChecksum.
    if (!result.Ok() || result->empty()) return std::nullopt;
    return TextColumn(result->front(), "checksum");
}

std::optional<std::string> APICallHandler::GetAssetChecksum(
    DownloadEnum::DownloadAssetType downloadAssetType, const std::optional<std::string>& additionalInfo) {
    std::optional<std::string> key = KeyOf(downloadAssetType);
    return key ? GetAssetChecksum(*key, additionalInfo) : std::nullopt;
}

tw::Status APICallHandler::AddAssetChecksum(const std::string& assetType, const std::string& checksum,
                                            const std::optional<std::string>& additionalInfo) {
    SqlStatement statement{"INSERT INTO asset_checksum (asset_type, checksum) VALUES (?, ?);",
                           {assetType, checksum}};
    // Without additional information the column is left out of the insert, so the table's own
    // default for it applies.
    if (additionalInfo) {
        statement = {"INSERT INTO asset_checksum (asset_type, checksum, additional_info) VALUES (?, ?, ?);",
                     {assetType, checksum, *additionalInfo}};
    }
    return Execute(OpenDB(DBType::GameDB, "AddAssetChecksum"), statement, "AddAssetChecksum");
}

tw::Status APICallHandler::UpdateAssetChecksum(const std::string& assetType, const std::string& checksum,
                                               const std::optional<std::string>& additionalInfo) {
    SqlStatement where = ChecksumWhere(assetType, additionalInfo);
    // The new checksum stands before the WHERE clause and so is bound first; the loop then appends
    // the filter values. With additional information the order is checksum, asset type, additional
    // information. An update that matches no row still succeeds and adds nothing, which is why
    // AddOrUpdateAssetChecksum looks first.
    SqlStatement statement{"UPDATE asset_checksum SET checksum = ?" + where.text + ";", {checksum}};
    for (SqlValue& value : where.values) statement.values.push_back(std::move(value));
    return Execute(OpenDB(DBType::GameDB, "UpdateAssetChecksum"), statement, "UpdateAssetChecksum");
}

tw::Status APICallHandler::AddOrUpdateAssetChecksum(const std::string& assetType, const std::string& checksum,
                                                    const std::optional<std::string>& additionalInfo) {
    // The lookup uses the same asset type and additional information as the write that follows, so
    // an existing row found here is also matched by the update. Only the presence of a checksum
    // decides; an empty stored one still leads to an update.
    tw::Status status = GetAssetChecksum(assetType, additionalInfo)
                            ? UpdateAssetChecksum(assetType, checksum, additionalInfo)
                            : AddAssetChecksum(assetType, checksum, additionalInfo);
    TWLOG_Normal("Updated asset checksum : assetType = " + assetType +
                     ", additionalInfo = " + additionalInfo.value_or("") + ", checksum = " + checksum,
                 Category::Network);
    return status;
}

tw::Status APICallHandler::AddOrUpdateAssetChecksum(DownloadEnum::DownloadAssetType downloadAssetType,
                                                    const std::string& checksum,
                                                    const std::optional<std::string>& additionalInfo) {
    std::optional<std::string> key = KeyOf(downloadAssetType);
    return key ? AddOrUpdateAssetChecksum(*key, checksum, additionalInfo) : tw::Status::Success();
}

// Deletes by asset type alone, so the rows for every additional_info value of that type go
// together.
tw::Status APICallHandler::DeleteAllChecksum(const std::string& assetType) {
    return Execute(OpenDB(DBType::GameDB, "DeleteAllChecksum"),
                   {"DELETE FROM asset_checksum WHERE asset_type = ?;", {assetType}}, "DeleteAllChecksum");
}

tw::Status APICallHandler::DeleteAllChecksum(DownloadEnum::DownloadAssetType downloadAssetType) {
    std::optional<std::string> key = KeyOf(downloadAssetType);
    return key ? DeleteAllChecksum(*key) : tw::Status::Success();
}

// The stage images use the general checksum table under a fixed asset type and without additional
// information. The writing method below must keep the same key, or this lookup would not find its
// row.
std::optional<std::string> APICallHandler::GetStageImagesChecksum() {
    return GetAssetChecksum(std::string(StageImagesChecksumType), std::nullopt);
}

tw::Status APICallHandler::AddOrUpdateStageImagesChecksum(const std::string& checksum) {
    return AddOrUpdateAssetChecksum(std::string(StageImagesChecksumType), checksum, std::nullopt);
}

// Runs the caller's writes as one unit, kept or undone together. The writes must go through the
// same GameDB connection as the savepoint, and the callback must return a failure for the undo to
// happen: a refused write that it ignores does not stop the rest from being kept.
tw::Status APICallHandler::WithChecksumBatch(const std::function<tw::Status()>& writes) {
    SqlConnection* db = OpenDB(DBType::GameDB, "WithChecksumBatch");
    if (!db) return tw::Status::Unavailable("WithChecksumBatch: the game database cannot be opened");
    if (tw::Status begun = Execute(db, {"SAVEPOINT checksum_batch;", {}}, "WithChecksumBatch"); !begun.Ok())
        return begun;
    // An empty function counts as a successful batch without writes, and the savepoint is then
    // simply released.
    const tw::Status written = writes ? writes() : tw::Status::Success();
    if (!written.Ok()) {
        // The refused write is the outcome; a refused undo or release is logged by Execute.
        Execute(db, {"ROLLBACK TO checksum_batch;", {}}, "WithChecksumBatch").IgnoreError();
        Execute(db, {"RELEASE checksum_batch;", {}}, "WithChecksumBatch").IgnoreError();
        return written;
    }
    // The writes are kept only once this succeeds, so its status is returned in place of the
    // callback's success.
    return Execute(db, {"RELEASE checksum_batch;", {}}, "WithChecksumBatch");
}

// --- Question-map checksums and the book flag -----------------------------------------------------

std::vector<APICallHandler::StageMapChecksum> APICallHandler::GetChecksumByQuestionId(int stageId) {
    TWLOG_Normal("AccountManager.instance.ChosenStageId :: " + std::to_string(stageId), Category::Network);
    const std::vector<SqlRow> result =
        Query(OpenDB(DBType::GameDB, "GetChecksumByQuestionId"),
              {"SELECT id, question_id, checksum FROM stagemap WHERE question_id = ? ORDER BY id;",
               {static_cast<int64_t>(stageId)}},
              "GetChecksumByQuestionId")
            .ValueOr({});
    std::vector<StageMapChecksum> rows;
    for (const SqlRow& row : result) {
        rows.push_back(
            {IntColumn(row, "id", 0), IntColumn(row, "question_id", 0), TextColumn(row, "checksum")});
    }
    return rows;
}

// Adds a row without looking for an existing one. Callers that may already have a checksum for the
// question should check with GetChecksumByQuestionId and use UpdateChecksumById instead.
tw::Status APICallHandler::InsertChecksum(int question_id, const std::string& checksum) {
    return Execute(OpenDB(DBType::GameDB, "InsertChecksum"),
                   {"INSERT INTO stagemap (question_id, checksum) VALUES (?, ?);",
                    {static_cast<int64_t>(question_id), checksum}},
                   "InsertChecksum");
}

// The id meant here is the question_id, not the row's own id, so every stagemap row of that
// question receives the checksum. If there is none, the call succeeds and changes nothing.
tw::Status APICallHandler::UpdateChecksumById(int question_id, const std::string& checksum) {
    return Execute(OpenDB(DBType::GameDB, "UpdateChecksumById"),
                   {"UPDATE stagemap SET checksum = ? WHERE question_id = ?;",
                    {checksum, static_cast<int64_t>(question_id)}},
                   "UpdateChecksumById");
}

// The flag is stored as the text "True" or "False", not as a number, so queries on is_downloaded
// have to compare with exactly these words.
tw::Status APICallHandler::UpdateBookDownloaded(int id, bool downloadBool) {
    return Execute(OpenDB(DBType::GameDB, "UpdateBookDownloaded"),
                   {"UPDATE books SET is_downloaded = ? WHERE id = ?;",
                    {std::string(downloadBool ? "True" : "False"), static_cast<int64_t>(id)}},
                   "UpdateBookDownloaded");
}

}  // namespace Tamblewood::Networking

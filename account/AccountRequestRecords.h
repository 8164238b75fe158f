// The definitions of the request wrappers whose result is a record of a subsystem above this one
// (the Zizozuro Dedaz lists, the progress report, the classroom lists). They are templates on that
// record, read from the reply's JSON by its field list (DescribeFields), so this layer needs none
// of those types. Include this header where they are called; main thread only.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountRequests.h"
#include "core/RecordCodec.h"
#include "net/APICallHandler.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::account {
namespace AccountRecords {

// One record from a JSON object, by its field list; a member it lacks keeps the field's default.
template <Tamblewood::Core::DescribedRecord T>
T ReadRecord(const nlohmann::json& node) {
    T record{};
    Tamblewood::Core::RecordCodec::Read(node, Tamblewood::Core::RecordFields::Of(record));
    return record;
}

// One record per element of a JSON array, in order; an empty list for anything but an array.
template <Tamblewood::Core::DescribedRecord T>
std::vector<T> ReadRecordList(const nlohmann::json& node) {
    std::vector<T> records;
    if (!node.is_array()) return records;
    records.reserve(node.size());
    for (const nlohmann::json& element : node) records.push_back(ReadRecord<T>(element));
    return records;
}

// A URL member: its text, "null" for a JSON null, "" when missing.
inline std::string ReadPageUrl(const nlohmann::json& page, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(page, key);
    if (!member) return "";
    if (member->is_null()) return "null";
    return tw::json::AsString(*member).value_or("");
}

}  // namespace AccountRecords

// The classroom's students, one per element of "result". Fails with the session popups.
template <Tamblewood::Core::DescribedRecord Student>
void AccountRequests::GetCollabClassroomStudentList(std::function<void(std::vector<Student>)> onSuccess,
                                                    ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetCollabClassroomStudentList Success.", "GetCollabClassroomStudentList Failed"},
        FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            CallIfGiven(onSuccess, AccountRecords::ReadRecordList<Student>(tw::json::Member(body, "result")));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetCollabClassroomStudentList(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// The progress report: one Report::LevelTab per element of "result", added in order with
// AddLevelTab. Fails without a popup.
template <class Report>
void AccountRequests::GetStudentGameReportList(std::function<void(Report)> onSuccess,
                                               ErrorCallback onFailure) {
    static_assert(Tamblewood::Core::DescribedRecord<typename Report::LevelTab>);
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetStudentGameReportList Success.", "GetStudentGameReportList Failed"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            Report report{};
            for (auto& tab : AccountRecords::ReadRecordList<typename Report::LevelTab>(
                     tw::json::Member(body, "result"))) {
                report.AddLevelTab(std::move(tab));
            }
            CallIfGiven(onSuccess, std::move(report));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetStudentGameReportList(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// One page of the mission list at pageUrl (the first page without one). Fails without a popup.
template <Tamblewood::Core::DescribedRecord QuestionDetails>
void AccountRequests::GetCreativeSpaceQuestionList(
    std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure,
    const std::optional<std::string>& pageUrl) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetCreativeSpaceMap Success.", "GetCreativeSpaceMap Failed"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            const nlohmann::json& page = tw::json::Member(body, "result");
            CreativeLevelContent<QuestionDetails> content;
            content.levelDatas =
                AccountRecords::ReadRecordList<QuestionDetails>(tw::json::Member(page, "data"));
            content.totalPageNum = tw::json::ReadInt(page, "total");
            content.perPageNum = tw::json::ReadInt(page, "per_total");
            content.currentPage = tw::json::ReadInt(page, "current_page");
            content.lastPage = tw::json::ReadInt(page, "last_page");
            content.currPageStart = tw::json::ReadInt(page, "from");
            content.currPageEnd = tw::json::ReadInt(page, "to");
            content.previousPageUrl = AccountRecords::ReadPageUrl(page, "prev_page_url");
            content.nextPageUrl = AccountRecords::ReadPageUrl(page, "next_page_url");
            CallIfGiven(onSuccess, std::move(content));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetCreativeSpaceQuestionList(std::move(handlers.onSuccess), std::move(handlers.onFailure),
                                             pageUrl);
    }
}

// The popular missions of "result"."missionList"; every page field stays 0 and both URLs "".
// Fails without a popup.
template <Tamblewood::Core::DescribedRecord QuestionDetails>
void AccountRequests::GetCreativeSpacePopularQuestionList(
    std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetCreativeSpacePopularQuestionList Success.", "GetCreativeSpacePopularQuestionList Failed"},
        FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            CreativeLevelContent<QuestionDetails> content;
            content.levelDatas = AccountRecords::ReadRecordList<QuestionDetails>(
                tw::json::Member(tw::json::Member(body, "result"), "missionList"));
            CallIfGiven(onSuccess, std::move(content));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetCreativeSpacePopularQuestionList(std::move(handlers.onSuccess),
                                                    std::move(handlers.onFailure));
    }
}

// The textbook's levels and chapters read from "result"; none when the reply has no object
// there. Fails without a popup.
template <Tamblewood::Core::DescribedRecord LevelAndChapterList>
void AccountRequests::GetClassroomLevelAndChapterJson(
    std::function<void(std::shared_ptr<LevelAndChapterList>)> onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetLevelAndChapterJson Success", "GetLevelAndChapterJson Fail"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            const nlohmann::json& result = tw::json::Member(body, "result");
            std::shared_ptr<LevelAndChapterList> list;
            if (result.is_object()) {
                list = std::make_shared<LevelAndChapterList>(
                    AccountRecords::ReadRecord<LevelAndChapterList>(result));
            }
            CallIfGiven(onSuccess, std::move(list));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomLevelAndChapterJson(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// The material's questions of "result"."materialQuestionLists", in order. Fails without a popup.
template <Tamblewood::Core::DescribedRecord QuestionDetails>
void AccountRequests::GetClassroomQuestionList(const std::string& uuid,
                                               std::function<void(std::vector<QuestionDetails>)> onSuccess,
                                               ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetClassroomQuestionList Success", "GetClassroomQuestionList Fail"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            CallIfGiven(onSuccess, AccountRecords::ReadRecordList<QuestionDetails>(tw::json::Member(
                                       tw::json::Member(body, "result"), "materialQuestionLists")));
        },
        std::move(onFailure));
    if (auto* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomQuestionList(uuid, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

}  // namespace tw::account

#include "classroom/rooms/RoomPayloads.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "ui/LanguageManager.h"

namespace tw::classroom {
namespace {

using nlohmann::json;

std::string KindName(const json& node) {
    if (node.is_string()) return "text";
    if (node.is_boolean()) return "a boolean";
    if (node.is_number()) return "a number";
    if (node.is_array()) return "a list";
    if (node.is_object()) return "an object";
    return "null";
}

// A JSON whole number that fits an int; text holding one is refused.
Result<int> ReadIntElement(const json& node) {
    if (!node.is_number_integer()) return Status::Invalid("expects a whole number, got " + KindName(node));
    const bool fits = node.is_number_unsigned()
                          ? node.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : node.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                node.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return Status::Invalid("is out of range");
    return static_cast<int>(node.get<int64_t>());
}

// Reads the members of one object into fields, stopping at the first refusal. A missing or null
// member leaves its field as it is.
class MemberReader {
public:
    MemberReader(const json& node, std::string_view record) : node(node), record(record) {
        if (!node.is_object()) Fail("", "an object", node);
    }

    MemberReader& Int(std::string_view key, int& field) {
        if (const json* member = Find(key)) {
            Result<int> value = ReadIntElement(*member);
            if (!value.Ok()) return Refuse(key, value.Message());
            field = value.Value();
        }
        return *this;
    }
    MemberReader& Int64(std::string_view key, int64_t& field) {
        if (const json* member = Find(key)) {
            if (!member->is_number_integer()) return Fail(key, "a whole number", *member);
            if (member->is_number_unsigned() && member->get<uint64_t>() > std::numeric_limits<int64_t>::max())
                return Refuse(key, "is out of range");
            field = member->get<int64_t>();
        }
        return *this;
    }
    MemberReader& Text(std::string_view key, std::string& field) {
        if (const json* member = Find(key)) {
            if (!member->is_string()) return Fail(key, "text", *member);
            field = member->get<std::string>();
        }
        return *this;
    }
    MemberReader& Bool(std::string_view key, bool& field) {
        if (const json* member = Find(key)) {
            if (!member->is_boolean()) return Fail(key, "a boolean", *member);
            field = member->get<bool>();
        }
        return *this;
    }
    // Each element read by read(element) into a new item, at most `limit` of them.
    template <class T, class Read>
    MemberReader& List(std::string_view key, std::vector<T>& field, std::size_t limit, Read read) {
        const json* member = Find(key);
        if (!member) return *this;
        if (!member->is_array()) return Fail(key, "a list", *member);
        if (member->size() > limit) return Refuse(key, "has more than " + std::to_string(limit) + " entries");
        field.clear();
        for (const json& element : *member) {
            Result<T> item = read(element);
            if (!item.Ok()) {
                status = item.GetStatus().WithContext(std::string(record) + "." + std::string(key) + ": ");
                return *this;
            }
            field.push_back(std::move(item).Value());
        }
        return *this;
    }
    // A nested record read by read(member).
    template <class T, class Read>
    MemberReader& Record(std::string_view key, T& field, Read read) {
        const json* member = Find(key);
        if (!member) return *this;
        Result<T> value = read(*member);
        if (!value.Ok()) {
            status = value.GetStatus().WithContext(std::string(record) + "." + std::string(key) + ": ");
        } else {
            field = std::move(value).Value();
        }
        return *this;
    }

    template <class T>
    Result<T> Finish(T value) const {
        if (!status.Ok()) return status;
        return value;
    }

private:
    const json* Find(std::string_view key) const {
        if (!status.Ok()) return nullptr;
        auto found = node.find(key);
        if (found == node.end() || found->is_null()) return nullptr;
        return &*found;
    }
    MemberReader& Fail(std::string_view key, std::string_view expected, const json& got) {
        return Refuse(key, "expects " + std::string(expected) + ", got " + KindName(got));
    }
    MemberReader& Refuse(std::string_view key, const std::string& why) {
        if (status.Ok()) {
            std::string where(record);
            if (!key.empty()) where += "." + std::string(key);
            status = Status::Invalid(where + " " + why);
        }
        return *this;
    }

    const json& node;
    std::string_view record;
    Status status = Status::Success();
};

Result<std::string> ReadTextElement(const json& node) {
    if (!node.is_string()) return Status::Invalid("expects text, got " + KindName(node));
    return node.get<std::string>();
}

Result<UsersInRoomJson> ReadUsersInRoomJson(const json& node) {
    UsersInRoomJson user;
    return MemberReader(node, "UsersInRoomJson")
        .Int("zebID", user.zebID)
        .Text("name", user.name)
        .Text("gender", user.gender)
        .Text("online", user.online)
        .Text("role", user.role)
        .Finish(user);
}

Result<RoomInfoJson> ReadRoomInfoJson(const json& node) {
    RoomInfoJson info;
    return MemberReader(node, "RoomInfoJson").Text("map", info.map).Text("level", info.level).Finish(info);
}

Result<ESportsTeamReportJson> ReadTeamReport(const json& node) {
    ESportsTeamReportJson team;
    return MemberReader(node, "ESportsTeamReportJson")
        .Int("roomNum", team.roomNum)
        .Text("teamName", team.teamName)
        .Int("ranking", team.ranking)
        .Int("noOfCompletedMission", team.noOfCompletedMission)
        .Int("completedMissionUsedTime", team.completedMissionUsedTime)
        .Finish(team);
}

Result<CollaborativeClassroomStudentDetails> ReadStudent(const json& node) {
    CollaborativeClassroomStudentDetails student;
    return MemberReader(node, "CollaborativeClassroomStudentDetails")
        .Text("uuid", student.uuid)
        .Int("zebID", student.zebID)
        .Text("name", student.name)
        .Text("studentID", student.studentID)
        .Text("deviceID", student.deviceID)
        .Text("appVersion", student.appVersion)
        .Bool("online", student.online)
        .Finish(student);
}

// Walks the tree once, depth first, stopping at the first bound passed.
Status CheckNode(const json& node, std::size_t depth, std::size_t& nodes) {
    if (++nodes > PayloadLimits::MaxNodes)
        return Status::Invalid("more than " + std::to_string(PayloadLimits::MaxNodes) + " values");
    if (node.is_string() && node.get_ref<const std::string&>().size() > PayloadLimits::MaxText)
        return Status::Invalid("a text longer than " + std::to_string(PayloadLimits::MaxText) + " bytes");
    if (node.is_object() || node.is_array()) {
        if (depth >= PayloadLimits::MaxDepth)
            return Status::Invalid("nested deeper than " + std::to_string(PayloadLimits::MaxDepth) +
                                   " levels");
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (node.is_object() && it.key().size() > PayloadLimits::MaxText)
                return Status::Invalid("a member name longer than " + std::to_string(PayloadLimits::MaxText));
            if (Status child = CheckNode(*it, depth + 1, nodes); !child.Ok()) return child;
        }
    }
    return Status::Success();
}

}  // namespace

Status CheckPayloadBounds(const nlohmann::json& args) {
    std::size_t nodes = 0;
    return CheckNode(args, 0, nodes);
}

std::string TeamNameJsonBase::GetTeamName() const {
    if (!teamName.empty()) return teamName;
    LanguageManager* language = LanguageManager::Instance();
    const std::string word = language ? language->GetWord("TEAM") : "TEAM";
    return word + " " + std::to_string(roomNum);
}

Result<UserJSON> ReadUserJSON(const nlohmann::json& node) {
    UserJSON user;
    return MemberReader(node, "UserJSON")
        .Int("id", user.id)
        .Text("name", user.name)
        .Bool("isHost", user.isHost)
        .Int("playerNum", user.playerNum)
        .Finish(user);
}

Result<JoinRoomJSON> ReadJoinRoomJSON(const nlohmann::json& node) {
    JoinRoomJSON room;
    return MemberReader(node, "JoinRoomJSON")
        .Int("total", room.total)
        .Int("question_id", room.question_id)
        .List("userList", room.userList, PayloadLimits::MaxUsers, ReadUserJSON)
        .Finish(room);
}

Result<QuestionDetails> ReadQuestionDetails(const nlohmann::json& node) {
    QuestionDetails question;
    return MemberReader(node, "QuestionDetails")
        .Text("mapName", question.mapName)
        .Text("levelName", question.levelName)
        .Text("totalPlayer", question.totalPlayer)
        .Text("thumbnail", question.thumbnail)
        .Finish(question);
}

Result<AskToJoinRoom> ReadAskToJoinRoom(const nlohmann::json& node) {
    AskToJoinRoom room;
    MemberReader reader(node, "AskToJoinRoom");
    reader.Text("groupId", room.groupId)
        .Text("teacherDisplayName", room.teacherDisplayName)
        .Record("questionDetails", room.questionDetails, ReadQuestionDetails)
        .List("mission", room.mission, PayloadLimits::MaxMissions, ReadTextElement)
        .Text("status", room.status);
    return reader.Finish(room);
}

Result<RoomDetailsJson> ReadRoomDetailsJson(const nlohmann::json& node) {
    RoomDetailsJson room;
    return MemberReader(node, "RoomDetailsJson")
        .Int("roomNum", room.roomNum)
        .Text("teamName", room.teamName)
        .Text("gameType", room.gameType)
        .Text("roomID", room.roomID)
        .Record("roomInfo", room.roomInfo, ReadRoomInfoJson)
        .Text("roomStatus", room.roomStatus)
        .List("playerList", room.playerList, PayloadLimits::MaxUsers, ReadUsersInRoomJson)
        .Int("questionID", room.questionID)
        .Int("missionNum", room.missionNum)
        .Finish(room);
}

Result<PlayerIdList> ReadPlayerIdList(const nlohmann::json& node) {
    PlayerIdList list;
    return MemberReader(node, "PlayerIdList")
        .List("playerList", list.playerList, PayloadLimits::MaxUsers, ReadIntElement)
        .Finish(list);
}

Result<InGameRankingJson> ReadInGameRankingJson(const nlohmann::json& node) {
    InGameRankingJson ranking;
    return MemberReader(node, "InGameRankingJson")
        .Int("ranking", ranking.ranking)
        .Int64("version", ranking.version)
        .Finish(ranking);
}

Result<ESportsFullReportJson> ReadESportsFullReportJson(const nlohmann::json& node) {
    ESportsFullReportJson report;
    return MemberReader(node, "ESportsFullReportJson")
        .List("teams", report.teams, PayloadLimits::MaxTeams, ReadTeamReport)
        .Finish(report);
}

Result<ClassroomLoginJSON> ReadClassroomLoginJSON(const nlohmann::json& node) {
    ClassroomLoginJSON login;
    return MemberReader(node, "ClassroomLoginJSON")
        .Text("userToken", login.userToken)
        .Text("userDisplayName", login.userDisplayName)
        .Finish(login);
}

Result<std::vector<CollaborativeClassroomStudentDetails>> ReadStudentList(const nlohmann::json& node) {
    std::vector<CollaborativeClassroomStudentDetails> students;
    return MemberReader(node, "list_selected_students")
        .List("studentList", students, PayloadLimits::MaxStudents, ReadStudent)
        .Finish(students);
}

Result<int> ReadWholeNumber(const nlohmann::json& node, std::string_view what) {
    if (node.is_number_integer()) {
        Result<int> value = ReadIntElement(node);
        if (!value.Ok()) return value.GetStatus().WithContext(std::string(what) + ": ");
        return value;
    }
    if (!node.is_string())
        return Status::Invalid(std::string(what) + " expects a whole number, got " + KindName(node));
    const std::string& text = node.get_ref<const std::string&>();
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return Status::Invalid(std::string(what) + " expects a whole number, got other text");
    return value;
}

}  // namespace tw::classroom

// The records the room server sends, and their readers. A received payload is outside input, so
// it is read strictly: a member of the wrong kind (a number where text is expected, or the
// reverse), a list longer than its bound, or a payload nested or sized past the bounds below is
// refused with a status naming the record and member; a missing member keeps its default and an
// unknown one is ignored. Plain values; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

// One student of an intranet classroom, as the teacher's application lists them.
struct CollaborativeClassroomStudentDetails {
    std::string uuid;  // the student's login name for the teacher's application
    int zebID = 0;
    std::string name;
    std::string studentID;
    std::string deviceID;  // empty when not connected
    std::string appVersion;
    bool online = false;
};

namespace tw::classroom {

// Bounds of one received event's arguments, far above what a room of a class ever sends.
struct PayloadLimits {
    static constexpr std::size_t MaxDepth = 32;        // nested arrays and objects
    static constexpr std::size_t MaxNodes = 20000;     // values of every kind, all levels
    static constexpr std::size_t MaxText = 64 * 1024;  // bytes of one string
    static constexpr std::size_t MaxUsers = 64;        // users or players of a room
    static constexpr std::size_t MaxMissions = 32;
    static constexpr std::size_t MaxTeams = 256;
    static constexpr std::size_t MaxStudents = 256;
};

// Refuses arguments nested, counted or sized past PayloadLimits.
tw::Status CheckPayloadBounds(const nlohmann::json& args);

// One user of a waiting room.
struct UserJSON {
    int id = 0;
    std::string name;
    bool isHost = false;
    int playerNum = 0;
};

// "users_in_room".
struct JoinRoomJSON {
    int total = 0;  // players the room is for
    int question_id = 0;
    std::vector<UserJSON> userList;
};

// The question of an invitation.
struct QuestionDetails {
    std::string mapName;
    std::string levelName;
    std::string totalPlayer;  // a whole number as text
    std::string thumbnail;
};

// "ask_for_join_room" and "check_reconnect_status".
struct AskToJoinRoom {
    std::string groupId;
    std::string teacherDisplayName;
    QuestionDetails questionDetails;
    std::vector<std::string> mission;
    std::string status;  // "WAITING", "WAITING_ROOM", "IN_GAME", "PLAYING_ANIMATION", "ROUND_ENDED"
};

struct RoomInfoJson {
    std::string map;
    std::string level;
};

// One entry of a start-game player list.
struct UsersInRoomJson {
    int zebID = 0;
    std::string name;
    std::string gender;  // contains "F" for a girl
    std::string online;  // contains "true" when online
    std::string role;    // contains "player" for a player; observers do not
};

struct TeamNameJsonBase {
    int roomNum = 0;
    std::string teamName;  // may be empty
    // teamName, or the word for "TEAM", a space and roomNum when it is empty.
    std::string GetTeamName() const;
};

// "start_game": the start-game details.
struct RoomDetailsJson : TeamNameJsonBase {
    enum class GameType { Collaboration = 0, ESports = 1 };

    std::string gameType;  // "esports" for an e-sports room
    std::string roomID;
    RoomInfoJson roomInfo;
    std::string roomStatus;  // "IN_GAME", "IN_GAME_RUNNING", ... in any letter case
    std::vector<UsersInRoomJson> playerList;
    int questionID = 0;
    int missionNum = 0;

    GameType GetGameType() const {
        return gameType == "esports" ? GameType::ESports : GameType::Collaboration;
    }
};

// "user_ready" and "list_online_players": the zebIDs of the ready, or online, players.
struct PlayerIdList {
    std::vector<int> playerList;
};
using UserReadyList = PlayerIdList;
using OnlinePlayerList = PlayerIdList;

// "ranking_changed".
struct InGameRankingJson {
    int ranking = 0;
    int64_t version = 0;  // a greater version is a newer ranking
    std::string roomID;   // not sent: set on receipt to the room's id
};

struct ESportsTeamReportJson : TeamNameJsonBase {
    int ranking = 0;
    int noOfCompletedMission = 0;
    int completedMissionUsedTime = 0;  // milliseconds
};

// "report_ready".
struct ESportsFullReportJson {
    std::vector<ESportsTeamReportJson> teams;
};

// Declared by the protocol and carried by no event.
struct PlayerReadyStatus {
    bool playerReady = false;
    std::string displayName;
};
struct UserIsSubmittedJSON {
    int userId = 0;
    bool isSubmitted = false;
};

// "loginSuccess": the JSON text of the classroom sign-in.
struct ClassroomLoginJSON {
    std::string userToken;
    std::string userDisplayName;
};

// Each reader refuses anything but a JSON object, and the members as said at the top.
tw::Result<UserJSON> ReadUserJSON(const nlohmann::json& node);
tw::Result<JoinRoomJSON> ReadJoinRoomJSON(const nlohmann::json& node);
tw::Result<QuestionDetails> ReadQuestionDetails(const nlohmann::json& node);
// The question details are read by their name, "questionDetails": the node tree keeps an object's
// members sorted by name, so the order the server sent them in is not there to go by.
tw::Result<AskToJoinRoom> ReadAskToJoinRoom(const nlohmann::json& node);
tw::Result<RoomDetailsJson> ReadRoomDetailsJson(const nlohmann::json& node);
tw::Result<PlayerIdList> ReadPlayerIdList(const nlohmann::json& node);
tw::Result<InGameRankingJson> ReadInGameRankingJson(const nlohmann::json& node);
tw::Result<ESportsFullReportJson> ReadESportsFullReportJson(const nlohmann::json& node);
tw::Result<ClassroomLoginJSON> ReadClassroomLoginJSON(const nlohmann::json& node);
// The object's `studentList`, student by student.
tw::Result<std::vector<CollaborativeClassroomStudentDetails>> ReadStudentList(const nlohmann::json& node);
// A whole number, or a text holding one (the user id of "login_callback").
tw::Result<int> ReadWholeNumber(const nlohmann::json& node, std::string_view what);

}  // namespace tw::classroom

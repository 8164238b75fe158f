// A classroom announced on the local network by a teacher's application, with the roots computed
// from its address. The classroom subsystem reads announcements into it; the core reads `baseUrl`
// as the API root while intranet login is on. Plain value; main thread.
#pragma once

#include <string>

namespace tw::core {

struct CollaborationCourseDetails {
    std::string ip;  // the teacher application's address
    int port = 0;    // its HTTP and Socket.IO port
    std::string teacher;
    std::string course;
    int noOfPlayers = 0;
    std::string baseUrl;    // "http://" + ip + ":" + port; identifies the classroom
    std::string socketUrl;  // baseUrl + "/socket.io/"
};

}  // namespace tw::core

// The checks an announcement heard on the network passes before it names a classroom.
#include <gtest/gtest.h>

#include <string>

#include "classroom/discovery/CourseAnnouncement.h"

namespace tw::classroom {
namespace {

// Follows one complete announcement through to the record, including the two URLs, which are not
// in the datagram but derived from its ip and port.
TEST(CourseAnnouncementTest, AnnouncementOfTheSenderGivesItsClassroomAndUrls) {
    tw::Result<HeardAnnouncement> heard = ReadCourseAnnouncement(
        R"({"ip":"192.168.4.20","port":8080,"teacher":"Ms Vale","course":"Owls","noOfPlayers":12})",
        "192.168.4.20");
    // ASSERT rather than EXPECT, because the lines below reach into the result and then into the
    // optional; without a value there would be nothing to read.
    ASSERT_TRUE(heard.Ok()) << heard.Message();
    ASSERT_TRUE(heard->course.has_value());
    const core::CollaborationCourseDetails& course = *heard->course;
    EXPECT_EQ(course.teacher, "Ms Vale");
    EXPECT_EQ(course.course, "Owls");
    EXPECT_EQ(course.noOfPlayers, 12);
    EXPECT_EQ(course.baseUrl, "http://192.168.4.20:8080");
    EXPECT_EQ(course.socketUrl, "http://192.168.4.20:8080/socket.io/");
}

// An absent ip and an empty one must come out alike: a success with no course. The sender's
// address matches neither text, which shows that the comparison with the sender is not reached.
TEST(CourseAnnouncementTest, WithoutAnAddressTheSenderIsHeardButNamesNoClassroom) {
    for (const char* text : {R"({"teacher":"Ms Vale"})", R"({"ip":"","port":8080})"}) {
        tw::Result<HeardAnnouncement> heard = ReadCourseAnnouncement(text, "10.1.2.3");
        ASSERT_TRUE(heard.Ok()) << text;
        EXPECT_FALSE(heard->course.has_value()) << text;
    }
}

// Each case breaks one rule and leaves the rest valid. In the cases about the address itself the
// sender repeats the announced text; otherwise the comparison with the sender would refuse first
// and the range check would go untested.
TEST(CourseAnnouncementTest, RefusesWhatCouldPointTheDeviceElsewhere) {
    struct Case {
        const char* name;
        std::string datagram;
        const char* sender;
    };
    // The 2100 filler characters take the text past the limit of 2048 bytes, while it stays valid
    // JSON with an acceptable address and port, so only the size can be the reason for the
    // refusal.
    const std::string oversized =
        R"({"ip":"127.0.0.1","port":80,"course":")" + std::string(2100, 'a') + "\"}";
    // The number in "address as number" is 0x7F000001, the same address as the sender's, so what
    // is refused there is the kind of the member and not its meaning.
    const Case cases[] = {
        {"another sender", R"({"ip":"127.0.0.1","port":80})", "127.0.0.2"},
        {"public address", R"({"ip":"8.8.8.8","port":80})", "8.8.8.8"},
        {"172.32 is public", R"({"ip":"172.32.0.1","port":80})", "172.32.0.1"},
        {"host name", R"({"ip":"localhost","port":80})", "localhost"},
        {"address with a path", R"({"ip":"127.0.0.1/x","port":80})", "127.0.0.1/x"},
        {"leading zero", R"({"ip":"127.0.0.01","port":80})", "127.0.0.01"},
        {"IPv6", R"({"ip":"::1","port":80})", "::1"},
        {"port 0", R"({"ip":"127.0.0.1","port":0})", "127.0.0.1"},
        {"port too high", R"({"ip":"127.0.0.1","port":65536})", "127.0.0.1"},
        {"no port", R"({"ip":"127.0.0.1"})", "127.0.0.1"},
        {"port as text", R"({"ip":"127.0.0.1","port":"80"})", "127.0.0.1"},
        {"fractional port", R"({"ip":"127.0.0.1","port":80.5})", "127.0.0.1"},
        {"address as number", R"({"ip":2130706433,"port":80})", "127.0.0.1"},
        {"teacher as number", R"({"ip":"127.0.0.1","port":80,"teacher":7})", "127.0.0.1"},
        {"negative players", R"({"ip":"127.0.0.1","port":80,"noOfPlayers":-1})", "127.0.0.1"},
        {"not JSON", "hello teacher", "127.0.0.1"},
        {"JSON array", R"(["127.0.0.1",80])", "127.0.0.1"},
        {"trailing text", R"({"ip":"127.0.0.1","port":80} x)", "127.0.0.1"},
        {"oversized", oversized, "127.0.0.1"},
    };
    // Only the failure is required, not its status or message; the streamed name tells which case
    // went wrong.
    for (const Case& c : cases) {
        tw::Result<HeardAnnouncement> heard = ReadCourseAnnouncement(c.datagram, c.sender);
        EXPECT_FALSE(heard.Ok()) << c.name;
    }
}

TEST(CourseAnnouncementTest, LocalRangesEndAtTheirEdges) {
    struct Case {
        const char* address;
        bool isLocal;
    };
    const Case cases[] = {
        {"127.255.255.254", true}, {"10.0.0.1", true},         {"172.16.0.1", true},
        {"172.31.255.255", true},  {"172.15.255.255", false},  {"192.168.0.1", true},
        {"192.169.0.1", false},    {"169.254.1.1", true},      {"169.255.0.1", false},
        {"0.0.0.0", false},        {"255.255.255.255", false}, {"11.0.0.1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLocalNetworkAddress(c.address), c.isLocal) << c.address;
}

}  // namespace
}  // namespace tw::classroom

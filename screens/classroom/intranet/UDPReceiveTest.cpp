// The listener with real datagrams on loopback and the fixed clock: rows by base URL, refreshed
// and expired on time, the home's button and badge, refused announcements, and a prompt stop.
// The settings (ENV in CMakeLists.txt) bind 127.0.0.1 on a free port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "classroom/discovery/UDPReceive.h"
#include "core/GameDataCtx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Text.h"
#include "screens/classroom/intranet/IntranetClassroomList.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "screens/home/HomeSceneLinks.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// The home scene's two calls, as the listener makes them.
class HomeButtons : public engine::Component, public IntranetClassroomButtons {
public:
    void SetIntranetCollabButtonActive(bool isActive) override { isButtonShown = isActive; }
    void SetIntranetCollabButtonBadgeActive(bool isActive) override { isBadgeShown = isActive; }
    // Each flag keeps the last value the listener passed, so a test that wants to see a fresh call
    // has to clear the flag itself first.
    bool isButtonShown = false;
    bool isBadgeShown = false;
};

// Sends one datagram from `from` (a loopback address) to the listener.
void Send(const std::string& text, int port, const char* from = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // A failed ASSERT in this helper returns from Send only; the calling test carries on.
    ASSERT_GE(fd, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    EXPECT_EQ(sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(text.size()));
    close(fd);
}

std::string Announcement(int port, const std::string& course, const std::string& ip = "127.0.0.1") {
    return R"({"ip":")" + ip + R"(","port":)" + std::to_string(port) + R"(,"teacher":"Ms Vale","course":")" +
           course + R"(","noOfPlayers":4})";
}

class UDPReceiveTest : public tw::testing::EngineFixture {
protected:
    UDPReceiveTest() {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        ui::LanguageManager::Instance()->SetLang(core::LangType::English);
        home = &engine::GameObject::Create("Home").AddComponent<HomeButtons>();
        IntranetClassroomList list = IntranetClassroomList::Build(home);
        panel = &list.panel;
        listener = &list.listener;
        // One frame runs before the port is read. The tests that send assert first that it is not
        // 0, since a datagram to port 0 would reach nobody.
        Frames(1);
        port = listener->BoundPort();
    }

    // Engine time, which moves as frames run. Expiry is measured on it, so 30 s pass here without
    // 30 s of real waiting.
    double Now() { return GetEngine().GetTime().UnscaledTime(); }
    std::size_t Rows() const { return panel->GetControllerDict().size(); }
    const CollaborationCourseController* Row(int classroomPort) const {
        const auto& rows = panel->GetControllerDict();
        auto it = rows.find("http://127.0.0.1:" + std::to_string(classroomPort));
        return it == rows.end() ? nullptr : it->second.Get();
    }
    // Stops on the first frame at or past `time`, so the clock can end up to one frame beyond it.
    void FramesUntil(double time) {
        while (Now() < time) Frames(1);
    }

    HomeButtons* home = nullptr;
    SelectCollaborativeClassroomPanelController* panel = nullptr;
    classroom::UDPReceive* listener = nullptr;
    int port = 0;
};

TEST_F(UDPReceiveTest, OneRowPerBaseUrlRefreshedAndExpiredOnTime) {
    ASSERT_NE(port, 0);
    // Three datagrams but two base URLs: the second one for 9001 must land on the existing row,
    // not add a third.
    Send(Announcement(9001, "Owls"), port);
    Send(Announcement(9001, "Bats"), port);
    Send(Announcement(9002, "Foxes"), port);
    ASSERT_TRUE(WaitFor([&] { return Rows() == 2; }));
    EXPECT_EQ(Row(9001)->courseTitleTxt->GetText().text, "Owls") << "the row keeps its first course name";
    EXPECT_EQ(Row(9002)->teacherNameTxt->GetText().text, "Ms Vale's Classroom");
    EXPECT_EQ(Row(9002)->addressTxt->GetText().text, "127.0.0.1:9002");
    EXPECT_TRUE(core::GameDataCtx::Current().receivedCollaborationCourseDetailsDict.empty());

    // 9001 heard again 20 s later; 9002 stays silent.
    const double foxesHeard = Row(9002)->GetCreatedTime();
    // If Foxes was heard at 2 s, Owls is sent again at 22 s. A time later than 21 s on the Owls
    // row then proves that the datagram refreshed it, because GetCreatedTime moves with each
    // refresh.
    FramesUntil(foxesHeard + 20);
    Send(Announcement(9001, "Owls"), port);
    ASSERT_TRUE(WaitFor([&] { return Row(9001)->GetCreatedTime() > foxesHeard + 19; }));
    const double owlsHeard = Row(9001)->GetCreatedTime();

    // The row may go at any frame after 30 s but no later than 65 s. Heard at 2 s, it must be
    // there through 32 s and gone by 67 s; the check inside the loop catches a row that leaves
    // early.
    while (Row(9002) && Now() < foxesHeard + 65) {
        Frames(1);
        if (Now() <= foxesHeard + 30) {
            ASSERT_NE(Row(9002), nullptr) << "gone before its 30 s at " << Now();
        }
    }
    EXPECT_EQ(Row(9002), nullptr) << "still listed 65 s after it was last heard";
    // Counted from the refresh, not from the first datagram: refreshed at 22 s, Owls must last
    // through 52 s, well past the time Foxes was due to go.
    while (Row(9001) && Now() < owlsHeard + 65) {
        Frames(1);
        if (Now() <= owlsHeard + 30) {
            ASSERT_NE(Row(9001), nullptr) << "gone before its 30 s at " << Now();
        }
    }
    EXPECT_EQ(Row(9001), nullptr);
    // Gives the button time to follow the list once the last row is gone.
    Frames(2);
    EXPECT_FALSE(home->isButtonShown) << "no classroom left";

    // Heard again after its row expired: a new row, and the badge again.
    home->isBadgeShown = false;
    Send(Announcement(9002, "Foxes"), port);
    ASSERT_TRUE(WaitFor([&] { return Row(9002) != nullptr && home->isButtonShown; }));
    EXPECT_TRUE(home->isBadgeShown);
}

TEST_F(UDPReceiveTest, ButtonShowsWhileHeardAndTheBadgeOnlyForRowsAddedWhileClosed) {
    ASSERT_NE(port, 0);
    EXPECT_FALSE(home->isButtonShown);
    Send(Announcement(9001, "Owls"), port);
    ASSERT_TRUE(WaitFor([&] { return home->isButtonShown; }));
    EXPECT_TRUE(home->isBadgeShown) << "a new row while the panel is closed";

    // The home's button opens the panel and clears the badge.
    panel->SetPanelActive(true);
    home->isBadgeShown = false;
    Send(Announcement(9002, "Foxes"), port);
    ASSERT_TRUE(WaitFor([&] { return Rows() == 2; }));
    // The row is already there; two more frames let a late badge call show itself before the test
    // claims there was none.
    Frames(2);
    EXPECT_FALSE(home->isBadgeShown) << "a new row while the panel is open";
    EXPECT_FALSE(panel->GetHasNewContent());

    // 30 s after the last datagram the button and the panel go.
    const double lastHeard = Row(9002)->GetCreatedTime();
    // Owls was heard before Foxes, so the latest row decides. The checks stand one second inside
    // the 30 s limit and two seconds past it, which leaves room for frame steps.
    FramesUntil(lastHeard + 29);
    EXPECT_TRUE(home->isButtonShown);
    EXPECT_TRUE(panel->GetPanelActive());
    FramesUntil(lastHeard + 32);
    EXPECT_FALSE(home->isButtonShown);
    EXPECT_FALSE(panel->GetPanelActive());
}

TEST_F(UDPReceiveTest, RefusedAnnouncementsAreLoggedAndAddNothing) {
    ASSERT_NE(port, 0);
    struct Case {
        const char* name;
        std::string datagram;
        const char* from;
    };
    const Case cases[] = {
        {"another sender's address", Announcement(9001, "Owls", "127.0.0.1"), "127.0.0.2"},
        {"public address", Announcement(9001, "Owls", "8.8.8.8"), "127.0.0.1"},
        {"bad port", Announcement(70000, "Owls"), "127.0.0.1"},
        {"not JSON", "{\"ip\":\"127.0.0.1\",", "127.0.0.1"},
        {"oversized", Announcement(9001, std::string(4000, 'o')), "127.0.0.1"},
    };
    for (const Case& c : cases) {
        // Without this, the warning from the previous case would satisfy the wait for this one.
        console.Clear();
        Send(c.datagram, port, c.from);
        EXPECT_TRUE(WaitFor([&] { return LoggedWarning("UDP Receive:"); })) << c.name;
        Frames(2);
        EXPECT_EQ(Rows(), 0u) << c.name;
        EXPECT_FALSE(home->isButtonShown) << c.name;
    }
    // The listener goes on after every refusal.
    Send(Announcement(9003, "Owls"), port);
    // Exactly one row also shows that none of the refused datagrams left one behind.
    EXPECT_TRUE(WaitFor([&] { return Rows() == 1; }));
}

TEST_F(UDPReceiveTest, StopsAtOnceWhileWaitingForADatagramAndFreesItsPort) {
    ASSERT_NE(port, 0);
    ASSERT_TRUE(listener->IsListening());
    // Real time, not frames: the listener's thread waits on its own, whatever the engine clock
    // says.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // past the pause, into the receive
    const auto started = std::chrono::steady_clock::now();
    listener->AbortListenerThread();
    // The limit is generous for slow machines; it is there to catch a stop that hangs until a
    // datagram arrives.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(listener->IsListening());

    // The port is free again: a new start binds it (the settings give a free port each time).
    listener->init();
    EXPECT_TRUE(listener->IsListening());
    // This time the owner is destroyed while the listener is running, so the teardown has to cope
    // with a live thread.
    listener->Owner().Destroy();
    Frames(1);
}

TEST_F(UDPReceiveTest, APortThatCannotBeBoundEndsTheListenerWithItsError) {
    // A second listener on the first one's port.
    setenv("TW_INTRANET_UDP_PORT", std::to_string(port).c_str(), 1);
    engine::GameObject& other = engine::GameObject::Create("Other");
    auto& second = other.AddComponent<classroom::UDPReceive>();
    second.selectCollaborativeClassroomPanelController = world::InterfaceRef<classroom::ICoursePanel>(panel);
    Frames(1);
    // The variable belongs to the whole process. It must keep the taken port until the second
    // listener has had its frame, and must go back to 0 so that later tests get a free port.
    setenv("TW_INTRANET_UDP_PORT", "0", 1);
    EXPECT_TRUE(LoggedError("ReceiveData client Exception ........ "));
    EXPECT_FALSE(second.IsListening());
}

TEST_F(UDPReceiveTest, TheClassroomAlreadyJoinedIsDimmedAndCannotBeJoinedAgain) {
    ASSERT_NE(port, 0);
    // The joined address equals the key of the 9001 row and is set before any datagram is sent, so
    // it is in place when the rows are built. The 9002 row is the control.
    core::CollaborationCourseDetails joined;
    joined.baseUrl = "http://127.0.0.1:9001";
    core::GameDataCtx::Current().selectedCollaborationCourseDetails = joined;
    Send(Announcement(9001, "Owls"), port);
    Send(Announcement(9002, "Foxes"), port);
    ASSERT_TRUE(WaitFor([&] { return Rows() == 2; }));
    EXPECT_TRUE(Row(9001)->IsSelectedUIActive());
    EXPECT_FALSE(Row(9001)->joinBtn->GetIsInteractable());
    EXPECT_FALSE(Row(9002)->IsSelectedUIActive());
    EXPECT_TRUE(Row(9002)->joinBtn->GetIsInteractable());
}

}  // namespace
}  // namespace tw::screens

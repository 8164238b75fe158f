// The intranet classroom in a real window against the local game server, pressed with the
// pointer: the home's intranet button with its badge, the classroom choice panel with two
// classrooms, and the classroom's name list with a connected student and the "are you" popup. A
// screenshot of each screen is written to the build folder, named after the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/classroom/intranet/testing/IntranetClassroomFixture.h"
#include "screens/gates/GateScreens.h"

namespace tw::screens {
namespace {

constexpr const char* kBoard =
    "SelectCollaborativeClassroomCanvas/SelectCollaborativeClassroomPanel/Panel/Board";
constexpr const char* kNames = "CollaborativeClassroomCanvas/Backdrop/StudentNames";

class IntranetClassroomWindowTest
    : public tw::testing::WindowTestOf<testing::IntranetClassroomFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 20;  // frames before a screenshot
};

TEST_F(IntranetClassroomWindowTest, TheButtonThePanelAndTheNameListArePressedThrough) {
    UseClassroomScene();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    tw::testing::PointerDriver pointer(GetEngine());
    const std::string terms = std::string(GateScreens::TNCPanelRootName) + "/TNCPanel/Board";
    ASSERT_TRUE(pointer.Click(terms + "/AcceptToggleBase/AcceptToggle"));
    ASSERT_TRUE(pointer.Click(terms + "/AcceptButton"));
    Frames(5);
    Announce();
    // A second classroom on the same address, another port: a row of its own. Nothing answers there.
    Announce({{"port", 9}, {"teacher", "Mr Oak"}, {"course", "Robots"}});
    ASSERT_TRUE(WaitFor([] { return Panel()->GetControllerDict().size() == 2; }));
    Frames(3);
    Screenshot("IntranetButton", kSettle);
    EXPECT_TRUE(Shown("HomeCanvas/MainPanel/IntranetCollabButton/Badge"));

    ASSERT_TRUE(pointer.Click("HomeCanvas/MainPanel/IntranetCollabButton"));
    Frames(3);
    EXPECT_FALSE(Shown("HomeCanvas/MainPanel/IntranetCollabButton/Badge"));
    Screenshot("ClassroomChoicePanel", kSettle);
    const std::string robots = std::string(kBoard) + "/Courses/Course_127.0.0.1_9";
    EXPECT_GT(InkIn(robots + "/CourseTitle"), 30) << "the course name is drawn";
    EXPECT_GT(InkIn(robots + "/TeacherName"), 30) << "the teacher is drawn";

    const std::string server = tw::testing::DevServerUrl();
    const std::string owls =
        std::string(kBoard) + "/Courses/Course_127.0.0.1_" + server.substr(server.rfind(':') + 1);
    ASSERT_TRUE(pointer.Click(owls + "/JoinButton"));
    ASSERT_TRUE(WaitFor([] {
        auto* scene = CollaborativeClassroomSceneManager::Instance();
        return scene && scene->IsSceneInited();
    }));
    SendConnectedStudents({{7002, "ben"}});
    ASSERT_TRUE(WaitFor([] { return NameButton(7002) && NameButton(7002)->IsSelected(); }));
    Screenshot("ClassroomNameList", kSettle);
    EXPECT_GT(InkIn(std::string(kNames) + "/Student_7001/Name"), 30);
    EXPECT_GT(InkIn("CollaborativeClassroomCanvas/Backdrop/WelcomeTitle"), 30);

    ASSERT_TRUE(pointer.Click(std::string(kNames) + "/Student_7001"));
    Frames(3);
    ASSERT_EQ(PopupButtons().size(), 2u) << "NO and YES";
    Screenshot("ClassroomAreYou", kSettle);
    ASSERT_TRUE(pointer.Click(PopupButtons()[0]->PathName()));
    Frames(3);
    EXPECT_FALSE(CollaborativeClassroomSceneManager::Instance()->GetIsAnyStudentClicked());
}

}  // namespace
}  // namespace tw::screens

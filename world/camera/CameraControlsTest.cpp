/*
 * Drives the camera controls by direct calls with chosen numbers and by simulated fingers, then
 * checks the rig's position, the zoom, the projection matrix or the turn angles asked for. The
 * fixture hangs a camera object under a rig: panning moves the rig and pinching changes the
 * camera, so the two effects can be read apart. Small components stand behind the interfaces
 * through which the controls reach the game and its scene. The off-centre projection is applied in
 * a frame's work, so those checks run a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "world/GameSessionLinks.h"
#include "world/camera/CameraMove.h"
#include "world/camera/CameraProjectionMatrix.h"
#include "world/camera/CameraSlideController.h"

namespace tw::world {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The running game, as far as the rig asks it: whether a drag of its own holds the pan.
class DraggingGame : public engine::Component, public ICodingGameManager {
public:
    float GetAnimSpeed() const override { return 1; }
    bool IsRunningInControlPlayersCommands() const override { return false; }
    void EndPointReached(int) override {}
    bool IsBlockingCameraPan() const override { return dragging; }
    bool dragging = false;
};

// The running game scene, as far as the strip turns its camera: the angles asked for.
class RecordingGameScene : public engine::Component, public IGameSceneCamera {
public:
    // Each call is kept, even one with angle 0, so a test can count the calls as well as read the
    // angles.
    void RotateCamera(float angle) override { turns.push_back(angle); }
    std::vector<float> turns;
};

class CameraControlsTest : public tw::testing::EngineFixture {
protected:
    CameraControlsTest()
        : rig(GameObject::Create("CameraRig")),
          eye(GameObject::Create("StageCamera", &rig)),
          camera(eye.AddComponent<engine::Camera>()),
          move(rig.AddComponent<CameraMove>()) {
        rig.GetTransform().SetLocalPosition({0, CameraMove::kHeight, 0});
        move.cameraA = engine::Ref<GameObject>(&eye);
        Frames(1);  // takes the camera before the first frame's work
    }
    // Members are initialised in the order they are declared here, not in the order of the
    // constructor's list. The rig has to come before the eye, which takes it as parent, and both
    // before the components added to them.
    GameObject& rig;
    GameObject& eye;
    engine::Camera& camera;
    CameraMove& move;
};

TEST_F(CameraControlsTest, PanAndPinchStayWithinTheirClamps) {
    struct PanCase {
        Vec2 by;  // screen units
        Vec3 expected;
    };
    move.speed = 0.1f;
    // The cases build on each other, so their order matters. At speed 0.1 the first moves the rig
    // to (5, 3) in x and z; the second asks for 5 - 30 = -25 and stops at -11. The last starts
    // from the clamped 11, not from the 39 asked for before it, and so ends at x = 1, while z
    // stops at -2.
    const PanCase pans[] = {
        {{50, 30}, {5, 14.66f, 3}},
        {{-300, 0}, {-11, 14.66f, 3}},  // far left stops at -11
        {{500, 200}, {11, 14.66f, 11}},
        {{-100, -400}, {1, 14.66f, -2}},
    };
    for (const PanCase& pan : pans) {
        move.Pan(pan.by.x, pan.by.y);
        const Vec3 at = rig.GetTransform().Position();
        EXPECT_NEAR(at.x, pan.expected.x, 1e-4) << pan.by.x << "," << pan.by.y;
        EXPECT_FLOAT_EQ(at.y, CameraMove::kHeight) << "the height stays";
        EXPECT_NEAR(at.z, pan.expected.z, 1e-4) << pan.by.x << "," << pan.by.y;
    }

    struct PinchCase {
        bool orthographic;
        float start;   // field of view or size
        float before;  // finger distance
        float after;
        float expected;
    };
    // Each unit of change in finger distance is worth half a unit of zoom in both modes: 60 - 40 *
    // 0.5 = 40 degrees, and 5 - 8 * 0.5 = 1 in size. Unlike the pans, every case sets its own
    // start.
    const PinchCase pinches[] = {
        {false, 60, 100, 140, 40}, {false, 60, 100, 180, 35},  // opening zooms in, to 35 at most
        {false, 60, 200, 100, 70}, {false, 50, 120, 100, 60},  // closing zooms out, to 70 at most
        {true, 5, 100, 108, 1},    {true, 2, 100, 200, 0.3f},  // never smaller than 0.3
        {true, 2, 100, 90, 7},
    };
    for (const PinchCase& pinch : pinches) {
        camera.orthographic = pinch.orthographic;
        (pinch.orthographic ? camera.orthographicSize : camera.fieldOfView) = pinch.start;
        move.Pinch(pinch.before, pinch.after);
        const float zoom = pinch.orthographic ? camera.orthographicSize : camera.fieldOfView;
        EXPECT_NEAR(zoom, pinch.expected, 1e-4) << pinch.start << " " << pinch.before << "->" << pinch.after;
    }
}

// The same arithmetic as in the direct calls, now split over four moves. The parts add up to the
// whole change, since no clamp is met on the way.
TEST_F(CameraControlsTest, FingersOnTheScreenPanAndPinch) {
    move.speed = 0.02f;
    tw::testing::PointerDriver finger(GetEngine());
    finger.PressAt({400, 300});
    finger.MoveTo({500, 300}, 4);
    finger.Release();
    EXPECT_NEAR(rig.GetTransform().Position().x, 2, 1e-3) << "100 screen units at 0.02";
    EXPECT_FLOAT_EQ(rig.GetTransform().Position().y, CameraMove::kHeight);

    camera.fieldOfView = 60;
    tw::testing::PointerDriver::Pinch(GetEngine(), {640, 360}, 100, 140, 4);
    EXPECT_NEAR(camera.fieldOfView, 40, 1e-3);
}

TEST_F(CameraControlsTest, AFingerPansOnlyWhileTheGameHoldsNoDrag) {
    move.speed = 0.02f;
    auto& game = GameObject::Create("Game").AddComponent<DraggingGame>();
    move.codingGameManager = InterfaceRef<ICodingGameManager>(&game);
    // The rig stays where the previous pass left it, so the distance is measured from before. The
    // held drag comes first and must leave the rig still; releasing it lets the same finger
    // movement pan by 2.
    for (const bool dragging : {true, false}) {
        game.dragging = dragging;
        const float before = rig.GetTransform().Position().x;
        tw::testing::PointerDriver finger(GetEngine());
        finger.PressAt({400, 300});
        finger.MoveTo({500, 300}, 4);
        finger.Release();
        EXPECT_NEAR(rig.GetTransform().Position().x - before, dragging ? 0 : 2, 1e-3) << dragging;
    }
}

TEST_F(CameraControlsTest, TheOffCentreProjectionShiftsTheImageWithoutResizingIt) {
    camera.fieldOfView = 40;
    auto& offCentre = eye.AddComponent<CameraProjectionMatrix>();
    offCentre.perspectiveCamera = engine::Ref<engine::Camera>(&camera);
    // Taken before the frame in which the component replaces the projection, so it is the camera's
    // own centred matrix.
    const engine::Matrix4 own = camera.ProjectionMatrix();
    Frames(1);
    const float n = camera.nearClipPlane;
    // The near-plane height follows from half the field of view, 20 degrees here, and the width
    // from the 1280 by 720 screen.
    EXPECT_NEAR(offCentre.GetHeight(), 2 * n * std::tan(20 * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(offCentre.GetWidth(), offCentre.GetHeight() * 1280.0f / 720.0f, 1e-5);
    const engine::Matrix4 shifted = camera.ProjectionMatrix();
    // The diagonal entries depend on the window's width and height alone; moving the window
    // sideways changes another entry.
    EXPECT_NEAR(shifted(0, 0), own(0, 0), 1e-5) << "the same size of view";
    EXPECT_NEAR(shifted(1, 1), own(1, 1), 1e-5);
    // The window moved 0.045 near-plane units to the right, so what lay in the middle is seen
    // left of it: the viewport point moves by 0.045 / w.
    const Vec3 ahead = eye.GetTransform().Position() + eye.GetTransform().Forward() * 10;
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead).x, 0.5f - 0.045f / offCentre.GetWidth(), 1e-4);
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead).y, 0.5f, 1e-4);
    // The six bounds all differ, so a pair swapped on the way to Frustum would show.
    EXPECT_EQ(CameraProjectionMatrix::PerspectiveOffCenter(-1, 2, -0.5f, 1.5f, 0.3f, 100),
              engine::Matrix4::Frustum(-1, 2, -0.5f, 1.5f, 0.3f, 100));

    // A pinch changes the field of view: the shifted image zooms with it.
    move.Pinch(0, 10);
    // Ten units of opening take 5 degrees off the 40, which lands exactly on the lower limit of
    // 35. Half of that is the 17.5 used below.
    ASSERT_NEAR(camera.fieldOfView, 35, 1e-4);
    Frames(1);
    EXPECT_NEAR(offCentre.GetHeight(), 2 * n * std::tan(17.5f * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(camera.ProjectionMatrix()(1, 1), 1 / std::tan(17.5f * 3.14159265f / 180), 1e-4);
}

TEST_F(CameraControlsTest, DraggingAcrossTheStripTurnsTheGameCamera) {
    auto& scene = GameObject::Create("GameScene").AddComponent<RecordingGameScene>();
    engine::RectTransform& root = *engine::Canvas::Create("Canvas").Rect();
    engine::RectTransform& strip = engine::RectTransform::Create("SlideStrip", root);
    strip.Place({0, 0}, {0, 0}, {1280, 200}, {0, 0});
    strip.Owner().AddComponent<engine::Image>("", engine::Colour{1, 1, 1, 0});
    strip.Owner().AddComponent<CameraSlideController>().gameScene = InterfaceRef<IGameSceneCamera>(&scene);
    tw::testing::PointerDriver finger(GetEngine());
    // The drag is made in a single move, so its 40 units arrive as one turn and the list holds one
    // entry.
    finger.Drag({300, 100}, {340, 100}, 1);
    ASSERT_EQ(scene.turns.size(), 1u);
    EXPECT_FLOAT_EQ(scene.turns[0], 10) << "40 screen units, 0.25 degrees each";
    finger.Drag({300, 60}, {300, 120}, 1);
    // An upright drag still reaches the scene, as a turn by 0, so the count rises although the
    // camera stays put.
    ASSERT_EQ(scene.turns.size(), 2u);
    EXPECT_FLOAT_EQ(scene.turns[1], 0) << "up and down does not turn";
}

}  // namespace
}  // namespace tw::world

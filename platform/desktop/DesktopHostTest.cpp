/*
 * Builds small scenes of boxes, draws them in a real window and compares single pixels of the
 * captured picture with the colour expected there. A test places its objects, runs a frame,
 * captures, and uses the fixture's camera to find the pixel where a known world point was drawn.
 * The camera has to stand as it did for that frame, or the point and the picture no longer match.
 * The text test draws no scene and counts rasterised strings instead.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"

namespace tw::desktop {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::MeshRenderer;

class DesktopHostTest : public testing::WindowFixture {
protected:
    void SetUp() override {
        OpenWindow();
        // The host is null when no window could be opened; then no camera is made.
        if (host) AddCamera();
    }
    // Kept apart from SetUp because a test that changes the shipped folder has to add the camera
    // again. From 6 up and 9 back, a pitch of 35 degrees meets the ground 6 / tan 35 = 8.6 ahead,
    // at z = -0.4, so boxes near the origin appear close to the middle.
    void AddCamera() {
        GameObject& eye = GameObject::Create("StageCamera");
        eye.GetTransform().SetLocalPosition({0, 6, -9});
        eye.GetTransform().SetLocalRotation(engine::Quat::Euler({35, 0, 0}));
        camera = &eye.AddComponent<engine::Camera>();
    }

    GameObject& AddBox(const char* name, engine::Vec3 position, Colour colour) {
        GameObject& box = GameObject::Create(name);
        box.GetTransform().SetLocalPosition(position);
        box.AddComponent<MeshRenderer>(MeshRenderer::Shape::Box, colour);
        return box;
    }
    // Full white ambient shows each box in its own colour without a light. The settings are
    // returned so that a test can dim them or add fog before its frame.
    engine::RenderSettings& FlatLight() {
        auto& settings = GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
        settings.ambient = {1, 1, 1, 1};
        return settings;
    }
    // Where a world point lands in the window, in pixels from the top left.
    glm::ivec2 OnScreen(engine::Vec3 world) const {
        engine::Vec3 screen = camera->WorldToScreenPoint(world);
        // Screen y grows upwards but picture rows count downwards, so y is flipped.
        return {static_cast<int>(screen.x), static_cast<int>(kHeight - screen.y)};
    }
    engine::Camera* camera = nullptr;  // the stage camera, in the fixture's scene
};

TEST_F(DesktopHostTest, StageBoxesShowTheirColourWhereTheyStandAndLightBrightensTops) {
    FlatLight().ambient = {0.5f, 0.5f, 0.5f, 1};
    const Colour red = Colour::FromHex(0xC03020), blue = Colour::FromHex(0x2040A0);
    AddBox("Left", {-1.5f, 0, 0}, red);
    AddBox("Right", {1.5f, 0, 0}, blue);
    auto& sun = GameObject::Create("Sun");
    sun.GetTransform().SetLocalRotation(engine::Quat::Euler({90, 0, 0}));  // straight down
    sun.AddComponent<engine::Light>(Colour{1, 1, 1, 1}, 0.5f);
    Frames(1);

    PixelImage image = host->Capture();
    // Boxes are one unit wide, so these points lie half a unit from the centres, on faces the
    // camera sees.
    glm::ivec2 leftTop = OnScreen({-1.5f, 0.5f, 0}), rightFront = OnScreen({1.5f, 0, -0.5f});
    ExpectColour(image.At(leftTop.x, leftTop.y), red);  // ambient 0.5 + light 0.5 from above
    // Light falling straight down runs along the front face and adds nothing, which leaves the
    // ambient half: 0x2040A0 becomes 0x102050.
    ExpectColour(image.At(rightFront.x, rightFront.y), {blue.r * 0.5f, blue.g * 0.5f, blue.b * 0.5f});
    EXPECT_EQ(host->Scene().LastDrawCount(), 2);
}

TEST_F(DesktopHostTest, LinearFogHidesFarBoxesInTheFogColour) {
    auto& settings = FlatLight();
    settings.fogMode = engine::RenderSettings::FogMode::Linear;
    settings.fogColour = Colour::FromHex(0x80A0C0);
    // The near box's front is about 8 units from the camera, before the fog starts; the far one's
    // is over 25 away, past its end.
    settings.fogStart = 10;
    settings.fogEnd = 16;
    AddBox("Near", {-1, 0, -3}, Colour::FromHex(0xFF0000));
    AddBox("Far", {6, 0, 20}, Colour::FromHex(0x00FF00)).GetTransform().SetLocalScale({4, 4, 4});
    Frames(1);

    PixelImage image = host->Capture();
    glm::ivec2 near = OnScreen({-1, 0, -3.5f}), far = OnScreen({6, 0, 18});
    ExpectColour(image.At(near.x, near.y), Colour::FromHex(0xFF0000), 10);
    ExpectColour(image.At(far.x, far.y), settings.fogColour);
}

TEST_F(DesktopHostTest, OffCentreProjectionShiftsTheStageSidewaysWithoutTurningTheCamera) {
    FlatLight();
    AddBox("Marker", {0, 0, 0}, Colour::FromHex(0xFF00FF));
    Frames(1);
    // Taken before the projection is replaced, since OnScreen uses the camera's current one.
    glm::ivec2 before = OnScreen({0, 0.5f, 0});
    // The camera's own near-plane window moved sideways, as the stage's off-centre view does.
    engine::Matrix4 own = camera->ProjectionMatrix();
    // A centred projection holds 2 * near / width and 2 * near / height on its diagonal, so
    // dividing back gives the window's size on the near plane.
    float nearPlane = camera->nearClipPlane, w = 2 * nearPlane / own(0, 0), h = 2 * nearPlane / own(1, 1);
    // Moving both edges right by the same amount keeps the width, so the scene slides left without
    // changing scale.
    float left = -w / 2 + 0.05f;
    camera->SetProjectionMatrix(
        engine::Matrix4::Frustum(left, left + w, -h / 2, h / 2, nearPlane, camera->farClipPlane));
    Frames(1);
    glm::ivec2 after = OnScreen({0, 0.5f, 0});
    EXPECT_LT(after.x, before.x - 10);
    EXPECT_EQ(after.y, before.y);
    PixelImage image = host->Capture();
    ExpectColour(image.At(after.x, after.y + 2), Colour::FromHex(0xFF00FF));
}

TEST_F(DesktopHostTest, LaterCamerasDrawOverEarlierOnesInTheirViewportAndLayers) {
    FlatLight();
    // A wide, flat slab, so that green lies behind the marker's pixel when the first camera leaves
    // the marker out.
    AddBox("Stage", {0, 0, 0}, Colour::FromHex(0x00FF00)).GetTransform().SetLocalScale({20, 0.2f, 20});
    GameObject& marker = AddBox("Marker", {0, 0, 3}, Colour::FromHex(0xFF0000));
    marker.SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    GameObject& inset = GameObject::Create("InsetCamera");
    inset.GetTransform().SetLocalPosition({0, 0, -2});
    auto& second = inset.AddComponent<engine::Camera>();
    // The higher depth makes this camera draw after the first.
    second.depth = 1;
    second.viewportRect = {0.75f, 0.75f, 0.25f, 0.25f};  // the top-right corner
    second.cullingMask = 1 << 5;
    second.backgroundColour = {0, 0, 0, 1};  // not cleared to: it draws over the first camera
    Frames(1);
    PixelImage image = host->Capture();
    glm::ivec2 markerSeen = OnScreen({0, 0, 3});
    ExpectColour(image.At(markerSeen.x, markerSeen.y),
                 Colour::FromHex(0x00FF00));  // main camera skips layer 5
    engine::Vec3 inInset = second.WorldToScreenPoint({0, 0, 3 - 0.5f});
    ExpectColour(image.At(static_cast<int>(inInset.x), kHeight - static_cast<int>(inInset.y)),
                 Colour::FromHex(0xFF0000));
    // Inside the inset but beside the marker: the first camera's background must remain, not the
    // second's black.
    ExpectColour(image.At(kWidth - 5, 5), camera->backgroundColour);
}

TEST_F(DesktopHostTest, InactiveObjectsAreNotDrawn) {
    FlatLight();
    AddBox("Hidden", {0, 0, 0}, Colour::FromHex(0xFF00FF)).SetActive(false);
    Frames(1);
    PixelImage image = host->Capture();
    // Where the front face would be if the box were drawn.
    glm::ivec2 centre = OnScreen({0, 0, -0.5f});
    ExpectColour(image.At(centre.x, centre.y), camera->backgroundColour);
    EXPECT_EQ(host->Scene().LastDrawCount(), 0);
}

// Writes a picture of one colour, as a PNG or a JPEG by the file's extension.
void WritePicture(const std::filesystem::path& file, std::uint32_t rgb) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    // Splits 0xRRGGBB into bytes, so 0x20C040 gives 0x20, 0xC0 and 0x40, with full alpha.
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    if (file.extension() == ".png") {
        IMG_SavePNG(surface, file.string().c_str());
    } else {
        IMG_SaveJPG(surface, file.string().c_str(), 95);
    }
    SDL_FreeSurface(surface);
}

TEST_F(DesktopHostTest, TexturedBoxesShowTheirPicturesFromTheShippedFolder) {
    const std::filesystem::path& shipped = UseShippedFolder();
    // A skip raised inside a helper leaves only that helper, so the test has to return by itself.
    if (!host) return;  // skipped: the display went away
    AddCamera();
    WritePicture(shipped / "Images" / "Tile.png", 0x20C040);
    WritePicture(shipped / "Images" / "Photo.jpg", 0x4080E0);
    FlatLight();
    // Named without its extension, which must still find the PNG; the JPEG below is named in full.
    AddBox("Png", {-1.5f, 0, 0}, Colour{}).GetComponent<MeshRenderer>()->texture = "Images/Tile";
    auto* tinted = AddBox("Jpeg", {1.5f, 0, 0}, Colour{1, 0.5f, 1, 1}).GetComponent<MeshRenderer>();
    tinted->texture = "Images/Photo.jpg";
    // A picture that can't be found leaves the box in its plain colour and logs a warning.
    AddBox("Missing", {0, 0, 3}, Colour::FromHex(0x808080)).GetComponent<MeshRenderer>()->texture =
        "Images/None";
    Frames(1);

    PixelImage image = host->Capture();
    glm::ivec2 png = OnScreen({-1.5f, 0, -0.5f}), jpeg = OnScreen({1.5f, 0, -0.5f}),
               missing = OnScreen({0, 0, 2.5f});
    ExpectColour(image.At(png.x, png.y), Colour::FromHex(0x20C040));
    // JPEG compression shifts colours slightly, hence the wider tolerance.
    ExpectColour(image.At(jpeg.x, jpeg.y), Colour::FromHex(0x4040E0), 6);  // tint halves green
    ExpectColour(image.At(missing.x, missing.y), Colour::FromHex(0x808080));
    EXPECT_TRUE(LoggedWarning("no picture named 'Images/None'"));
}

TEST_F(DesktopHostTest, UnchangedTextIsRasterisedOnce) {
    // The same text, font and size in three rounds must be served from the cache after the first,
    // even across EndFrame.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_NE(host->Texts().Get("Play", "Nunito-SemiBold", 24), nullptr);
        host->Texts().EndFrame();
    }
    EXPECT_EQ(host->Texts().RasterisedCount(), 1);
    // A different string is a new entry, so the count rises by one.
    host->Texts().Get("Stop", "Nunito-SemiBold", 24);
    EXPECT_EQ(host->Texts().RasterisedCount(), 2);
}

}  // namespace
}  // namespace tw::desktop

// A small game screen in a real window: a stage of boxes under a canvas with a button and texts in
// four languages; checked on the screenshot's pixels and through input pushed into SDL's queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/Utf8.h"

namespace tw::desktop {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

const Colour kButtonColour = Colour::FromHex(0xF08020);
const Colour kPanelColour = Colour::FromHex(0xFFFFFF);
const Colour kInkColour = Colour::FromHex(0x202020);

struct Label {
    const char* name;
    const char* text;
    const char* font;
    engine::TextAnchor alignment;
};

// The Arabic line starts with a one-letter word (alef): drawn right to left, that narrow stroke
// stands alone at the right end of the line.
const Label kLabels[] = {
    {"English", "Play the level", "Nunito-SemiBold", engine::TextAnchor::MiddleLeft},
    {"Chinese", "開始遊戲", "NotoSansTC-Regular", engine::TextAnchor::MiddleLeft},
    {"Thai", "เริ่มเกม", "NotoSansThai-Regular", engine::TextAnchor::MiddleLeft},
    {"Arabic", "ا مرحبا بالعالم", "Rubik-VariableFont_wght", engine::TextAnchor::MiddleRight},
};

class DesktopWindowTest : public testing::WindowFixture {
protected:
    void SetUp() override {
        OpenWindow();
        if (!host) return;
        BuildStage();
        BuildCanvas();
        Frames(1);
    }

    void BuildStage() {
        for (int x = -2; x <= 2; ++x) {
            for (int z = 0; z < 3; ++z) {
                GameObject& tile = GameObject::Create("Tile");
                tile.GetTransform().SetLocalPosition({static_cast<float>(x), 0, static_cast<float>(z)});
                tile.GetTransform().SetLocalScale({0.95f, 0.3f, 0.95f});
                tile.AddComponent<engine::MeshRenderer>(engine::MeshRenderer::Shape::Box,
                                                        Colour::FromHex((x + z) % 2 ? 0x9BD770 : 0x6FB84A));
            }
        }
        GameObject& eye = GameObject::Create("StageCamera");
        eye.GetTransform().SetLocalPosition({0, 5, -6});
        eye.GetTransform().SetLocalRotation(engine::Quat::Euler({38, 0, 0}));
        eye.AddComponent<engine::Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetLocalRotation(engine::Quat::Euler({50, -30, 0}));
        sun.AddComponent<engine::Light>(Colour{1, 0.96f, 0.9f, 1}, 0.8f);
    }

    void BuildCanvas() {
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        RectTransform& root = *canvas.Rect();
        RectTransform& button = RectTransform::Create("PlayButton", root);
        button.Place({0, 0}, {0, 0}, {180, 64}, {24, 24});
        button.Owner().AddComponent<engine::Image>("", kButtonColour);
        button.Owner().AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
        RectTransform& caption = RectTransform::Create("Caption", button);
        caption.Stretch();
        auto& captionText = caption.Owner().AddComponent<engine::Text>("Play", 26);
        captionText.alignment = engine::TextAnchor::MiddleCentre;
        captionText.colour = {1, 1, 1, 1};
        float y = -16;
        for (const Label& label : kLabels) {
            RectTransform& panel = RectTransform::Create(std::string(label.name) + "Panel", root);
            panel.Place({0, 1}, {0, 1}, {340, 52}, {16, y});
            panel.Owner().AddComponent<engine::Image>("", kPanelColour);
            RectTransform& rect = RectTransform::Create(label.name, panel);
            rect.Stretch();
            auto& text = rect.Owner().AddComponent<engine::Text>(label.text, 30);
            text.font = label.font;
            text.alignment = label.alignment;
            text.colour = kInkColour;
            y -= 60;
        }
    }

    // Pixels inside the boxes whose colour differs by more than 1 (0..255) between the pictures.
    static int DifferingIn(const PixelImage& a, const PixelImage& b, const std::vector<Box>& boxes) {
        int differing = 0;
        for (const Box& box : boxes) {
            for (int y = box.top; y < box.bottom; ++y) {
                for (int x = box.left; x < box.right; ++x) {
                    const Pixel p = a.At(x, y), q = b.At(x, y);
                    differing +=
                        std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 1;
                }
            }
        }
        return differing;
    }
    std::vector<Box> UiBoxes() {
        std::vector<Box> ui{BoxOf("Canvas/PlayButton")};
        for (const Label& label : kLabels) ui.push_back(BoxOf(std::string("Canvas/") + label.name + "Panel"));
        return ui;
    }

    static std::vector<std::pair<int, int>> InkRuns(const PixelImage& image, const Box& box, int gap) {
        return ColumnRuns(image, box, gap, IsInk);
    }
    int clicks = 0;
};

TEST_F(DesktopWindowTest, ScreenshotShowsTheButtonAndTextsInEveryScript) {
    PixelImage image = Screenshot("DesktopWindowTest", 0);

    Box button = BoxOf("Canvas/PlayButton");
    PixelImage::Pixel corner = image.At(button.left + 6, button.top + 6);
    EXPECT_NEAR(corner.r, kButtonColour.r * 255, 2);
    EXPECT_NEAR(corner.g, kButtonColour.g * 255, 2);
    EXPECT_NEAR(corner.b, kButtonColour.b * 255, 2);
    // The white caption sits inside the button.
    EXPECT_GT(CountIn(image, button, [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }), 50);

    for (const Label& label : kLabels) {
        SCOPED_TRACE(label.name);
        std::string path = std::string("Canvas/") + label.name + "Panel/" + label.name;
        EXPECT_GT(InkIn(image, BoxOf(path)), 150);
    }
}

TEST_F(DesktopWindowTest, ArabicIsDrawnRightToLeftWithItsFirstLetterAtTheRightEnd) {
    PixelImage image = host->Capture();
    Box box = BoxOf("Canvas/ArabicPanel/Arabic");
    std::vector<std::pair<int, int>> words = InkRuns(image, box, 5);
    ASSERT_GE(words.size(), 3u);
    auto width = [](const std::pair<int, int>& run) { return run.second - run.first + 1; };
    // The one-letter word is a narrow stroke; the longer words lie to its left.
    EXPECT_LT(width(words.back()), 8);
    EXPECT_GT(width(words.front()), 3 * width(words.back()));
    // Aligned to the right edge of its rect, as a right-to-left label is.
    EXPECT_GT(words.back().second, box.right - 12);
}

TEST_F(DesktopWindowTest, ColouredNumberInsideArabicIsDrawnInItsColourWhereItIsRead) {
    // Logical order, as the string tables hold it: the one-letter word first, then the coloured
    // number, then the long word. Read right to left, the alef stands at the right end, the number
    // in the middle and the long word at the left.
    RectTransform& panel = RectTransform::Create("MixedPanel", *engine::Canvas::Create("Mixed").Rect());
    panel.Place({1, 1}, {1, 1}, {340, 52}, {-16, -16});
    panel.Owner().AddComponent<engine::Image>("", kPanelColour);
    RectTransform& rect = RectTransform::Create("Line", panel);
    rect.Stretch();
    auto& line = rect.Owner().AddComponent<engine::Text>("ا <color=#D02020>12</color> مرحبا", 30);
    line.font = "Rubik-VariableFont_wght";
    line.alignment = engine::TextAnchor::MiddleRight;
    line.colour = kInkColour;
    line.rightToLeft = true;
    Frames(1);

    PixelImage image = host->Capture();
    Box box = BoxOf("Mixed/MixedPanel/Line");
    std::vector<std::pair<int, int>> words = InkRuns(image, box, 5);
    ASSERT_GE(words.size(), 2u);
    auto width = [](const std::pair<int, int>& run) { return run.second - run.first + 1; };
    EXPECT_LT(width(words.back()), 8);
    EXPECT_GT(words.back().second, box.right - 12);
    int redLeft = box.right, redRight = box.left;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            PixelImage::Pixel p = image.At(x, y);
            if (p.r > 150 && p.g < 90 && p.b < 90)
                redLeft = std::min(redLeft, x), redRight = std::max(redRight, x);
        }
    }
    ASSERT_LT(redLeft, redRight) << "the number is drawn in the tag's colour";
    EXPECT_GT(redLeft, words.front().second);
    EXPECT_LT(redRight, words.back().first);
}

TEST_F(DesktopWindowTest, ClickingTheButtonWithTheMouseFiresItsClick) {
    Box button = BoxOf("Canvas/PlayButton");
    PushClick(button.left - 10, button.top - 10);  // beside it: nothing
    Frames(1);
    EXPECT_EQ(clicks, 0);
    PushClick((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopWindowTest, TouchingTheButtonFiresItsClick) {
    Box button = BoxOf("Canvas/PlayButton");
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 7;
    event.tfinger.x = static_cast<float>(button.left + button.right) / 2 / kWidth;
    event.tfinger.y = static_cast<float>(button.top + button.bottom) / 2 / kHeight;
    event.tfinger.windowID = host->GetWindow().Id();
    Push(event);
    Frames(1);
    EXPECT_EQ(engine::EventSystem::Get(*engine).TouchCount(), 1);
    EXPECT_EQ(engine::EventSystem::Get(*engine).GetTouch(0).pointerId, 0);
    event.type = SDL_FINGERUP;
    Push(event);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopWindowTest, TwoFingersOnATouchScreenAreTwoTouchesWithTheirMovementOfTheFrame) {
    auto finger = [this](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x / kWidth;
        event.tfinger.y = y / kHeight;
        event.tfinger.windowID = host->GetWindow().Id();
        Push(event);
    };
    engine::EventSystem& events = engine::EventSystem::Get(*engine);
    finger(SDL_FINGERDOWN, 7, 100, 200);
    finger(SDL_FINGERDOWN, 9, 300, 200);
    Frames(1);
    ASSERT_EQ(events.TouchCount(), 2);
    finger(SDL_FINGERMOTION, 9, 340, 180);
    finger(SDL_FINGERMOTION, 9, 360, 170);
    Frames(1);
    ASSERT_EQ(events.TouchCount(), 2);
    EXPECT_EQ(events.GetTouch(0).phase, engine::EventSystem::Touch::Phase::Stationary);
    const engine::EventSystem::Touch moved = events.GetTouch(1);
    EXPECT_EQ(moved.pointerId, 1);
    EXPECT_EQ(moved.phase, engine::EventSystem::Touch::Phase::Moved);
    EXPECT_NEAR(moved.deltaPosition.x, 60, 1);  // both steps of the frame; screen y grows upwards
    EXPECT_NEAR(moved.deltaPosition.y, 30, 1);
    finger(SDL_FINGERUP, 7, 100, 200);
    finger(SDL_FINGERUP, 9, 360, 170);
    Frames(2);
    EXPECT_EQ(events.TouchCount(), 0);
}

TEST_F(DesktopWindowTest, WheelOverTheStagePinchesWithTwoTouchesThatLiftWhenItRests) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = host->GetWindow().Id();
    move.motion.x = kWidth * 3 / 4;
    move.motion.y = kHeight / 2;
    Push(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = host->GetWindow().Id();
    wheel.wheel.y = 2;
    Push(wheel);
    Frames(1);
    engine::EventSystem& events = engine::EventSystem::Get(*engine);
    ASSERT_EQ(events.TouchCount(), 2);
    float spread = std::abs(events.GetTouch(1).position.x - events.GetTouch(0).position.x);
    EXPECT_GT(spread, SdlInput::kPinchStartSpread);  // wheel away from the user opens the fingers
    Frames(static_cast<int>(SdlInput::kPinchRestSeconds * 30) + 2);
    EXPECT_EQ(events.TouchCount(), 0);
}

// Whatever the winding of a shape's triangles, the side facing both the eye and the light is lit.
TEST_F(DesktopWindowTest, RoundShapesAreLitOnTheSideFacingTheLight) {
    const Colour white = Colour::FromHex(0xFFFFFF);
    auto& settings = GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
    settings.ambient = {0.2f, 0.2f, 0.2f, 1};
    // The sun shines from behind the camera, straight along its view.
    engine->Find("Sun")->GetTransform().SetLocalRotation(
        engine->Find("StageCamera")->GetTransform().LocalRotation());
    const engine::MeshRenderer::Shape shapes[] = {engine::MeshRenderer::Shape::Sphere,
                                                  engine::MeshRenderer::Shape::Cylinder,
                                                  engine::MeshRenderer::Shape::Box};
    float x = -1.5f;
    for (engine::MeshRenderer::Shape shape : shapes) {
        GameObject& part = GameObject::Create("Lit");
        part.GetTransform().SetLocalPosition({x, 1.2f, 0.5f});
        part.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        part.AddComponent<engine::MeshRenderer>(shape, white);
        x += 1.5f;
    }
    Frames(1);
    PixelImage image = host->Capture();
    const engine::Camera& camera = *engine->Find("StageCamera")->GetComponent<engine::Camera>();
    for (GameObject* part : engine->Roots()) {
        if (part->Name() != "Lit") continue;
        const engine::Vec3 screen = camera.WorldToScreenPoint(part->GetTransform().Position());
        PixelImage::Pixel centre = image.At(static_cast<int>(screen.x), kHeight - static_cast<int>(screen.y));
        EXPECT_GT(centre.r, 200) << "lit, not only ambient, at x " << part->GetTransform().LocalPosition().x;
    }
}

TEST_F(DesktopWindowTest, SkyFillsTheBackgroundByViewDirectionBehindTheStage) {
    const Colour zenith = Colour::FromHex(0x2040C0), horizon = Colour::FromHex(0xF0A060),
                 nadir = Colour::FromHex(0x402010);
    auto& settings = GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
    settings.sky = engine::RenderSettings::Sky{zenith, horizon, nadir, {}, 0};
    // Level and low: the middle row looks at the horizon, the top edge 30 degrees up, the bottom 30
    // down, and the tiles lie 14 to 18 degrees down.
    engine::Transform& eye = engine->Find("StageCamera")->GetTransform();
    eye.SetLocalPosition({0, 2, -6});
    eye.SetLocalRotation(engine::Quat::Identity());
    Frames(1);
    PixelImage image = host->Capture();
    PixelImage::Pixel middle = image.At(kWidth / 2, kHeight / 2);
    // The colour climbs steeply just above the horizon, and the stage is stretched from a smaller
    // picture: a pixel's worth of it is a few steps of colour.
    ExpectColour(middle, horizon, 8);
    // Half-way to the zenith at 30 degrees up: sqrt(sin 30) of the way.
    const float share = std::sqrt(0.5f);
    PixelImage::Pixel top = image.At(kWidth - 4, 0);
    EXPECT_NEAR(top.b, (horizon.b + (zenith.b - horizon.b) * share) * 255, 12);
    EXPECT_LT(top.r, middle.r);
    PixelImage::Pixel bottom = image.At(4, kHeight - 1);
    EXPECT_LT(bottom.r, middle.r / 2 + 20) << "towards the nadir colour below the horizon";
    // The stage still draws over the sky: the tiles sit below the camera, in the lower half.
    int tilePixels = 0;
    for (int x = 0; x < kWidth; x += 4) {
        PixelImage::Pixel p = image.At(x, kHeight * 3 / 4);
        tilePixels += (p.g > p.r + 30 && p.g > p.b + 30) ? 1 : 0;
    }
    EXPECT_GT(tilePixels, 10);
}

// Pictures of the same screen drawn the plain way (every shortcut off) and the fast way: the UI's
// pixels are the same, the stage differs little (its light and fog are worked out per corner).
TEST_F(DesktopWindowTest, TheFastWayDrawsTheUiAsThePlainWayAndTheStageCloseToIt) {
    auto& settings = GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
    settings.sky = engine::RenderSettings::Sky{
        Colour::FromHex(0x2040C0), Colour::FromHex(0xF0A060), Colour::FromHex(0x402010), {}, 0.8f};
    settings.fogMode = engine::RenderSettings::FogMode::Linear;
    settings.fogStart = 4;
    settings.fogEnd = 14;
    GameObject& crystal = GameObject::Create("Crystal");
    crystal.GetTransform().SetLocalPosition({0.5f, 0.6f, 1});
    crystal.GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
    crystal.AddComponent<engine::MeshRenderer>(engine::MeshRenderer::Shape::Sphere,
                                               Colour::FromHex(0x60D0FF, 0.7f));
    RectTransform& dimmer =
        RectTransform::Create("Dimmer", *engine->Find("Canvas")->GetComponent<RectTransform>());
    dimmer.Place({0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    dimmer.Owner().AddComponent<engine::Image>("", Colour{0, 0, 0, 0.4f});

    host->SetFastPaths(false);
    const PixelImage plain = Screenshot("FastPathsPlainWay");
    host->SetFastPaths(true);
    const PixelImage fast = Screenshot("FastPathsFastWay");
    ASSERT_EQ(plain.rgba.size(), fast.rgba.size());

    const std::vector<Box> ui = UiBoxes();
    auto inUi = [&ui](int x, int y) {
        return std::any_of(ui.begin(), ui.end(), [&](const Box& b) {
            return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
        });
    };
    int uiDiffering = 0;
    double stageDifference = 0;
    int stagePixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Pixel a = plain.At(x, y), b = fast.At(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (inUi(x, y)) {
                uiDiffering += most > 1 ? 1 : 0;
            } else {
                stageDifference += most;
                ++stagePixels;
            }
        }
    }
    EXPECT_EQ(uiDiffering, 0) << "UI pixels differing between the plain and the fast way";
    EXPECT_LT(stageDifference / stagePixels, 2.0) << "mean difference of the stage's pixels (0..255)";

    // An opaque picture over the whole window hides the stage and the UI under it, drawn or not.
    RectTransform& cover =
        RectTransform::Create("Cover", *engine->Find("Canvas")->GetComponent<RectTransform>());
    cover.Stretch();
    cover.Owner().AddComponent<engine::Image>("", Colour::FromHex(0x336699));
    RectTransform& title = RectTransform::Create("Title", cover);
    title.Stretch();
    title.Owner().AddComponent<engine::Text>("Loading", 40).colour = {1, 1, 1, 1};
    host->SetFastPaths(false);
    const PixelImage plainCover = Screenshot("FastPathsPlainCover");
    host->SetFastPaths(true);
    const PixelImage fastCover = Screenshot("FastPathsFastCover");
    EXPECT_TRUE(plainCover.rgba == fastCover.rgba);
    EXPECT_EQ(host->Scene().LastDrawCount(), 0) << "no shape drawn under the cover";
}

// A frame that would show what the window shows is not drawn; any change (the camera, a text, a
// colour) is, and a screenshot always shows the screen as it is.
TEST_F(DesktopWindowTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    Frames(2);
    auto drawnIn = [this](int frames) {
        const int before = host->FramesDrawn();
        Frames(frames);
        return host->FramesDrawn() - before;
    };
    EXPECT_EQ(drawnIn(3), 0) << "nothing changed";
    engine::Transform& camera = engine->Find("StageCamera")->GetTransform();
    camera.SetLocalPosition(camera.LocalPosition() + engine::Vec3{0.5f, 0, 0});
    EXPECT_EQ(drawnIn(3), 1) << "the camera moved";
    engine->Find("Canvas/EnglishPanel/English")->GetComponent<engine::Text>()->text = "Stop";
    EXPECT_EQ(drawnIn(3), 1) << "a text changed";
    engine->Find("Canvas/PlayButton")->GetComponent<engine::Image>()->colour = kPanelColour;
    const PixelImage image = host->Capture();
    const Box button = BoxOf("Canvas/PlayButton");
    ExpectColour(image.At(button.left + 6, button.top + 6), kPanelColour);
    EXPECT_EQ(drawnIn(3), 1) << "the button's colour changed, and the capture is not what the window shows";
    host->RedrawNextFrame();
    EXPECT_EQ(drawnIn(1), 1);
}

// The fast way keeps the UI as a picture and draws again only where its record changed: after each
// change the window shows, pixel for pixel, what drawing the whole UI again gives.
TEST_F(DesktopWindowTest, TheUiDrawnAgainOnlyWhereItChangedLooksAsDrawnWhole) {
    RectTransform& root = *engine->Find("Canvas")->GetComponent<RectTransform>();
    RectTransform& veil = RectTransform::Create("Veil", root);
    veil.Place({0, 1}, {0, 1}, {120, 140}, {250, -40});
    auto& veilImage = veil.Owner().AddComponent<engine::Image>("", Colour{0.1f, 0.3f, 0.9f, 0.5f});
    auto& english = *engine->Find("Canvas/EnglishPanel/English")->GetComponent<engine::Text>();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a text changed", [&] { english.text = "Stop the level"; }},
        {"a see-through picture moved over two panels",
         [&] {
             veil.Place({0, 1}, {0, 1}, {120, 140}, {60, -90});
         }},
        {"its colour changed",
         [&] {
             veilImage.colour = Colour{0.9f, 0.2f, 0.1f, 0.6f};
         }},
        {"a panel under it went to the top",
         [&] { engine->Find("Canvas/ChinesePanel")->SetAsLastSibling(); }},
        {"a panel was hidden", [&] { engine->Find("Canvas/ThaiPanel")->SetActive(false); }},
        {"the veil was hidden", [&] { veil.Owner().SetActive(false); }},
    };
    Frames(2);
    for (const Change& change : changes) {
        change.make();
        Frames(1);
        const PixelImage redrawnWhereChanged = host->Capture();
        const int drawCallsWhereChanged = host->Ui().LastDrawCalls();
        host->SetFastPaths(true);  // the kept picture is drawn again whole
        const PixelImage redrawnWhole = host->Capture();
        EXPECT_TRUE(redrawnWhereChanged.rgba == redrawnWhole.rgba) << change.what;
        if (&change == &changes[0]) {
            EXPECT_LT(drawCallsWhereChanged, host->Ui().LastDrawCalls()) << "only what lies where it changed";
        }
    }
    Screenshot("UiDrawnAgainWhereChanged");
}

// With the fast paths, what every camera but the last drew is kept while it stands still and only the
// last camera's view drawn over it: the picture is the same as drawing every view again.
TEST_F(DesktopWindowTest, ACameraDrawingOverStillViewsGivesTheSamePictureAsDrawingThemAll) {
    constexpr int kNearLayer = 5;
    engine->Find("StageCamera")->GetComponent<engine::Camera>()->cullingMask = ~(1 << kNearLayer);
    GameObject& near = GameObject::Create("NearCamera");
    near.GetTransform().SetLocalPosition({0, 5, -6});
    near.GetTransform().SetLocalRotation(engine::Quat::Euler({38, 0, 0}));
    auto& nearCamera = near.AddComponent<engine::Camera>();
    nearCamera.depth = 1;
    nearCamera.cullingMask = 1 << kNearLayer;
    GameObject& ball = GameObject::Create("Ball");
    ball.SetLayer(kNearLayer);
    ball.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    ball.AddComponent<engine::MeshRenderer>(engine::MeshRenderer::Shape::Sphere, Colour::FromHex(0xE04060));
    // Behind the first camera: it changes what that camera is given, not a pixel it draws.
    GameObject& unseen = GameObject::Create("Unseen");
    unseen.GetTransform().SetLocalPosition({0, 5, -20});
    unseen.AddComponent<engine::MeshRenderer>(engine::MeshRenderer::Shape::Box, kPanelColour);
    unseen.SetActive(false);

    for (const float x : {-1.5f, 0.0f, 1.2f}) {
        // The ball moves every frame; the first camera's view stood still, so it is kept on the
        // second frame and copied back on the third.
        PixelImage overKept;
        for (const float step : {0.2f, 0.1f, 0.0f}) {
            ball.GetTransform().SetLocalPosition({x + step, 0.6f, 1});
            overKept = host->Capture();
        }
        unseen.SetActive(!unseen.ActiveSelf());
        const PixelImage drawnAll = host->Capture();
        EXPECT_TRUE(overKept.rgba == drawnAll.rgba) << "ball at x " << x;
        int ballPixels = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x2 = 0; x2 < kWidth; ++x2) {
                const Pixel p = overKept.At(x2, y);
                ballPixels += (p.r > p.g + 60 && p.r > p.b + 30) ? 1 : 0;
            }
        }
        EXPECT_GT(ballPixels, 200) << "the ball is drawn over the kept view";
    }
    Screenshot("StillViewsKept");
}

// A panel of many labels (rich text, fallback scripts, right to left) over pictures that overlap them:
// the fast way draws its texts from the atlas in a draw call or two, pixel for pixel as the plain way.
TEST_F(DesktopWindowTest, APanelOfManyTextsIsAFewDrawCallsAndLooksAsThePlainWay) {
    struct Word {
        const char* text;
        const char* font;
    };
    const Word kWords[] = {
        {"Jump <b>2</b>", "Nunito-SemiBold"}, {"<color=#E02020>Turn</color> left", "Nunito-SemiBold"},
        {"<i>Loop</i> 3", "Nunito-SemiBold"}, {"開始遊戲", "NotoSansTC-Regular"},
        {"เริ่มเกม", "NotoSansThai-Regular"},   {"ا مرحبا", "Rubik-VariableFont_wght"},
    };
    RectTransform& words =
        RectTransform::Create("Words", *engine->Find("Canvas")->GetComponent<RectTransform>());
    words.Place({0, 0}, {0, 0}, {420, 430}, {370, 10});
    words.Owner().AddComponent<engine::Image>("", Colour::FromHex(0xE8F0FF));
    int runs = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Word& word = kWords[(row * 5 + column) % std::size(kWords)];
            RectTransform& cell = RectTransform::Create("Cell", words);
            cell.Place({0, 0}, {0, 0}, {80, 48},
                       {static_cast<float>(4 + column * 83), static_cast<float>(4 + row * 53)});
            cell.Owner().AddComponent<engine::Image>("", column % 2 ? kButtonColour : kPanelColour);
            RectTransform& rect = RectTransform::Create("Word", cell);
            rect.Stretch();
            auto& text = rect.Owner().AddComponent<engine::Text>(word.text, 17);
            text.font = word.font;
            text.alignment = engine::TextAnchor::MiddleCentre;
            text.colour = kInkColour;
            runs += std::string_view(word.text).find('<') == std::string_view::npos ? 1 : 2;
        }
    }
    host->SetFastPaths(false);
    const PixelImage plain = Screenshot("ManyTextsPlainWay");
    const QuadBatch::Counts plainCounts = host->Ui().RecordedCounts();
    host->SetFastPaths(true);
    const PixelImage fast = Screenshot("ManyTextsFastWay");
    const QuadBatch::Counts fastCounts = host->Ui().RecordedCounts();

    std::vector<Box> ui = UiBoxes();
    ui.push_back(BoxOf("Canvas/Words"));
    EXPECT_EQ(DifferingIn(plain, fast, ui), 0) << "UI pixels differing between the plain and the fast way";
    EXPECT_GE(plainCounts.textDrawCalls, runs) << "the plain way: a texture, so a draw call, per run";
    EXPECT_LE(fastCounts.textDrawCalls, 2);
    EXPECT_LE(fastCounts.drawCalls, 6);
}

// An atlas too full for the screen's texts draws them from textures of their own; once the runs that
// filled it are no longer drawn, it is repacked onto one page, and the texts look the same throughout.
TEST_F(DesktopWindowTest, TextsLookTheSameFromAFullAtlasAndOnceItIsRepacked) {
    engine::Text& english = *engine->Find("Canvas/EnglishPanel/English")->GetComponent<engine::Text>();
    host->SetFastPaths(false);
    const PixelImage plain = Screenshot("AtlasPlainWay");
    english.text = "Play the next level";
    const PixelImage plainChanged = Screenshot("AtlasPlainWayChanged");
    english.text = kLabels[0].text;

    host->SetFastPaths(true);  // an empty atlas
    TextCache& texts = host->Texts();
    // Runs drawn once, from large to small so little room is left between them.
    int filler = 0;
    for (int size : {150, 60, 24, 10}) {
        const int before = texts.RunsOnTheirOwn();
        for (int i = 0; texts.RunsOnTheirOwn() == before && i < 2000; ++i)
            texts.Get("Filler " + std::to_string(++filler) + " WWWWWWWWWW", "Nunito-SemiBold", size);
    }
    const int ownBefore = texts.RunsOnTheirOwn();
    const PixelImage full = Screenshot("AtlasFull", 0);
    EXPECT_GT(texts.RunsOnTheirOwn(), ownBefore) << "the screen's texts should have found no room";
    EXPECT_EQ(DifferingIn(plain, full, UiBoxes()), 0);

    const std::uint64_t generation = texts.Generation();
    Frames(305);  // the fillers, no longer drawn, are freed
    english.text = "Play the next level";
    const PixelImage repacked = Screenshot("AtlasRepacked");
    EXPECT_EQ(texts.RunsOnTheirOwn(), 0);
    EXPECT_EQ(texts.AtlasPages(), 1);
    EXPECT_NE(texts.Generation(), generation);
    EXPECT_EQ(DifferingIn(plainChanged, repacked, UiBoxes()), 0);
}

}  // namespace
}  // namespace tw::desktop

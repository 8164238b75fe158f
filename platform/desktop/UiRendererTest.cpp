// How widgets look in the window: clipping by masks, canvas-group alpha, nine-sliced and partly
// filled pictures, turned widgets, the textures of pictures no longer shown given back; keyboard
// input reaching the selected widget, and back.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::desktop {
namespace {

using engine::Colour;
using engine::Image;
using engine::RectTransform;

const Colour kRed = Colour::FromHex(0xE02020);
const Colour kBlue = Colour::FromHex(0x2040E0);

// Most tests run on the canvas that SetUp makes. A test that ships pictures gets a restarted
// engine and a reopened window halfway through, so it checks host and makes its canvas again
// before adding widgets.
class UiRendererTest : public testing::WindowFixture {
protected:
    void SetUp() override {
        OpenWindow();
        if (host) root = engine::Canvas::Create("Canvas").Rect();
    }
    // A widget whose lower-left corner is `x`, `y` pixels from the window's lower-left corner.
    Image& AddImage(const char* name, RectTransform& parent, engine::Vec2 at, engine::Vec2 size,
                    Colour colour, std::string sprite = "") {
        // The position counts from the parent's lower-left corner, which is the window's only for
        // direct children of the canvas: a child at {-50, 20} in a parent at {100, 100} starts at
        // pixel 50, 120.
        RectTransform& rect = RectTransform::Create(name, parent);
        rect.Place({0, 0}, {0, 0}, size, at);
        return rect.Owner().AddComponent<Image>(std::move(sprite), colour);
    }
    // A 32x32 picture: an 8-pixel red frame around a blue middle.
    void ShipFramedPicture(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0xE0, 0x20, 0x20, 255));
        SDL_Rect middle{8, 8, 16, 16};
        // Drawn over the red that already fills the surface, so columns and rows 8 to 23 turn blue
        // and 8 pixels stay red on each side. The bytes match kRed and kBlue, and PNG keeps them
        // exactly.
        SDL_FillRect(surface, &middle, SDL_MapRGBA(surface->format, 0x20, 0x40, 0xE0, 255));
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
    }
    // The tests set up no camera, and expect a default camera's background colour wherever no
    // widget draws.
    static Colour Background() { return engine::Camera().backgroundColour; }
    // Only queues the press, with no release after it; the engine sees it when the next Frames
    // call runs.
    void PushKey(SDL_Keycode code) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = host->GetWindow().Id();
        key.key.keysym.sym = code;
        Push(key);
    }

    // Belongs to the running engine, so it must be set again after UseShippedFolder restarts that
    // engine. Null while no window has opened.
    RectTransform* root = nullptr;
};

// The viewport spans x 100 to 300 and y 100 to 200, its content x 50 to 450 and y 120 to 160. The
// samples at x 90 and 310 therefore lie on the content but outside the mask, and the one at height
// 110 lies on the viewport below the content.
TEST_F(UiRendererTest, MaskClipsWhatLiesOutsideIt) {
    Image& panel = AddImage("Viewport", *root, {100, 100}, {200, 100}, {1, 1, 1, 1});
    panel.Owner().AddComponent<engine::Mask>(false);
    AddImage("Content", *panel.Rect(), {-50, 20}, {400, 40}, kRed);
    Frames(1);
    PixelImage image = host->Capture();
    // Widgets are placed from the bottom but captured rows count from the top, so height 140 is
    // row kHeight - 140.
    int row = kHeight - 140;
    ExpectColour(image.At(150, row), kRed);
    ExpectColour(image.At(90, row), Background());             // left of the viewport
    ExpectColour(image.At(310, row), Background());            // right of it
    ExpectColour(image.At(150, kHeight - 110), Background());  // hidden mask graphic
}

// White at half alpha gives the mean of 1 and the colour behind: a channel of 0.2 becomes 0.6. The
// tolerance of 3 leaves room for rounding to bytes.
TEST_F(UiRendererTest, CanvasGroupAlphaBlendsTheGroupOverWhatIsBehind) {
    Image& panel = AddImage("Panel", *root, {100, 100}, {100, 100}, {1, 1, 1, 1});
    panel.Owner().AddComponent<engine::CanvasGroup>(0.5f, true, true);
    Frames(1);
    PixelImage image = host->Capture();
    Colour behind = Background();
    ExpectColour(image.At(150, kHeight - 150),
                 {(1 + behind.r) / 2, (1 + behind.g) / 2, (1 + behind.b) / 2, 1}, 3);
}

// Both widgets are 160 pixels wide and sampled 20 pixels in. The sliced one is past its 8-pixel
// border there, so blue. The simple one is stretched 160 / 32 = 5 times, which makes its frame 40
// pixels wide, so it is still red.
TEST_F(UiRendererTest, SlicedPictureKeepsItsFrameThinWhereASimpleOneStretchesIt) {
    ShipFramedPicture(UseShippedFolder() / "Images" / "Frame.png");
    if (!host) return;  // skipped: the display went away
    root = engine::Canvas::Create("Canvas").Rect();
    Image& sliced = AddImage("Sliced", *root, {100, 100}, {160, 80}, {1, 1, 1, 1}, "Images/Frame");
    sliced.type = Image::Type::Sliced;
    sliced.border = {8, 8, 8, 8};
    AddImage("Simple", *root, {400, 100}, {160, 80}, {1, 1, 1, 1}, "Images/Frame");
    Frames(1);
    PixelImage image = host->Capture();
    int row = kHeight - 140;
    ExpectColour(image.At(103, row), kRed, 6);
    ExpectColour(image.At(120, row), kBlue, 6);  // the frame stays eight pixels wide
    ExpectColour(image.At(420, row), kRed, 6);   // stretched: a quarter of the width is frame
}

TEST_F(UiRendererTest, PicturesNoLongerShownAreForgottenOnlyWhenTheGameReleasesItsUnusedOnes) {
    ShipFramedPicture(UseShippedFolder() / "Images" / "Frame.png");
    ShipFramedPicture(UseShippedFolder() / "Images" / "Page.png");
    if (!host) return;  // skipped: the display went away
    root = engine::Canvas::Create("Canvas").Rect();
    AddImage("Kept", *root, {100, 100}, {160, 80}, {1, 1, 1, 1}, "Images/Frame");
    Image& page = AddImage("Page", *root, {400, 100}, {160, 80}, {1, 1, 1, 1}, "Images/Page");
    Frames(1);
    host->Capture();
    TextureCache& textures = host->Textures();
    // Four bytes a pixel: 4096 for one picture, 8192 for both. The two files are equal in size, so
    // the byte count alone can't tell which one stayed; the colour sampled from the kept widget
    // does.
    constexpr std::size_t kPictureBytes = 32 * 32 * 4;
    EXPECT_EQ(textures.Bytes(), 2 * kPictureBytes);

    page.Owner().Destroy();
    Frames(1);
    host->Capture();
    EXPECT_EQ(textures.Bytes(), 2 * kPictureBytes) << "kept until the game releases what it does not use";

    engine::ResourceManager::Get(GetEngine()).ReleaseUnused();
    host->Capture();
    host->Capture();
    EXPECT_EQ(textures.Bytes(), kPictureBytes) << "the page's picture went, the shown one stayed";
    ExpectColour(host->Capture().At(103, kHeight - 140), kRed, 6);

    AddImage("PageAgain", *root, {400, 100}, {160, 80}, {1, 1, 1, 1}, "Images/Page");
    Frames(1);
    ExpectColour(host->Capture().At(403, kHeight - 140), kRed, 6);  // read again when shown again
    EXPECT_EQ(textures.Bytes(), 2 * kPictureBytes);
}

// One fill setting with two sample points, one that must show the picture and one that must show
// the background.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    float filledX, filledY;  // fractions of the widget from its top-left corner
    float emptyX, emptyY;
};

// What an origin means depends on the method: 0 is the left for horizontal but the bottom for
// vertical and radial fills. On the 200x100 widget, a quarter from the right fills x 150 to 200,
// so 0.9 (x 180) is filled and 0.5 (x 100) is not. Three tenths from the bottom fill the rows 70
// to 100 down from the top. Half a turn clockwise from the bottom passes the left side, so the
// left half is filled.
const FillCase kFillCases[] = {
    {"HorizontalFromTheLeft", Image::FillMethod::Horizontal, 0, 0.25f, 0.1f, 0.5f, 0.5f, 0.5f},
    {"HorizontalFromTheRight", Image::FillMethod::Horizontal, 1, 0.25f, 0.9f, 0.5f, 0.5f, 0.5f},
    {"VerticalFromTheBottom", Image::FillMethod::Vertical, 0, 0.3f, 0.5f, 0.9f, 0.5f, 0.4f},
    {"RadialHalfFromTheBottomClockwise", Image::FillMethod::Radial360, 0, 0.5f, 0.2f, 0.5f, 0.8f, 0.5f},
};

class FilledImages : public UiRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImages, ShowOnlyTheirFilledPart) {
    const FillCase& c = GetParam();
    Image& image = AddImage("Fill", *root, {100, 100}, {200, 100}, kRed);
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    Frames(1);
    PixelImage shot = host->Capture();
    // The widget's top edge is 200 pixels above the window's bottom, hence kHeight - 200. The
    // fractions 0.1, 0.5 give column 120 and row kHeight - 150.
    auto at = [&](float fx, float fy) {
        return shot.At(100 + static_cast<int>(fx * 200), kHeight - 200 + static_cast<int>(fy * 100));
    };
    ExpectColour(at(c.filledX, c.filledY), kRed);
    ExpectColour(at(c.emptyX, c.emptyY), Background());
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ, so
// each row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Fills, FilledImages, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Turned by 90 degrees about its middle, the 200x20 bar reaches 100 pixels up and down but only 10
// to each side. A point 80 above the centre is then on it, and one 80 to the right is off it,
// though it would be on the unturned bar.
TEST_F(UiRendererTest, TurnedWidgetIsDrawnTurned) {
    Image& bar = AddImage("Bar", *root, {300, 200}, {200, 20}, kBlue);
    bar.Rect()->SetPivot({0.5f, 0.5f});
    bar.GetTransform().SetLocalRotation(engine::Quat::Euler({0, 0, 90}));
    Frames(1);
    PixelImage image = host->Capture();
    // Read back after the pivot change instead of worked out from the placement, so the samples
    // follow the bar's middle wherever that change leaves it.
    engine::Vec3 centre = bar.GetTransform().Position();
    int x = static_cast<int>(centre.x), y = kHeight - static_cast<int>(centre.y);
    ExpectColour(image.At(x, y - 80), kBlue);         // along its turned length
    ExpectColour(image.At(x + 80, y), Background());  // where it lay unturned
}

// Records what the keyboard sends to the selected widget.
class KeyRecorder final : public engine::Component, public engine::KeyboardHandler {
public:
    // Appends, so text arriving in several events adds up; its order relative to the keys isn't
    // kept.
    void OnTextInput(std::string_view text) override { typed += text; }
    void OnKey(Key key) override { keys.push_back(key); }
    std::string typed;
    std::vector<Key> keys;
};

TEST_F(UiRendererTest, TypedTextAndEditingKeysReachTheSelectedWidget) {
    Image& field = AddImage("Field", *root, {100, 100}, {200, 40}, {1, 1, 1, 1});
    auto& recorder = field.Owner().AddComponent<KeyRecorder>();
    engine::EventSystem::Get(*engine).SetSelected(&field.Owner());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = host->GetWindow().Id();
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ñandú");
    Push(text);
    // The letter's key press is sent to show that it is not passed on: letters count only as text
    // input, so it must appear in neither the keys nor the typed text.
    for (SDL_Keycode code : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_a}) PushKey(code);
    Frames(1);
    using Key = engine::KeyboardHandler::Key;
    EXPECT_EQ(recorder.typed, "ñandú");
    EXPECT_EQ(recorder.keys, (std::vector<Key>{Key::Backspace, Key::Return, Key::Escape}));
}

// The second frame in each round has no new press and must clear the flag, so the next key starts
// from false and its own press is what sets it.
TEST_F(UiRendererTest, BackButtonAndEscapeAreSeenForOneFrameWithNothingSelected) {
    engine::EventSystem& events = engine::EventSystem::Get(*engine);
    for (SDL_Keycode code : {SDLK_AC_BACK, SDLK_ESCAPE}) {
        PushKey(code);
        Frames(1);
        EXPECT_TRUE(events.BackPressedThisFrame()) << code;
        Frames(1);
        EXPECT_FALSE(events.BackPressedThisFrame()) << code;
    }
}

}  // namespace
}  // namespace tw::desktop

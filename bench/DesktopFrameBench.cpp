// Frames per second of a full window frame at 1280x720: a 7x7 stage board with crystals, obstacles
// and its base, lit and fogged, under a UI of panels, a button and texts in four languages.
// Target 60 frames a second under Xvfb with Mesa's software OpenGL. Skipped without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/FrameCost.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

using namespace tw::engine;
using tw::desktop::DesktopHost;
using tw::desktop::Window;

// Creates one object for each shape, with its own renderer, so the number of calls sets how many
// objects a frame has to draw.
void AddShape(const char* name, MeshRenderer::Shape shape, Vec3 position, Vec3 scale, Colour colour) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(shape, colour);
}

// Fills the scene with 65 shapes: the base, 49 tiles, 10 crystals and 5 obstacles, then adds the
// camera, the light and the fog. Changing any of these counts changes the load, and results no
// longer compare with earlier ones.
void BuildStage() {
    AddShape("Base", MeshRenderer::Shape::Cylinder, {0, -0.6f, 3}, {11, 0.6f, 11}, Colour::FromHex(0x6B4F3A));
    for (int x = -3; x <= 3; ++x) {
        for (int z = 0; z < 7; ++z) {
            // Neighbouring tiles alternate in colour. The test against 0 also holds left of the
            // centre, where the remainder is negative: x = -3, z = 0 gives -1, which counts as
            // odd.
            Colour colour = Colour::FromHex((x + z) % 2 == 0 ? 0x9BD770 : 0x6FB84A);
            AddShape("Tile", MeshRenderer::Shape::Box, {float(x), 0, float(z)}, {0.96f, 0.3f, 0.96f}, colour);
        }
    }
    // The two remainders spread the crystals over the board without a repeat: crystal 0 is at x
    // -3, z 1, and crystal 7 is back at x -3 but at z 3. Ten crystals stay well below the 35
    // places the pattern has.
    for (int i = 0; i < 10; ++i) {
        AddShape("Crystal", MeshRenderer::Shape::Sphere, {float(i % 7 - 3), 0.5f, float(i % 5 + 1)},
                 {0.4f, 0.4f, 0.4f}, Colour::FromHex(0x60D0FF, 0.8f));
    }
    for (int i = 0; i < 5; ++i) {
        AddShape("Obstacle", MeshRenderer::Shape::Cylinder, {float(i - 2), 0.6f, 5}, {0.5f, 1, 0.5f},
                 Colour::FromHex(0xA05030));
    }
    GameObject& eye = GameObject::Create("StageCamera");
    eye.GetTransform().SetLocalPosition({0, 7, -7});
    eye.GetTransform().SetLocalRotation(Quat::Euler({40, 0, 0}));
    eye.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetLocalRotation(Quat::Euler({50, -30, 0}));
    sun.AddComponent<Light>(Colour{1, 0.96f, 0.9f, 1}, 0.8f);
    auto& settings = GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
    settings.fogMode = RenderSettings::FogMode::Linear;
    settings.fogStart = 15;
    settings.fogEnd = 40;
}

// The label fills its parent, so the parent's size sets the text's area. It is returned so that a
// caller can change what was set here, as the buttons do with the dark default colour.
Text& AddLabel(RectTransform& parent, const char* text, const char* font, int size, TextAnchor alignment) {
    RectTransform& rect = RectTransform::Create("Label", parent);
    rect.Stretch();
    Text& label = rect.Owner().AddComponent<Text>(text, size);
    label.font = font;
    label.alignment = alignment;
    label.colour = Colour::FromHex(0x202020);
    return label;
}

void BuildCanvas() {
    RectTransform& root = *Canvas::Create("Canvas").Rect();
    RectTransform& panel = RectTransform::Create("Panel", root);
    panel.Place({0, 1}, {0, 1}, {420, 300}, {20, -20});
    panel.Owner().AddComponent<Image>("", Colour{1, 1, 1, 0.9f});
    struct Line {
        const char* text;
        const char* font;
    };
    // One line for each script, each with a font of its own, so the frame includes Latin, Chinese,
    // Thai and Arabic text.
    const Line lines[] = {{"Drag the blocks into the main panel to build your program", "Nunito-SemiBold"},
                          {"把指令方塊拖到主面板上來組成你的程式", "NotoSansTC-Regular"},
                          {"ลากบล็อกคำสั่งไปที่แผงหลัก", "NotoSansThai-Regular"},
                          {"اسحب الكتل إلى اللوحة الرئيسية", "Rubik-VariableFont_wght"}};
    float y = -10;
    for (const Line& line : lines) {
        RectTransform& row = RectTransform::Create("Row", panel);
        row.Place({0, 1}, {0, 1}, {400, 70}, {10, y});
        AddLabel(row, line.text, line.font, 24, TextAnchor::MiddleLeft);
        // Rows are 70 high and 72 apart, at -10, -82, -154 and -226. The last ends at -296, just
        // inside the panel's height of 300; a fifth line would need a taller panel.
        y -= 72;
    }
    for (int i = 0; i < 3; ++i) {
        RectTransform& button = RectTransform::Create("Button", root);
        // Buttons are placed leftwards from the right edge, at -20, -240 and -460. The step of 220
        // is the width of 200 plus a gap of 20.
        button.Place({1, 0}, {1, 0}, {200, 72}, {-20.0f - 220.0f * static_cast<float>(i), 20});
        button.Owner().AddComponent<Image>("", Colour::FromHex(0xF08020));
        button.Owner().AddComponent<Button>();
        AddLabel(button,
                 i == 0   ? "Play"
                 : i == 1 ? "Stop"
                          : "Speed",
                 "Nunito-SemiBold", 28, TextAnchor::MiddleCentre)
            .colour = {1, 1, 1, 1};
    }
}

void WindowFrame(benchmark::State& state) {
    Engine engine(Engine::Options{});
    // Declared after the engine it works with, so it is destroyed before it. A null host ends the
    // benchmark before the scene is built.
    std::unique_ptr<DesktopHost> host = tw::bench::OpenBenchWindow(state, engine);
    if (!host) return;
    BuildStage();
    BuildCanvas();
    // One frame is stepped after building, so the new objects have been through an update before
    // measuring starts.
    engine.Step();
    tw::bench::MeasureDrawnFrames(state, engine, *host, 30);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 60;
}
// The argument gives two separate runs, 0 and 1, each building its scene anew. With real time the
// fps counter is iterations per elapsed second.
BENCHMARK(WindowFrame)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "editor/LCCommandEditorScene.h"

#include <memory>
#include <string>

#include "editor/CommandBlockTemplates.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "editor/LCCommandUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::commands {

using engine::Colour;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using Panel = CommandManagerDetails::PanelType;
using Scene = LCCommandEditorScene;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr Vec2 kTopLeft{0, 1};
const Colour kPaletteGround = Colour::FromHex(0xE9EEF6);
const Colour kPanelGround = Colour::FromHex(0xFFFFFF);
const Colour kMainHeader = Colour::FromHex(0xD6E6FB);
const Colour kFunctionHeader = Colour::FromHex(0xFBE0EA);
const Colour kScrollTrack = Colour::FromHex(0xD9DEE7);
const Colour kScrollHandle = Colour::FromHex(0x8A8F98);
const Colour kInk = Colour::FromHex(0x2B2D42);

struct PanelNames {
    Panel panel;
    const char* view;
    const char* content;
};

constexpr PanelNames kPanelNames[] = {
    {Panel::MainPanel, "MainPanelView", "MainPanel"},
    {Panel::FunctionOne, "FunctionOnePanelView", "FunctionOnePanel"},
    {Panel::FunctionTwo, "FunctionTwoPanelView", "FunctionTwoPanel"},
};

RectTransform& Widget(std::string name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size,
                      Vec2 position) {
    RectTransform& rect = RectTransform::Create(std::move(name), parent);
    rect.Place(anchor, pivot, size, position);
    return rect;
}

Image& Paint(RectTransform& rect, Colour colour, std::string_view picture = {}, bool catchesPointer = true) {
    Image& image = rect.Owner().AddComponent<Image>(CommandBlockTemplates::Picture(picture), colour);
    image.raycastTarget = catchesPointer;
    return image;
}

ui::TextLabel& Label(RectTransform& rect, int fontSize, Colour colour, engine::TextAnchor alignment) {
    ui::TextLabel& label = ui::TextLabel::Add(rect.Owner(), fontSize);
    label.GetText().colour = colour;
    label.GetText().alignment = alignment;
    label.GetText().raycastTarget = false;
    return label;
}

struct BuiltButton {
    engine::Button* button = nullptr;
    Image* image = nullptr;
    ui::TextLabel* text = nullptr;
};

BuiltButton MakeButton(std::string name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position,
                       Colour colour, int fontSize, std::string_view picture = {}) {
    RectTransform& rect = Widget(std::move(name), parent, anchor, {0.5f, 0.5f}, size, position);
    BuiltButton built;
    built.image = &Paint(rect, colour, picture);
    if (!picture.empty()) {
        // Nine-sliced, so the rounded corners keep their size.
        built.image->type = Image::Type::Sliced;
        built.image->border = {32, 32, 32, 32};
    }
    built.button = &rect.Owner().AddComponent<engine::Button>();
    RectTransform& text = RectTransform::Create("Text", rect);
    text.Stretch();
    built.text = &Label(text, fontSize, {1, 1, 1, 1}, engine::TextAnchor::MiddleCentre);
    return built;
}

// The panel views' fades: a fade-in also hides the other panels, so however fades overlap, the
// panel last faded in is the one shown.
std::shared_ptr<const engine::AnimatorController> FadeController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto built = std::make_shared<engine::AnimatorController>();
        built->AddState("Idle", 0);
        for (const PanelNames& names : kPanelNames) {
            const std::string path = std::string("CommandsReader/") + names.view;
            const std::string prefix = names.panel == Panel::MainPanel     ? "CommandsReaderMain"
                                       : names.panel == Panel::FunctionOne ? "CommandsReaderFunctionOne"
                                                                           : "CommandsReaderFunctionTwo";
            built->AddState(prefix + "_FadeOut", kFadeSeconds);
            built->states.back().sample = [path](GameObject& owner, float t) {
                GameObject* view = owner.FindChild(path);
                if (view == nullptr) return;
                if (auto* group = view->GetComponent<engine::CanvasGroup>())
                    group->alpha = 1 - std::min(t, 1.0f);
                if (t >= 1) view->SetActive(false);
            };
            built->AddState(prefix + "_FadeIn", kFadeSeconds);
            built->states.back().sample = [path](GameObject& owner, float t) {
                for (const PanelNames& other : kPanelNames) {
                    GameObject* view = owner.FindChild(std::string("CommandsReader/") + other.view);
                    if (view == nullptr) continue;
                    const bool isShown = view->Name() == path.substr(path.find('/') + 1);
                    view->SetActive(isShown);
                    if (auto* group = view->GetComponent<engine::CanvasGroup>(); group && isShown) {
                        group->alpha = std::min(t, 1.0f);
                    }
                }
            };
        }
        built->defaultState = "Idle";
        return built;
    }();
    return controller;
}

engine::Collider& DropCollider(std::string name, GameObject& parent, Vec2 size, Vec2 position) {
    RectTransform& rect = Widget(std::move(name), parent, kTopLeft, kTopLeft, size, position);
    rect.Owner().SetLayer(LCActionBlocksAnswer::panelColliderLayer);
    return rect.Owner().AddComponent<engine::BoxCollider2D>();
}

// One panel: header, the visible area with the scrolled blocks, its scroll bar, its drop colliders.
Scene::PanelObjects BuildPanel(RectTransform& reader, const PanelNames& names,
                               LCCommandUIManager::PanelParts& parts) {
    const bool isMain = names.panel == Panel::MainPanel;
    RectTransform& view = RectTransform::Create(names.view, reader);
    view.Stretch();
    view.Owner().AddComponent<engine::CanvasGroup>(isMain ? 1.0f : 0.0f, true, true);

    RectTransform& header = Widget("Header", view.Owner(), kTopLeft, kTopLeft,
                                   {Scene::kReaderWidth, Scene::kHeaderHeight}, {0, 0});
    Paint(header, isMain ? kMainHeader : kFunctionHeader);
    RectTransform& title = Widget("Title", header.Owner(), kTopLeft, {0, 0.5f}, {260, 60}, {24, -45});
    parts.titleText = &Label(title, 36, kInk, engine::TextAnchor::MiddleLeft);
    RectTransform& count =
        Widget("LimitText", header.Owner(), kTopLeft, {1, 0.5f}, {120, 60}, {isMain ? 400.0f : 340.0f, -45});
    parts.limitText = &Label(count, 36, kInk, engine::TextAnchor::MiddleRight);
    RectTransform& move = Widget("MoveLimitText", header.Owner(), kTopLeft, {0, 0.5f}, {130, 60},
                                 {isMain ? 410.0f : 350.0f, -45});
    parts.moveLimitText = &Label(move, 28, kInk, engine::TextAnchor::MiddleLeft);

    const float areaHeight = Scene::kReaderHeight - Scene::kHeaderHeight;
    RectTransform& area = Widget("Viewport", view.Owner(), kTopLeft, kTopLeft,
                                 {Scene::kPanelWidth, areaHeight}, {6, -Scene::kHeaderHeight});
    Paint(area, kPanelGround);
    area.Owner().AddComponent<engine::Mask>();
    auto& scroll = area.Owner().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    RectTransform& content =
        Widget(names.content, area.Owner(), {0.5f, 1}, {0.5f, 1}, {Scene::kPanelWidth, areaHeight}, {0, 0});
    scroll.content = Ref<RectTransform>(&content);
    scroll.viewport = Ref<RectTransform>(&area);
    parts.panel = &content;
    parts.scrollRect = &scroll;

    RectTransform& bar =
        Widget("Scrollbar", view.Owner(), kTopLeft, kTopLeft, {24, areaHeight}, {532, -Scene::kHeaderHeight});
    Paint(bar, kScrollTrack);
    RectTransform& handle = RectTransform::Create("Handle", bar);
    handle.Stretch();
    Paint(handle, kScrollHandle);
    auto& scrollbar = bar.Owner().AddComponent<engine::Scrollbar>();
    scrollbar.direction = engine::Scrollbar::Direction::BottomToTop;
    scrollbar.handleRect = Ref<RectTransform>(&handle);
    scrollbar.targetGraphic = Ref<engine::Graphic>(handle.Owner().GetComponent<Image>());
    scroll.SetScrollbars(nullptr, &scrollbar);

    Scene::PanelObjects objects;
    objects.view = Ref<GameObject>(&view.Owner());
    objects.panel = Ref<RectTransform>(&content);
    objects.scrollRect = Ref<engine::ScrollRect>(&scroll);
    objects.baseCollider = Ref<engine::Collider>(&DropCollider(
        "CommandsParent", view.Owner(), {Scene::kPanelWidth, areaHeight}, {6, -Scene::kHeaderHeight}));
    engine::Collider& top =
        DropCollider("1stChildCollider", view.Owner(), {Scene::kPanelWidth, Scene::kTopStripHeight},
                     {6, -Scene::kHeaderHeight});
    objects.topCollider = Ref<engine::Collider>(&top);
    RectTransform& line = Widget("FirstBarLine", top.Owner(), kTopLeft, kTopLeft, {420, 14}, {72, -2});
    Paint(line, {1, 1, 1, 1}, "line", false);
    line.Owner().SetActive(false);
    objects.firstBarLine = Ref<GameObject>(&line.Owner());
    parts.firstBarLine = &line.Owner();
    if (!isMain) {
        BuiltButton close = MakeButton("CloseButton", header.Owner(), kTopLeft, {64, 64},
                                       {Scene::kReaderWidth - 50, -45}, kInk, 34);
        close.text->SetText("X");
        objects.closeButton = Ref<engine::Button>(close.button);
    }
    view.Owner().SetActive(isMain);
    return objects;
}

}  // namespace

LCCommandEditorScene LCCommandEditorScene::Build(GameObject& canvas, const ViewMaker& makeView) {
    LCCommandEditorScene scene;
    RectTransform& root = RectTransform::Create("CommandUI", canvas);
    root.Stretch();
    scene.commandUI = Ref<GameObject>(&root.Owner());
    auto& animator = root.Owner().AddComponent<engine::Animator>(FadeController());
    LCCommandUIManager& view =
        makeView ? makeView(root.Owner()) : root.Owner().AddComponent<LCCommandUIManager>();
    scene.view = Ref<LCCommandUIManager>(&view);
    LCCommandUIManager::Parts parts;
    parts.commandUIObj = &root.Owner();
    parts.commandsReaderAnimator = &animator;

    RectTransform& buttons = Widget("ButtonsContainer", root.Owner(), kTopLeft, kTopLeft,
                                    {kPaletteWidth, kCanvasHeight - 2 * kMargin}, {kMargin, -kMargin});
    Paint(buttons, kPaletteGround);
    RectTransform& palette = RectTransform::Create("Palette", buttons);
    palette.Stretch();
    auto& grid = palette.Owner().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {CommandBlockTemplates::paletteBlockSize, CommandBlockTemplates::paletteBlockSize};
    grid.spacing = {8, 8};
    grid.padding = {16, 16, 16, 16};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    scene.buttonsContainer = Ref<GameObject>(&buttons.Owner());
    scene.palette = Ref<GameObject>(&palette.Owner());
    parts.buttonsContainer = &buttons.Owner();
    parts.answerBlockContainer = &palette.Owner();

    RectTransform& reader = Widget("CommandsReader", root.Owner(), {1, 1}, {1, 1},
                                   {kReaderWidth, kReaderHeight}, {-kMargin, -kMargin});
    for (const PanelNames& names : kPanelNames) {
        scene.panels[names.panel] = BuildPanel(reader, names, parts.panels[names.panel]);
    }

    // At the foot of the stage, between the palette and the panels.
    const float stageMiddle = (kMargin + kPaletteWidth + kCanvasWidth - kMargin - kReaderWidth) / 2;
    const Vec2 buttonPlace{stageMiddle - kCanvasWidth / 2, -(kCanvasHeight / 2 - 100)};
    const Vec2 middle{0.5f, 0.5f};
    // The pictures give the colours; the run button's looks tint them white or faded.
    const Colour untinted{1, 1, 1, 1};
    BuiltButton run = MakeButton("RunButton_Single", root.Owner(), middle, {300, 110}, buttonPlace, untinted,
                                 44, "button_run");
    BuiltButton runTogether = MakeButton("RunButton_Collaboration", root.Owner(), middle, {300, 110},
                                         buttonPlace, untinted, 44, "button_run");
    BuiltButton stop =
        MakeButton("StopButton", root.Owner(), middle, {300, 110}, buttonPlace, untinted, 44, "button_stop");
    for (const BuiltButton* button : {&run, &runTogether, &stop}) button->button->Owner().SetActive(false);
    scene.runButton = Ref<engine::Button>(run.button);
    scene.runButtonCollaboration = Ref<engine::Button>(runTogether.button);
    scene.stopButton = Ref<engine::Button>(stop.button);
    parts.runButtonSingle = run.button;
    parts.runButtonTextSingle = run.text;
    parts.runButtonImageSingle = run.image;
    parts.runBtnText = run.text;
    parts.runButtonCollaboration = runTogether.button;
    parts.stopButton = stop.button;
    parts.stopBtnText = stop.text;

    RectTransform& dragLayer = RectTransform::Create("DragLayer", root);
    dragLayer.Stretch();
    scene.dragLayer = Ref<GameObject>(&dragLayer.Owner());
    parts.answerBlockAnswerContainer = &dragLayer.Owner();
    RectTransform& pickers = RectTransform::Create("TempLoopIf", root);
    pickers.Stretch();
    Paint(pickers, {1, 1, 1, 1}, "backdrop");
    auto& backdrop = pickers.Owner().AddComponent<engine::Button>();
    pickers.Owner().SetActive(false);
    scene.tempLoopIf = Ref<GameObject>(&pickers.Owner());
    parts.tempLoopIfContainer = &pickers.Owner();

    // Off the canvas's left edge: where a call block's drag starts, out of sight.
    GameObject& editorObject = GameObject::Create("CommandEditor", &root.Owner());
    editorObject.GetTransform().localPosition = {-kCanvasWidth * 0.65f, 0, 0};
    auto& editor = editorObject.AddComponent<LCCommandManager>();
    scene.editor = Ref<LCCommandManager>(&editor);

    view.SetParts(parts);
    view.SetFunctionBlockSprites(
        CommandBlockTemplates::FunctionBlockSprite(CommandDetails::CommandActions::FunctionOne, false),
        CommandBlockTemplates::FunctionBlockSprite(CommandDetails::CommandActions::FunctionOne, true),
        CommandBlockTemplates::FunctionBlockSprite(CommandDetails::CommandActions::FunctionTwo, false),
        CommandBlockTemplates::FunctionBlockSprite(CommandDetails::CommandActions::FunctionTwo, true));
    editor.SetUIManager(&view);
    for (const auto& [panel, objects] : scene.panels) {
        editor.SetPanelColliders(panel, objects.baseCollider.Get(), objects.topCollider.Get());
    }
    const Ref<LCCommandManager> owner(&editor);
    backdrop.onClick.AddListener([owner] {
        if (LCCommandManager* live = owner.Get()) live->OnTempLoopIfContainerBtnClick();
    });
    scene.panels[Panel::FunctionOne].closeButton->onClick.AddListener([owner] {
        if (LCCommandManager* live = owner.Get()) live->OnCloseFunctionOnePanelBtnClick();
    });
    scene.panels[Panel::FunctionTwo].closeButton->onClick.AddListener([owner] {
        if (LCCommandManager* live = owner.Get()) live->OnCloseFunctionTwoPanelBtnClick();
    });
    return scene;
}

}  // namespace tw::commands

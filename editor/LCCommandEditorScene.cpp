/*
 * Builds the command editor's widget tree in one pass from the root down, gathering handles as it
 * goes, and wires it only once the whole tree exists. The view receives the filled record first,
 * then the editor receives the view, the panels' drop colliders and the clicks of the backdrop and
 * close buttons. Object names tie the tree to the fade animator, which finds each panel view by
 * its path under the command area, so a renamed object must be renamed in both places.
 */
#include "editor/LCCommandEditorScene.h"

#include <memory>
#include <string>

#include "editor/CommandBlockTemplates.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "editor/LCCommandUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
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
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::editor {

using engine::Colour;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using Panel = commands::CommandManagerDetails::PanelType;
using Scene = LCCommandEditorScene;
using ui::AnchoredRect;
using ui::LabelOn;
namespace theme = ui::theme;

namespace {

// The length given to each fade state. The samples below read their own t as a fraction of the
// fade, with 1 as its end.
constexpr float kFadeSeconds = 0.3f;
// Anchor and pivot for rectangles placed from their parent's top left corner. Y grows upwards, so
// a place below the top has a negative y: {6, -90} is 6 to the right and 90 down.
constexpr Vec2 kTopLeft{0, 1};

struct PanelNames {
    Panel panel;
    const char* view;
    const char* content;
};

// Both BuildPanel, which creates objects under these names, and the fades, which look the views up
// again, read this table. A name that doesn't match isn't reported: the fade just skips that view.
constexpr PanelNames kPanelNames[] = {
    {Panel::MainPanel, "MainPanelView", "MainPanel"},
    {Panel::FunctionOne, "FunctionOnePanelView", "FunctionOnePanel"},
    {Panel::FunctionTwo, "FunctionTwoPanelView", "FunctionTwoPanel"},
};

// The image goes on the rectangle's own object. Pass false for catchesPointer on pure decoration,
// or the picture takes the pointer from whatever lies beneath it.
Image& Paint(RectTransform& rect, Colour colour, std::string_view picture = {}, bool catchesPointer = true) {
    Image& image = rect.Owner().AddComponent<Image>(CommandBlockTemplates::Picture(picture), colour);
    image.raycastTarget = catchesPointer;
    return image;
}

// Plain pointers to components that belong to the scene's objects, meant for use during the build
// only; what must last is turned into a Ref by the caller.
struct BuiltButton {
    engine::Button* button = nullptr;
    Image* image = nullptr;
    ui::TextLabel* text = nullptr;
};

// Image and button share one object, with the label on a child stretched over it. The pivot is the
// centre, so the position gives the button's middle, measured from the anchor.
BuiltButton MakeButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position,
                       Colour colour, int fontSize, std::string_view picture = {}) {
    RectTransform& rect = AnchoredRect(name, parent, anchor, ui::kCentre, size, position);
    BuiltButton built;
    built.image = &Paint(rect, colour, picture);
    if (!picture.empty()) {
        // Nine-sliced, so the rounded corners keep their size.
        built.image->type = Image::Type::Sliced;
        built.image->border = {theme::corner::EditorButton, theme::corner::EditorButton,
                               theme::corner::EditorButton, theme::corner::EditorButton};
    }
    built.button = &rect.Owner().AddComponent<engine::Button>();
    RectTransform& text = RectTransform::Create("Text", rect);
    text.Stretch();
    built.text = &LabelOn(text, fontSize, theme::LightInk, engine::TextAnchor::MiddleCentre);
    return built;
}

// The panel views' fades: a fade-in also hides the other panels, so however fades overlap, the
// panel last faded in is the one shown.
std::shared_ptr<const engine::AnimatorController> FadeController() {
    // Built on first use and then shared by every editor scene. That works because the samples
    // keep no scene object: they capture a path and search under the owner they are given.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto built = std::make_shared<engine::AnimatorController>();
        // The default state has no sample, so until a fade is played the panels stay as BuildPanel
        // left them: the main one shown, the others inactive.
        built->AddState("Idle", 0);
        for (const PanelNames& names : kPanelNames) {
            const std::string path = std::string("CommandsReader/") + names.view;
            const std::string prefix = names.panel == Panel::MainPanel     ? "CommandsReaderMain"
                                       : names.panel == Panel::FunctionOne ? "CommandsReaderFunctionOne"
                                                                           : "CommandsReaderFunctionTwo";
            // The state name is what a fade is played by, for example
            // "CommandsReaderFunctionOne_FadeOut". A change here must be matched wherever the
            // fades are started.
            built->AddState(prefix + "_FadeOut", kFadeSeconds);
            // The sample goes to the state just added, so it must be set before the next AddState.
            // The path is captured by value because the controller outlives this loop.
            built->states.back().sample = [path](GameObject& owner, float t) {
                GameObject* view = owner.FindChild(path);
                if (view == nullptr) return;
                if (auto* group = view->GetComponent<engine::CanvasGroup>())
                    group->alpha = 1 - std::min(t, 1.0f);
                // Switched off only at the end, so the view stays visible while it fades: t = 0.25
                // gives alpha 0.75, and t = 1.2 is clamped to alpha 0 before the view goes
                // inactive.
                if (t >= 1) view->SetActive(false);
            };
            built->AddState(prefix + "_FadeIn", kFadeSeconds);
            built->states.back().sample = [path](GameObject& owner, float t) {
                for (const PanelNames& other : kPanelNames) {
                    GameObject* view = owner.FindChild(std::string("CommandsReader/") + other.view);
                    if (view == nullptr) continue;
                    // Compares bare names by cutting the path after its slash:
                    // "CommandsReader/MainPanelView" becomes "MainPanelView".
                    const bool isShown = view->Name() == path.substr(path.find('/') + 1);
                    view->SetActive(isShown);
                    // Only the shown panel's alpha is driven. The others are inactive, so their
                    // alpha doesn't matter until their own fade-in sets it again from t.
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

// Makes an invisible target: the object gets a collider but no image, on the layer
// LCActionBlocksAnswer names for panel colliders.
engine::Collider& DropCollider(const std::string& name, GameObject& parent, Vec2 size, Vec2 position) {
    RectTransform& rect = AnchoredRect(name, parent, kTopLeft, kTopLeft, size, position);
    rect.Owner().SetLayer(LCActionBlocksAnswer::panelColliderLayer);
    return rect.Owner().AddComponent<engine::BoxCollider2D>();
}

// One panel: header, the visible area with the scrolled blocks, its scroll bar, its drop colliders.
Scene::PanelObjects BuildPanel(RectTransform& reader, const PanelNames& names,
                               LCCommandEditorParts::PanelParts& parts) {
    const bool isMain = names.panel == Panel::MainPanel;
    RectTransform& view = RectTransform::Create(names.view, reader);
    view.Stretch();
    // A function panel starts at alpha 0 as well as inactive, so its first fade-in doesn't flash
    // at full strength.
    view.Owner().AddComponent<engine::CanvasGroup>(isMain ? 1.0f : 0.0f, true, true);

    RectTransform& header = AnchoredRect("Header", view.Owner(), kTopLeft, kTopLeft,
                                         {Scene::kReaderWidth, Scene::kHeaderHeight}, {0, 0});
    Paint(header, isMain ? theme::EditorMainHeader : theme::EditorFunctionHeader);
    // Pivoted on its left middle, 45 down: half of the 90-high header, so the text is centred in
    // it. The count and its word use the same y.
    RectTransform& title = AnchoredRect("Title", header.Owner(), kTopLeft, {0, 0.5f}, {260, 60}, {24, -45});
    parts.titleText = Ref(&LabelOn(title, 36, theme::EditorInk, engine::TextAnchor::MiddleLeft));
    // The count and its word: room for "Movimientos", twice as wide as "Moves".
    RectTransform& count = AnchoredRect("LimitText", header.Owner(), kTopLeft, {1, 0.5f}, {120, 60},
                                        {isMain ? 340.0f : 280.0f, -45});
    parts.limitText = Ref(&LabelOn(count, 36, theme::EditorInk, engine::TextAnchor::MiddleRight));
    // The count's pivot is its right edge and this one's its left, so the two meet with a gap of
    // 10: 340 and 350 on the main panel. Function panels move both 60 to the left, since their
    // header also holds a close button.
    RectTransform& move = AnchoredRect("MoveLimitText", header.Owner(), kTopLeft, {0, 0.5f}, {190, 60},
                                       {isMain ? 350.0f : 290.0f, -45});
    parts.moveLimitText = Ref(&LabelOn(move, 28, theme::EditorInk, engine::TextAnchor::MiddleLeft));
    // A still longer word shrinks rather than being cut.
    parts.moveLimitText.Get()->GetText().bestFit = true;
    parts.moveLimitText.Get()->GetText().bestFitMinSize = 16;

    // 1040 - 90 = 950. The visible area, the scroll bar and the base collider all use this height
    // and must keep doing so to stay lined up.
    const float areaHeight = Scene::kReaderHeight - Scene::kHeaderHeight;
    RectTransform& area = AnchoredRect("Viewport", view.Owner(), kTopLeft, kTopLeft,
                                       {Scene::kPanelWidth, areaHeight}, {6, -Scene::kHeaderHeight});
    Paint(area, theme::EditorPanelGround);
    // The mask sits on the area, so blocks scrolled past its edges are cut off there, while the
    // header and scroll bar, outside it, are untouched.
    area.Owner().AddComponent<engine::Mask>();
    auto& scroll = area.Owner().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // Hung by its top centre, so when the content's height changes, it grows downwards and the
    // first block stays at the top. It starts exactly as high as the visible area, with nothing to
    // scroll.
    RectTransform& content = AnchoredRect(names.content, area.Owner(), {0.5f, 1}, {0.5f, 1},
                                          {Scene::kPanelWidth, areaHeight}, {0, 0});
    scroll.content = Ref<RectTransform>(&content);
    scroll.viewport = Ref<RectTransform>(&area);
    parts.panel = Ref(&content);
    parts.scrollRect = Ref(&scroll);

    // The area ends at 6 + 520 = 526; the bar runs from 532 to 556, inside the 560-wide frame.
    // Widening the panel means moving the bar too.
    RectTransform& bar = AnchoredRect("Scrollbar", view.Owner(), kTopLeft, kTopLeft, {24, areaHeight},
                                      {532, -Scene::kHeaderHeight});
    Paint(bar, theme::EditorScrollTrack);
    RectTransform& handle = RectTransform::Create("Handle", bar);
    handle.Stretch();
    Paint(handle, theme::EditorScrollHandle);
    auto& scrollbar = bar.Owner().AddComponent<engine::Scrollbar>();
    scrollbar.direction = engine::Scrollbar::Direction::BottomToTop;
    scrollbar.handleRect = Ref<RectTransform>(&handle);
    scrollbar.targetGraphic = Ref<engine::Graphic>(handle.Owner().GetComponent<Image>());
    // The first argument is the horizontal bar, none here because the panel scrolls only
    // vertically.
    scroll.SetScrollbars(nullptr, &scrollbar);

    Scene::PanelObjects objects;
    objects.view = Ref<GameObject>(&view.Owner());
    // Both colliders hang on the view and not on the scrolled content, so they stay put while the
    // blocks move. The top strip covers the first 24 units of the base collider's rectangle, so a
    // point there lies in both.
    objects.baseCollider = Ref<engine::Collider>(&DropCollider(
        "CommandsParent", view.Owner(), {Scene::kPanelWidth, areaHeight}, {6, -Scene::kHeaderHeight}));
    engine::Collider& top =
        DropCollider("1stChildCollider", view.Owner(), {Scene::kPanelWidth, Scene::kTopStripHeight},
                     {6, -Scene::kHeaderHeight});
    objects.topCollider = Ref<engine::Collider>(&top);
    RectTransform& line = AnchoredRect("FirstBarLine", top.Owner(), kTopLeft, kTopLeft, {420, 14}, {72, -2});
    // The line lies over the place where blocks are dropped, so it must not catch the pointer.
    Paint(line, theme::Untinted, "line", false);
    line.Owner().SetActive(false);
    parts.firstBarLine = Ref(&line.Owner());
    // The main panel can't be closed, so its closeButton stays none; check the panel before using
    // that handle.
    if (!isMain) {
        BuiltButton close = MakeButton("CloseButton", header.Owner(), kTopLeft, {64, 64},
                                       {Scene::kReaderWidth - 50, -45}, theme::EditorInk, 34);
        close.text->SetText("X");
        objects.closeButton = Ref<engine::Button>(close.button);
    }
    view.Owner().SetActive(isMain);
    return objects;
}

}  // namespace

LCCommandEditorScene LCCommandEditorScene::Build(GameObject& canvas, const ViewMaker& makeView,
                                                 const EditorMaker& makeEditor) {
    LCCommandEditorScene scene;
    LCCommandEditorParts& parts = scene.parts;
    RectTransform& root = RectTransform::Create("CommandUI", canvas);
    root.Stretch();
    auto& animator = root.Owner().AddComponent<engine::Animator>(FadeController());
    // The view is added while the record is still empty, so a maker must not expect any widgets
    // yet; they arrive with SetParts at the end.
    LCCommandUIManager& view =
        makeView ? makeView(root.Owner()) : root.Owner().AddComponent<LCCommandUIManager>();
    scene.view = Ref<LCCommandUIManager>(&view);
    parts.commandUIObj = Ref(&root.Owner());
    parts.commandsReaderAnimator = Ref(&animator);

    RectTransform& buttons = AnchoredRect("ButtonsContainer", root.Owner(), kTopLeft, kTopLeft,
                                          {kPaletteWidth, kCanvasHeight - 2 * kMargin}, {kMargin, -kMargin});
    Paint(buttons, theme::EditorPaletteGround);
    RectTransform& palette = RectTransform::Create("Palette", buttons);
    palette.Stretch();
    // Three columns in a width of 460: padding takes 32 and the two gaps 16, which leaves 412, so
    // a block wider than about 137 would overflow.
    auto& grid = palette.Owner().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {CommandBlockTemplates::paletteBlockSize, CommandBlockTemplates::paletteBlockSize};
    grid.spacing = {8, 8};
    grid.padding = {16, 16, 16, 16};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    parts.buttonsContainer = Ref(&buttons.Owner());
    parts.answerBlockContainer = Ref(&palette.Owner());

    // The fade paths begin with this name, and the panel views must be its direct children to be
    // found.
    RectTransform& reader = AnchoredRect("CommandsReader", root.Owner(), {1, 1}, {1, 1},
                                         {kReaderWidth, kReaderHeight}, {-kMargin, -kMargin});
    for (const PanelNames& names : kPanelNames) {
        // The two maps are filled side by side: parts.panels[...] creates the record that
        // BuildPanel fills by reference, while the returned objects go to scene.panels.
        scene.panels[names.panel] = BuildPanel(reader, names, parts.panels[names.panel]);
    }

    // At the foot of the stage, between the palette and the panels.
    const float stageMiddle = (kMargin + kPaletteWidth + kCanvasWidth - kMargin - kReaderWidth) / 2;
    // The stage runs from 480 to 1340, so its middle is 910; measured from the canvas's centre at
    // 960 that is -50. The height is -(540 - 100) = -440.
    const Vec2 buttonPlace{stageMiddle - kCanvasWidth / 2, -(kCanvasHeight / 2 - 100)};
    const Vec2 middle{0.5f, 0.5f};
    // The pictures give the colours; the run button's looks tint them white or faded.
    BuiltButton run = MakeButton("RunButton_Single", root.Owner(), middle, {300, 110}, buttonPlace,
                                 theme::Untinted, 44, "button_run");
    BuiltButton runTogether = MakeButton("RunButton_Collaboration", root.Owner(), middle, {300, 110},
                                         buttonPlace, theme::Untinted, 44, "button_run");
    BuiltButton stop = MakeButton("StopButton", root.Owner(), middle, {300, 110}, buttonPlace,
                                  theme::Untinted, 44, "button_stop");
    // The three buttons share one place, so at most one should be active at a time. All start
    // hidden, and the view shows the one that fits.
    for (const BuiltButton* button : {&run, &runTogether, &stop}) button->button->Owner().SetActive(false);
    parts.runButtonSingle = Ref(run.button);
    parts.runButtonTextSingle = Ref(run.text);
    parts.runButtonImageSingle = Ref(run.image);
    // The same label as runButtonTextSingle: text set through either handle shows through both.
    parts.runBtnText = Ref(run.text);
    parts.runButtonCollaboration = Ref(runTogether.button);
    parts.stopButton = Ref(stop.button);
    parts.stopBtnText = Ref(stop.text);

    RectTransform& dragLayer = RectTransform::Create("DragLayer", root);
    dragLayer.Stretch();
    parts.answerBlockAnswerContainer = Ref(&dragLayer.Owner());
    RectTransform& pickers = RectTransform::Create("TempLoopIf", root);
    pickers.Stretch();
    // The backdrop fills the layer and catches the pointer, so a click beside an open picker lands
    // on its button and reaches OnTempLoopIfContainerBtnClick instead of the blocks beneath.
    Paint(pickers, theme::Untinted, "backdrop");
    auto& backdrop = pickers.Owner().AddComponent<engine::Button>();
    pickers.Owner().SetActive(false);
    parts.tempLoopIfContainer = Ref(&pickers.Owner());

    // Off the canvas's left edge: where a call block's drag starts, out of sight.
    GameObject& editorObject = GameObject::Create("CommandEditor", &root.Owner());
    // -1920 * 0.65 = -1248 from the centre, 288 beyond the left edge at -960. New placed blocks
    // copy this position, so moving the editor moves where they first appear.
    editorObject.GetTransform().SetLocalPosition({-kCanvasWidth * 0.65f, 0, 0});
    LCCommandManager& editor =
        makeEditor ? makeEditor(editorObject) : editorObject.AddComponent<LCCommandManager>();
    scene.editor = Ref<LCCommandManager>(&editor);

    // Handed over only now that every handle is filled, and before the editor gets the view, so
    // the editor never works with a view that lacks its widgets.
    view.SetParts(parts);
    // ShowCommandsForLevel reads these sprites back from the view when it makes the palette's call
    // blocks, so they must be set before a level is shown.
    view.SetFunctionBlockSprites(CommandBlockTemplates::FunctionBlockSprite(
                                     commands::CommandDetails::CommandActions::FunctionOne, false),
                                 CommandBlockTemplates::FunctionBlockSprite(
                                     commands::CommandDetails::CommandActions::FunctionOne, true),
                                 CommandBlockTemplates::FunctionBlockSprite(
                                     commands::CommandDetails::CommandActions::FunctionTwo, false),
                                 CommandBlockTemplates::FunctionBlockSprite(
                                     commands::CommandDetails::CommandActions::FunctionTwo, true));
    editor.SetUIManager(&view);
    for (const auto& [panel, objects] : scene.panels) {
        editor.SetPanelColliders(panel, objects.baseCollider.Get(), objects.topCollider.Get());
    }
    backdrop.onClick.AddListener(
        engine::WeakCallback(editor, &LCCommandManager::OnTempLoopIfContainerBtnClick));
    // Used without a check because BuildPanel gives both function panels a close button; the same
    // line for the main panel would reach through an empty handle.
    scene.panels[Panel::FunctionOne].closeButton->onClick.AddListener(
        engine::WeakCallback(editor, &LCCommandManager::OnCloseFunctionOnePanelBtnClick));
    scene.panels[Panel::FunctionTwo].closeButton->onClick.AddListener(
        engine::WeakCallback(editor, &LCCommandManager::OnCloseFunctionTwoPanelBtnClick));
    return scene;
}

}  // namespace tw::editor

/*
 * Builds the command blocks' object trees in code: a palette block, and a placed block that may
 * carry a body, a count or condition area and a picker. FillRegistry hands the registry a pair of
 * builders for each command family and the pictures for each action. A placed block starts from
 * the common parts; loops and ifs then add their header parts and their own component to the same
 * root. Components receive their parts through setters once those exist, and clicks on the count
 * area and the options reach them through a Ref.
 */
#include "editor/CommandBlockTemplates.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocks.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::editor {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using Actions = commands::CommandDetails::CommandActions;
using Family = commands::CommandDetails::CommandType;
using ui::AnchoredRect;
using ui::LabelOn;
namespace theme = ui::theme;

namespace {

// Anchors and pivots are fractions of a rect with y pointing up, so from a top-left anchor a
// negative y offset moves a part down into the block.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

// An empty name gives the image an empty path, for a picture that is not known while the block is
// being built. Parts that only decorate pass false for catchesPointer, so they do not take the
// pointer from what lies beneath them.
Image& AddPicture(RectTransform& rect, std::string_view name, bool catchesPointer = true) {
    Image& image = rect.Owner().AddComponent<Image>(CommandBlockTemplates::Picture(name));
    image.raycastTarget = catchesPointer;
    return image;
}

// A nine-sliced picture that keeps its rounded corners however the block is sized.
Image& AddSlicedPicture(RectTransform& rect, std::string_view name, Image::Border border) {
    // The picture catches the pointer, as AddPicture does by default; a caller that wants a mere
    // decoration has to clear raycastTarget on the result, as the tube lock does.
    Image& image = AddPicture(rect, name);
    image.type = Image::Type::Sliced;
    image.border = border;
    return image;
}

// Every named family has its case; the return after the switch covers a value outside them and
// falls back to the picture of the Actions family.
std::string_view BodyPicture(Family family) {
    switch (family) {
        case Family::Directional:
            return "block_directional";
        case Family::Actions:
            return "block_actions";
        case Family::Loop:
            return "body_loop";
        case Family::If:
            return "body_if";
        case Family::Function:
            return "block_function";
    }
    return "block_actions";
}

// Rects placed as ui::AnchoredRect places them, one after another under one parent, whose rect is
// measured once for all: a new rect, or a change to one, alters neither the parent's rect nor its size.
class Siblings {
public:
    // Keeps a reference to the parent, so the helper must not outlive it; here it stays a local of
    // the building functions.
    explicit Siblings(RectTransform& parent) : parent(parent) {}
    RectTransform& Add(std::string name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
        RectTransform& rect = RectTransform::Create(std::move(name), parent.Owner());
        // The measure is taken through the first child, since MeasureParent is asked of a child
        // rect, and is then reused for the later ones. The parent must therefore have its final
        // size before the first Add.
        if (!measured) measured = rect.MeasureParent();
        rect.Place(anchor, pivot, size, position, *measured);
        return rect;
    }
    // The rects under `child`, one of these, measured from this measure (the steps of MeasureParent
    // with the parent's size known); `child` is not to change while rects are added under it.
    Siblings Under(RectTransform& child) {
        // Works even before anything was added here, as the child can supply the missing measure
        // of the parent.
        if (!measured) measured = child.MeasureParent();
        Siblings below(child);
        // The box is left empty at first because it is worked out from the size, which is itself
        // derived from the parent's size on this line.
        below.measured = RectTransform::ParentMeasure{&child, child.SizeIn(measured->size), {}};
        below.measured->box = child.RectOfSize(below.measured->size);
        return below;
    }

private:
    RectTransform& parent;
    std::optional<RectTransform::ParentMeasure> measured;
};

// The parts every placed block has: icon, label, insertion line, running highlight, lock band.
LCActionBlocksAnswer::Parts BuildCommonParts(RectTransform& root, float iconX, float labelX) {
    // iconX is the centre of the 72 wide icon and labelX the left edge of the label. With 62 and
    // 110 the icon spans 26 to 98, which leaves a gap of 12 before the text.
    LCActionBlocksAnswer::Parts parts;
    Siblings under(root);
    RectTransform& icon = under.Add("Icon", kTopLeft, kCentre, {72, 72}, {iconX, -50});
    parts.actionImage = &AddPicture(icon, "", false);
    RectTransform& label = under.Add("Label", kTopLeft, {0, 0.5f}, {260, 60}, {labelX, -48});
    parts.actionText = &LabelOn(label, 34, theme::LightInk, engine::TextAnchor::MiddleLeft);
    // Anchored at the block's bottom left with its pivot at its own top left, the insertion line
    // hangs outside the block, from 4 to 18 below the bottom edge. It marks the place after this
    // block and starts hidden.
    RectTransform& line = under.Add("Line", {0, 0}, {0, 1}, {420, 14}, {20, -4});
    AddPicture(line, "line", false);
    line.Owner().SetActive(false);
    parts.line = &line.Owner();
    // Centred 34 left of the block's edge and 56 wide, the highlight spans 62 to 6 outside it, so
    // it covers neither icon nor label.
    RectTransform& highlight = under.Add("Highlight", kTopLeft, kCentre, {56, 56}, {-34, -50});
    AddPicture(highlight, "highlight", false);
    highlight.Owner().SetActive(false);
    parts.arrowHighlight = &highlight.Owner();
    // The holder has no size of its own: the tube starts at its left end and is centred on its
    // height, and the padlock sits on the tube's right end. The holder is what is switched off
    // here, while the block is handed the tube inside it.
    RectTransform& band = under.Add("TubeLockHolder", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    Siblings inBand = under.Under(band);
    RectTransform& tube = inBand.Add("TubeLock", {0, 0}, {0, 0.5f}, {140, 30}, {0, 0});
    AddSlicedPicture(tube, "tube_lock", {18, 18, 18, 18}).raycastTarget = false;
    RectTransform& padlock = inBand.Under(tube).Add("Padlock", {1, 0.5f}, kCentre, {40, 40}, {0, 0});
    AddPicture(padlock, "lock", false);
    band.Owner().SetActive(false);
    parts.tubeLock = &tube;
    return parts;
}

engine::BoxCollider2D& AddTrigger(GameObject& object) {
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    collider.SetTrigger(false);  // a block turns its trigger on while it is dragged
    return collider;
}

// The count area is returned beside the parts because the loop and if builders still have to give
// it a picture and a click handler; the parts go on to the component's SetParts.
struct Header {
    RectTransform* countArea = nullptr;
    WithChildActionBlockBase::Parts parts;
};

// The header's count or condition area (a button in the collider's right buffer), the body
// holder, the marker and collider under the body, and the picker's home and options grid.
Header BuildWithChildParts(RectTransform& root, std::string_view headerIcon, float pickerWidth) {
    Header header;
    Siblings under(root);
    RectTransform& icon = under.Add("HeaderIcon", kTopLeft, kCentre, {64, 64}, {62, -50});
    AddPicture(icon, headerIcon, false);
    RectTransform& area = under.Add("CountArea", {1, 1}, kCentre, {84, 84}, {-58, -50});
    // The button is added without a handler, since the component that answers the click does not
    // exist yet; the loop and if builders fetch it again with GetComponent.
    area.Owner().AddComponent<engine::Button>();
    header.countArea = &area;
    // A point without size at the middle of the header's lower edge, with its pivot at the top, so
    // that what is placed in the body extends downwards from the header.
    RectTransform& body =
        under.Add("Body", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, -CommandBlockTemplates::headerHeight});
    header.parts.childParent = &body.Owner();
    RectTransform& bottomLine = under.Add("BottomLine", {0, 0}, {0, 1}, {420, 14}, {20, -4});
    AddPicture(bottomLine, "line", false);
    bottomLine.Owner().SetActive(false);
    header.parts.bottomLine = &bottomLine.Owner();
    RectTransform& bottom = under.Add("BottomCollider", {0, 0}, {0, 0}, {0, 40}, {0, 0});
    // Add gave the strip a fixed anchor and no width. Stretching the anchors from the left to the
    // right corner makes its width follow the block's, and the size delta of 0 by 40 then means
    // exactly the block's width and 40 high.
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.SetSizeDelta({0, 40});
    // The strip shares the layer of placed blocks, so a search on that layer can meet the lower
    // end of a loop or an if as well as the blocks themselves.
    bottom.Owner().SetLayer(LCActionBlocksAnswer::placedBlockLayer);
    header.parts.bottomCollider = &bottom.Owner().AddComponent<engine::BoxCollider2D>();
    Siblings inArea = under.Under(area);
    RectTransform& lock = inArea.Add("LockIcon", {1, 1}, kCentre, {40, 40}, {-4, -4});
    AddPicture(lock, "lock", false);
    lock.Owner().SetActive(false);
    header.parts.lockIcon = &lock.Owner();
    // A sizeless object at the count area's centre that serves as the picker's parent and is
    // handed over with it as the picker's home.
    RectTransform& home = inArea.Add("PickerHome", kCentre, kCentre, {0, 0}, {0, 0});
    header.parts.pickerHome = &home.Owner();
    // The options open below the header and to the left of the count, over the panel.
    RectTransform& picker = inArea.Under(home).Add("Picker", kCentre, {1, 1}, {pickerWidth, 760}, {40, 0});
    auto& grid = picker.Owner().AddComponent<engine::GridLayoutGroup>();
    // The picker's top edge lies level with the count's centre, so the inset pushes the first row
    // of options down from there.
    grid.padding.top = WithChildActionBlockBase::normalOptionGridTopInset;
    grid.childAlignment = engine::TextAnchor::UpperRight;
    // Only the kind of constraint is set here; the number of columns, the cell size and the
    // spacing differ between loop and if, and each builder sets its own.
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    picker.Owner().SetActive(false);
    header.parts.picker = &picker.Owner();
    header.parts.optionGrid = &grid;
    return header;
}

void BuildLoopParts(RectTransform& root) {
    // The picker's width must match the grid set further down: three cells of 112 and two gaps of
    // 16 make 368. A change to the cell size, spacing or column count there needs the same change
    // here.
    Header header = BuildWithChildParts(root, "icon_loop", 3 * 112 + 2 * 16);
    AddPicture(*header.countArea, "badge");
    RectTransform& number =
        AnchoredRect("LoopNumber", header.countArea->Owner(), kCentre, kCentre, {84, 84}, {0, 0});
    auto& numberText = number.Owner().AddComponent<engine::Text>("1", 44);
    numberText.colour = theme::LoopCountInk;
    numberText.alignment = engine::TextAnchor::MiddleCentre;
    numberText.raycastTarget = false;
    auto& loop = root.Owner().AddComponent<LCLoopActionBlock>();
    loop.SetParts(header.parts);
    loop.SetLoopNumberText(&numberText);
    // The click handlers hold this Ref instead of a bare pointer, so that a click can be checked
    // against whether the block still lives.
    const engine::Ref<LCLoopActionBlock> self(&loop);
    header.countArea->Owner().GetComponent<engine::Button>()->onClick.AddListener(
        engine::WeakCallback(self, &LCLoopActionBlock::OpenLoopCounterPanel));
    auto& grid = *header.parts.optionGrid;
    grid.cellSize = {112, 112};
    grid.spacing = {16, 16};
    grid.constraintCount = 3;
    // Six options in three columns make two rows, filled in this order. The endless loop is an
    // ordinary entry whose count is the special value infiniteCount.
    const std::array<std::pair<int, const char*>, 6> options = {
        {{1, "option_loop_1"},
         {2, "option_loop_2"},
         {3, "option_loop_3"},
         {4, "option_loop_4"},
         {5, "option_loop_5"},
         {LCLoopActionBlock::infiniteCount, "option_loop_forever"}}};
    for (const auto& [count, picture] : options) {
        // Created without anchors or a size, because the grid lays the options out in its cells.
        // The count is captured by value below, as each handler outlives its pass through the
        // loop.
        RectTransform& option = RectTransform::Create("Loop" + std::to_string(count), *header.parts.picker);
        AddPicture(option, picture);
        option.Owner().AddComponent<engine::Button>().onClick.AddListener(
            engine::IfAlive(self, [count](LCLoopActionBlock& block) { block.SetLoopCount(count); }));
    }
}

void BuildIfParts(RectTransform& root) {
    // Two cells of 190 and one gap of 16 make the picker 396 wide, in step with the two-column
    // grid set below.
    Header header = BuildWithChildParts(root, "icon_if", 2 * 190 + 16);
    LCIfActionBlock::ConditionParts condition;
    condition.ifImage = &AddPicture(*header.countArea, "condition_crystal");
    // These pictures, the options' pictures below and the condition enum share one order, so a new
    // or moved condition has to be changed in all of them together.
    condition.ifConditionImages = {CommandBlockTemplates::Picture("condition_crystal"),
                                   CommandBlockTemplates::Picture("condition_left"),
                                   CommandBlockTemplates::Picture("condition_right"),
                                   CommandBlockTemplates::Picture("condition_blocked")};
    // The component is added before the options are made because their handlers need a Ref to it;
    // its parts follow at the end, when the texts and objects have been filled in.
    auto& ifBlock = root.Owner().AddComponent<LCIfActionBlock>();
    const engine::Ref<LCIfActionBlock> self(&ifBlock);
    header.countArea->Owner().GetComponent<engine::Button>()->onClick.AddListener(
        engine::WeakCallback(self, &LCIfActionBlock::OpenConditionPanel));
    auto& grid = *header.parts.optionGrid;
    grid.cellSize = {190, 170};
    grid.spacing = {16, 16};
    grid.constraintCount = 2;
    const std::array<const char*, LCIfActionBlock::conditionCount> pictures = {
        "condition_crystal", "condition_left", "condition_right", "condition_blocked"};
    // Index i is zero-based while the conditions start at 1: i = 2 builds "Condition3" with the
    // picture condition_right and chooses the enum value 3.
    for (int i = 0; i < LCIfActionBlock::conditionCount; ++i) {
        RectTransform& option =
            RectTransform::Create("Condition" + std::to_string(i + 1), *header.parts.picker);
        // Unlike a loop's option, this one keeps its picture in a child so that a text fits below:
        // 112 for the picture and 52 for the text leave 6 free in the cell's height of 170.
        RectTransform& picture =
            AnchoredRect("Picture", option.Owner(), {0.5f, 1}, {0.5f, 1}, {112, 112}, {0, 0});
        AddPicture(picture, pictures[i]);
        RectTransform& text = AnchoredRect("Text", option.Owner(), {0.5f, 0}, {0.5f, 0}, {190, 52}, {0, 0});
        condition.conditionTexts[i] = &LabelOn(text, 24, theme::EditorInk, engine::TextAnchor::MiddleCentre);
        condition.conditionsObject[i] = &option.Owner();
        const auto chosen = static_cast<commands::CommandDetails::IfTypeEnum>(i + 1);
        option.Owner().AddComponent<engine::Button>().onClick.AddListener(
            engine::IfAlive(self, [chosen](LCIfActionBlock& block) { block.SetCondition(chosen); }));
    }
    ifBlock.SetParts(header.parts);
    ifBlock.SetConditionParts(condition);
}

}  // namespace

std::string CommandBlockTemplates::Picture(std::string_view name) {
    // An empty name stays empty instead of turning into the bare folder path, so "no picture"
    // survives the call; "lock" becomes "CommandBlocks/lock".
    if (name.empty()) return {};
    // One allocation: every part of every block names its picture through here.
    constexpr std::string_view kFolder = "CommandBlocks/";
    std::string path;
    path.reserve(kFolder.size() + name.size());
    path.append(kFolder).append(name);
    return path;
}

// Any call other than FunctionTwo gets the picture of function one. FunctionTwo with isDim set
// gives "CommandBlocks/palette_function_two_dim".
std::string CommandBlockTemplates::FunctionBlockSprite(CommandActions call, bool isDim) {
    const std::string base = call == Actions::FunctionTwo ? "palette_function_two" : "palette_function_one";
    return Picture(isDim ? base + "_dim" : base);
}

GameObject* CommandBlockTemplates::BuildPaletteBlock(GameObject& parent, CommandType family) {
    RectTransform& root =
        AnchoredRect("PaletteBlock", parent, kCentre, kCentre, {paletteBlockSize, paletteBlockSize}, {0, 0});
    // The root's own picture starts empty and is handed to the view below. It is the one part of
    // the palette block that catches the pointer; the badge and its count let it through.
    Image& picture = AddPicture(root, "");
    // Centred 10 inside the top right corner and 52 wide, the badge reaches 16 beyond the block on
    // both sides of that corner.
    RectTransform& badge = AnchoredRect("CountBadge", root.Owner(), {1, 1}, kCentre, {52, 52}, {-10, -10});
    AddPicture(badge, "badge", false);
    RectTransform& count = AnchoredRect("Count", badge.Owner(), kCentre, kCentre, {52, 52}, {0, 0});
    auto& countText = count.Owner().AddComponent<engine::Text>("", 28);
    countText.colour = theme::EditorInk;
    countText.alignment = engine::TextAnchor::MiddleCentre;
    countText.raycastTarget = false;
    auto& view = root.Owner().AddComponent<LCActionBlocksUIManager>();
    view.SetParts(&badge.Owner(), &picture, &countText);
    // Function blocks get their own component class here, the other families the plain one; the
    // cast brings both branches to the same reference type.
    LCActionBlocks& block =
        family == Family::Function
            ? static_cast<LCActionBlocks&>(root.Owner().AddComponent<FunctionActionBlock>())
            : root.Owner().AddComponent<LCActionBlocks>();
    block.SetUIManager(&view);
    return &root.Owner();
}

// Loops and ifs start taller than other blocks, with room for an empty body, and their header icon
// replaces the common one, which is why the label starts at 104 instead of 110.
GameObject* CommandBlockTemplates::BuildPlacedBlock(GameObject& parent, CommandType family) {
    const bool holdsBody = family == Family::Loop || family == Family::If;
    const float height = holdsBody ? emptyWithChildHeight : placedBlockHeight;
    RectTransform& root =
        AnchoredRect("Block", parent, kTopLeft, kTopLeft, {placedBlockWidth, height}, {0, 0});
    if (holdsBody) {
        AddSlicedPicture(root, BodyPicture(family), {24, 100, 40, 44});
    } else {
        AddSlicedPicture(root, BodyPicture(family), {32, 32, 32, 32});
    }
    LCActionBlocksAnswer::Parts parts = BuildCommonParts(root, 62, holdsBody ? 104 : 110);
    parts.boxCollider = &AddTrigger(root.Owner());
    // BuildCommonParts hung the insertion line below the block. Here it moves under the header and
    // in by 20, and it is 20 shorter, so its right end stays at 440.
    if (holdsBody) {
        // The header's own icon says what the block is; the registry gives loops and ifs none.
        parts.actionImage->Owner().SetActive(false);
        // A drop on the header goes first into the body: the marker shows at the body's top.
        parts.line->GetComponent<RectTransform>()->Place(kTopLeft, kTopLeft, {400, 14},
                                                         {40, -headerHeight - 1});
    }
    auto& block = root.Owner().AddComponent<LCActionBlocksAnswer>();
    block.SetParts(parts);
    // The root already carries its placed-block component with the common parts set when the loop
    // or if component joins it; other families need nothing more.
    if (family == Family::Loop) {
        BuildLoopParts(root);
    } else if (family == Family::If) {
        BuildIfParts(root);
    }
    return &root.Owner();
}

void CommandBlockTemplates::FillRegistry(GameSceneAssetRef& registry, engine::Camera* cameraForInteraction) {
    std::vector<GameSceneAssetRef::CommandTypePrefabMapping> templates;
    for (Family family : {Family::Directional, Family::Actions, Family::Loop, Family::If, Family::Function}) {
        // The family is captured by value because the builders are called after this loop has
        // ended.
        templates.push_back({family,
                             [family](GameObject& parent) { return BuildPaletteBlock(parent, family); },
                             [family](GameObject& parent) { return BuildPlacedBlock(parent, family); }});
    }
    registry.SetCommandTypePrefabMappingList(std::move(templates));
    const auto entry = [](Actions action, std::string_view palette, std::string_view icon) {
        return GameSceneAssetRef::CommandUIMapping{action, Picture(palette), Picture(icon)};
    };
    // One entry for each action: the palette picture first, then the icon of the placed block. The
    // four directions share one icon, and the empty names of Loop and If remain empty paths.
    registry.SetCommandUIMappingList({
        entry(Actions::Up, "palette_up", "icon_move"),
        entry(Actions::Down, "palette_down", "icon_move"),
        entry(Actions::Left, "palette_left", "icon_move"),
        entry(Actions::Right, "palette_right", "icon_move"),
        entry(Actions::RotateLeft, "palette_turn_left", "icon_turn_right"),
        entry(Actions::RotateRight, "palette_turn_right", "icon_turn_right"),
        entry(Actions::Forward, "palette_forward", "icon_forward"),
        entry(Actions::Collect, "palette_collect", "icon_collect"),
        entry(Actions::Jump, "palette_jump", "icon_jump"),
        entry(Actions::Loop, "palette_loop", ""),
        entry(Actions::If, "palette_if", ""),
        entry(Actions::Stop, "palette_stop", "icon_stop"),
        entry(Actions::FunctionOne, "palette_function_one", "icon_function_one"),
        entry(Actions::FunctionTwo, "palette_function_two", "icon_function_two"),
    });
    registry.SetCameraForInteraction(cameraForInteraction);
}

}  // namespace tw::editor

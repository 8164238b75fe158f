/*
 * Builds the widget tree from the canvas down and stores handles to the parts in the matching
 * ResultPanel fields, which is how the component reaches its widgets. Small helpers make the two
 * animator controllers, using the names ResultPanel itself declares, and assemble the slider from
 * track, fill and handle. Input flows the other way: the slider and the buttons call the panel's
 * handlers through callbacks that do nothing once the panel is gone. The visible layer is switched
 * off last, when everything is wired.
 */
#include "screens/game/ResultPanelScreen.h"

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/game/GamePictures.h"
#include "screens/game/ResultPanel.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::session {

using tw::engine::GameObject;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using namespace tw::ui;
using namespace GamePictures;
using engine::Ref;

namespace {

// The sizes and positions in Build are chosen against this space: the 860-high board, centred,
// leaves (1080 - 860) / 2 = 110 above and below.
constexpr Vec2 kDesign{1920, 1080};

std::shared_ptr<const engine::AnimatorController> PanelAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0);
    controller->AddState(ResultPanel::kOpenState, 0.4f);
    return controller;
}

// The state and the parameter happen to share the text "Fill" but are registered separately; the
// parameter's name must stay the constant the panel declares.
std::shared_ptr<const engine::AnimatorController> FillColours() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Fill", 0, true);
    controller->AddParameter(ResultPanel::kFillParameter, engine::AnimatorController::ParameterType::Int);
    return controller;
}

// The slider across its group: the track pressed along, the fill and the handle.
engine::Slider& MakeSlider(GameObject& group, Vec2 position) {
    // The track is the object that will carry the Slider, so its 700-wide rectangle is the path
    // the value runs along.
    GameObject& track = ColourPanel("DifficultySlider", group, {700, 36}, position, theme::hue::Parchment);
    engine::RectTransform& fill = engine::RectTransform::Create("Fill", track);
    fill.Stretch();
    // Not a raycast target, so a press on the coloured part goes through to the track.
    fill.Owner().AddComponent<engine::Image>("", theme::hue::Grass).raycastTarget = false;
    engine::RectTransform& handleArea = engine::RectTransform::Create("HandleArea", track);
    handleArea.Stretch();
    // The knob stands out of the thin track, and a finger grabs it there: it catches touches for
    // the slider it belongs to.
    engine::RectTransform& handle = PlacedRect("Handle", handleArea.Owner(), {56, 72}, {0, 0});
    // Left a raycast target, unlike the fill: at 72 high on a 36-high track the knob reaches 18
    // past each edge, where the track itself cannot be hit.
    handle.Owner().AddComponent<engine::Image>("", theme::hue::Tangerine);
    auto& slider = track.AddComponent<engine::Slider>();
    slider.fillRect = Ref(&fill);
    slider.handleRect = Ref(&handle);
    return slider;
}

// The buttons' captions, in the language of the scene's start.
std::string Word(const char* key) {
    // Without a language manager the key itself becomes the caption, so a button still reads BACK
    // or NEXT.
    LanguageManager* language = LanguageManager::Instance();
    return language != nullptr ? language->GetWord(key) : key;
}

}  // namespace

ResultPanel& ResultPanelScreen::Build() {
    engine::Canvas& canvas = FittedCanvas("ResultPanelCanvas", kSortingOrder, kDesign);
    GameObject& root = canvas.Owner();
    // The component sits on the canvas root, not on the layer it shows and hides. Its own object
    // stays active while the panel is hidden, which its reveal routine needs to be able to run.
    auto& panel = root.AddComponent<ResultPanel>();

    // Everything visible hangs under this layer, so its one active flag shows or hides the whole
    // panel.
    GameObject& layer = TouchBlocker("ResultPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", layer, {1100, 860}, {0, 0}, theme::Board);
    Round(board);
    board.AddComponent<engine::Animator>(PanelAnimation());
    panel.resultPanel = Ref(&layer);
    panel.playResultPanelAnimator = Ref(board.GetComponent<engine::Animator>());

    ui::TextLabel& title = Label("ResultTitle", board, {900, 60}, {0, 380}, 44);
    ui::TextLabel& completed = Label("MissionCompleted", board, {900, 50}, {0, 320}, 30);
    panel.areaValue = Ref(&Label("AreaValue", board, {900, 60}, {0, 260}, 40));

    GameObject& starGroup = PlacedRect("Stars", board, {600, 140}, {0, 140}).Owner();
    // The offset i - 1 puts the three slots at -180, 0 and 180 around the group's centre.
    for (int i = 0; i < 3; ++i) {
        // The middle star stands higher and larger, as on a podium.
        const bool middle = i == 1;
        const Vec2 size = middle ? Vec2{150, 150} : Vec2{124, 124};
        GameObject& slot = PictureBox("StarSlot" + std::to_string(i + 1), starGroup, Picture("Star_Empty"),
                                      size, {static_cast<float>(i - 1) * 180, middle ? 14.0f : -6.0f})
                               .Owner();
        // The gold star is a child of its empty slot, with the same size and no offset, so it
        // covers the slot when active and leaves the empty outline when hidden.
        GameObject& star =
            PictureBox("Star" + std::to_string(i + 1), slot, Picture("Star_Gold"), size, {0, 0}).Owner();
        panel.stars[static_cast<std::size_t>(i)] = Ref(&star);
    }
    panel.starParent = Ref(&starGroup);

    // Both columns share one parent, so the reveal can show crystals and steps with a single
    // switch.
    GameObject& counts = PlacedRect("CrystalsAndSteps", board, {900, 120}, {0, -10}).Owner();
    ui::TextLabel& crystalLabel = Label("CrystalLabel", counts, {400, 50}, {-220, 30}, 28);
    ui::TextLabel& stepsLabel = Label("StepsLabel", counts, {400, 50}, {220, 30}, 28);
    panel.crystalText = Ref(&Label("CrystalText", counts, {400, 60}, {-220, -30}, 40));
    panel.stepsCountText = Ref(&Label("StepsCountText", counts, {400, 60}, {220, -30}, 40));
    panel.crystalsAndSteps = Ref(&counts);

    GameObject& rating = PlacedRect("Difficulty", board, {900, 180}, {0, -170}).Owner();
    ui::TextLabel& comment = Label("DifficultyLabel", rating, {900, 50}, {0, 60}, 28);
    // Centred at -80, the 700-wide track ends at 270; the word beside it, 180 wide at 370, begins
    // at 280.
    engine::Slider& slider = MakeSlider(rating, {-80, -20});
    panel.slideText = Ref(&Label("SlideText", rating, {180, 60}, {370, -20}, 32));
    rating.AddComponent<engine::Animator>(FillColours());
    panel.difficultyColorAnimator = Ref(rating.GetComponent<engine::Animator>());
    panel.difficultyScrollbar = Ref(&slider);
    panel.difficulty = Ref(&rating);
    // The new value is dropped because the handler takes none. Values set by code arrive here as
    // well as drags.
    slider.onValueChanged.AddListener(engine::IfAlive(
        Ref(&panel), [](ResultPanel& live, float) { live.OnDifficultyScrollValueChanged(); }));

    GameObject& light = ColourPanel("PointerLight", board, {1100, 100}, {0, -330}, theme::PointerGlow);
    // The highlight shares its place with the buttons and must not take their touches.
    light.GetComponent<engine::Image>()->raycastTarget = false;
    // Hidden here because InitResultPanel leaves the highlight in whatever state it finds.
    light.SetActive(false);
    panel.pointerLight = Ref(&light);

    // Three 280-wide buttons at -320, 0 and 320 leave gaps of 40 and fill 920 of the row's 1000.
    GameObject& buttons = PlacedRect("PanelButtons", board, {1000, 100}, {0, -330}).Owner();
    ButtonParts menu = CardButton("MainMenuButton", buttons, {280, 90}, {-320, 0}, "Button_Blue",
                                  WeakCallback(panel, &ResultPanel::OnClickMainMenuButton));
    menu.label.SetText(Word("BACK"));
    CardButton("RestartButton", buttons, {280, 90}, {0, 0}, "Button_Yellow",
               WeakCallback(panel, &ResultPanel::OnClickRestartButton))
        .label.SetText(Word("TRY_AGAIN"));
    ButtonParts next = CardButton("NextButton", buttons, {280, 90}, {320, 0}, "Button_Green",
                                  WeakCallback(panel, &ResultPanel::OnClickNextButton));
    next.label.SetText(Word("NEXT"));
    for (ui::TextLabel* light : {&menu.label, &next.label}) light->GetText().colour = theme::LightInk;
    panel.nextLevelButton = Ref(&next.object);
    panel.panelButtons = Ref(&buttons);

    // The order matters: OnLangChanged fills these labels by position, and index 3 has to be the
    // steps label, whose caption depends on the kind of game.
    panel.localizedLabels = {Ref(&title), Ref(&completed), Ref(&crystalLabel), Ref(&stepsLabel),
                             Ref(&comment)};
    layer.SetActive(false);
    return panel;
}

}  // namespace tw::session

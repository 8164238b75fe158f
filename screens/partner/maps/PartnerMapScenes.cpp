/*
 * Builds two screens as trees of objects in code and wires them to the components that run them.
 * The scene manager calls a builder when a scene loads; the builder makes a canvas, puts the
 * managing component on its root, and hands root and manager to helpers that add children and
 * store Refs to them in the manager's public fields. Taps travel back through callbacks bound to
 * the component they call, so the component has to exist before its buttons. Lists of unknown
 * length are not filled here: the managers get a building function instead and call it for each
 * entry once data is there.
 */
#include "screens/partner/maps/PartnerMapScenes.h"

#include <string>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/partner/maps/ChooseLevelManager.h"
#include "screens/partner/maps/LevelDeveloperMode.h"
#include "screens/partner/maps/LevelMapManager.h"
#include "screens/partner/maps/LevelMapPaging.h"
#include "screens/partner/maps/StageMapClouds.h"
#include "screens/partner/maps/StageMapObjects.h"
#include "screens/partner/maps/TeacherInvitation.h"
#include "screens/settings/SettingsPanelScreens.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollRectSnap.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

using tw::engine::GameObject;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using namespace tw::ui;
using tw::engine::Image;
using tw::engine::Ref;

namespace {

// The width doubles as the width of one stage page, so a page fills the view exactly and the
// scroll content is a whole number of these widths.
constexpr Vec2 kDesign{1280, 720};
constexpr int kMapSortingOrder = 10;
constexpr int kErrorSortingOrder = 1100;  // over the application-wide loading screen
constexpr const char* kPictures = "Images/Partner/";

std::string Picture(const std::string& name) { return kPictures + name; }
// Looks the word up at the moment of the call. A label filled with it holds finished text, not the
// key, and so stays in the language that was set when the scene was built unless someone writes to
// it again.
std::string Word(const char* key) { return LanguageManager::Instance()->GetWord(key); }

// The handler is moved into the button. The returned parts give access to the object and its label
// for callers that want to change either afterwards.
ButtonParts WordButton(const std::string& name, GameObject& parent, const char* key, Vec2 size, Vec2 position,
                       std::function<void()> onClick) {
    ButtonParts parts = TintedButton(name, parent, size, position, theme::ButtonFace, std::move(onClick));
    parts.label.SetText(Word(key));
    return parts;
}

// A dimmed board on a canvas of its own above the loading screen, with the connection message
// and its try-again button; hidden until a request fails.
GameObject& GeneralErrorMessage(std::function<void()> onTryAgain) {
    // A canvas of its own rather than a child of the map's root, because the sorting order belongs
    // to the canvas. Its objects are therefore found under "GeneralErrorCanvas/...", not under the
    // map's name.
    tw::engine::Canvas& canvas = FittedCanvas("GeneralErrorCanvas", kErrorSortingOrder, kDesign);
    GameObject& message = TouchBlocker("GeneralErrorMessage", canvas.Owner(), theme::Dim);
    GameObject& board = ColourPanel("Board", message, {720, 360}, {0, 0}, theme::Board);
    Label("Content", board, {640, 160}, {0, 60}, 30).SetText(Word("SERVER_CONNECTION_FAILED"));
    WordButton("TryAgainButton", board, "TRY_AGAIN", {300, 84}, {0, -110}, std::move(onTryAgain));
    message.SetActive(false);
    // Returns the message and not the canvas: the manager switches this object on and off, while
    // the canvas around it stays active.
    return message;
}

// --- Level map ------------------------------------------------------------------------------

LevelObject& BuildLevelEntry(GameObject& parent) {
    // The number comes from the parent's child count, so an empty parent yields "Level1" and the
    // next call "Level2". This holds only while the parent contains nothing but entries.
    const std::string name = "Level" + std::to_string(parent.Children().size() + 1);
    tw::engine::RectTransform& rect = PlacedRect(name, parent, {300, 420}, {0, 0});
    GameObject& entry = rect.Owner();
    entry.AddComponent<Image>("", theme::Clear);  // catches the tap
    auto& level = entry.AddComponent<LevelObject>();
    auto& button = entry.AddComponent<tw::engine::Button>();
    // Bound to the entry's own component, so the handler needs no level id: the entry carries the
    // one it was given by SetLevel.
    button.onClick.AddListener(WeakCallback(level, &LevelObject::SelectLevel));
    Image& planet = PictureBox("Planet", entry, "", {240, 240}, {0, 70});
    planet.colour = theme::Clear;  // clear until its picture is there
    level.levelImage = Ref(&planet);
    level.levelNumber = Ref(&Label("LevelNumber", entry, {280, 44}, {0, -80}, 30, theme::LightInk));
    level.levelName = Ref(&Label("LevelName", entry, {280, 40}, {0, -122}, 26, theme::LightInk));
    // Only the count beside it changes with the data, so the entry keeps no reference to the star
    // itself.
    PictureBox("Star", entry, Picture("Star_On"), {40, 40}, {-50, -172});
    tw::ui::TextLabel& stars = Label("NumberOfStars", entry, {120, 40}, {20, -172}, 28, theme::TitleInk);
    level.numberOfStars = Ref(&stars);
    return level;
}

// The list's building function for one question. Names count up from the parent's children as the
// planets' do; numbering starts again at "Question1" after a filter only if the old buttons have
// left the parent before the first new one is made.
LevelDeveloperButton& BuildDeveloperButton(GameObject& parent) {
    const std::string name = "Question" + std::to_string(parent.Children().size() + 1);
    tw::engine::RectTransform& rect = PlacedRect(name, parent, {260, 56}, {0, 0});
    auto& question = rect.Owner().AddComponent<LevelDeveloperButton>();
    rect.Owner().AddComponent<Image>("", theme::hue::White);
    auto& button = rect.Owner().AddComponent<tw::engine::Button>();
    button.onClick.AddListener(WeakCallback(question, &LevelDeveloperButton::GoToGame));
    question.label = Ref(&Label("Label", rect.Owner(), {250, 50}, {0, 0}, 20));
    return question;
}

// Builds a closed drop-down whose caption label is a child of the box. What a reader of the list
// gets is the index of the chosen option, so the order of the given texts matters as much as their
// wording.
tw::engine::Dropdown& FilterList(const std::string& name, GameObject& parent, Vec2 position,
                                 const std::vector<std::string>& options) {
    GameObject& box = ColourPanel(name, parent, {220, 56}, position, theme::hue::White);
    auto& dropdown = box.AddComponent<tw::engine::Dropdown>();
    tw::ui::TextLabel& caption = Label("Label", box, {200, 50}, {0, 0}, 22);
    // The drop-down wants the engine's text component, which the label wraps, hence the reference
    // to the inner text and not to the label.
    dropdown.captionText = Ref<tw::engine::Text>(&caption.GetText());
    dropdown.itemFontSize = 22;
    std::vector<tw::engine::Dropdown::Option> choices;
    for (const std::string& option : options) choices.push_back({option, ""});
    dropdown.AddOptions(choices);
    return dropdown;
}

// The developer's way in: a button over the map and the list panel it opens.
void BuildDeveloperList(GameObject& root) {
    // The component sits on the root and not on the panel, so it stays active while the panel is
    // hidden and the button over the map can open it.
    auto& list = root.AddComponent<LevelDeveloperMode>();
    TintedButton("DeveloperButton", root, {200, 60}, {520, 310}, theme::hue::Fern,
                 WeakCallback(list, &LevelDeveloperMode::LoadDeveloperMode))
        .label.SetText("Developer");
    GameObject& panel = TouchBlocker("AllLevelsList", root, theme::Dim);
    GameObject& board = ColourPanel("Board", panel, {1180, 660}, {0, 0}, theme::Board);
    Label("Title", board, {500, 50}, {-300, 285}, 30).SetText("All questions");
    // Index 0 stands for no filter. From there index and level number agree: choosing index 2 asks
    // for level "2".
    list.levelDropdown =
        Ref(&FilterList("LevelDropdown", board, {-120, 220}, {"Every level", "Level 1", "Level 2"}));
    // Here the stages begin at 0 behind the "every" entry, so the index is one ahead of the stage
    // number: index 2 asks for stage "1". Inserting or removing an option shifts what each choice
    // requests.
    list.stageDropdown = Ref(&FilterList(
        "StageDropdown", board, {120, 220},
        {"Every stage", "Stage 0", "Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5", "Stage 6"}));
    TintedButton("FilterButton", board, {160, 56}, {340, 220}, theme::ButtonFace,
                 WeakCallback(list, &LevelDeveloperMode::FilterLevelList))
        .label.SetText("Filter");
    tw::ui::ShowPicture(TintedButton("CloseButton", board, {64, 64}, {545, 285}, theme::ButtonFace,
                                     WeakCallback(list, &LevelDeveloperMode::CloseDeveloperMode))
                            .label,
                        tw::ui::icon::Close);
    GameObject& buttons = PlacedRect("ButtonParent", board, {1120, 480}, {0, -70}).Owner();
    auto& grid = buttons.AddComponent<tw::engine::GridLayoutGroup>();
    grid.cellSize = {260, 56};
    grid.spacing = {16, 14};
    // Four columns of 260 with three gaps of 16 take 1088 of the parent's 1120 units; seven rows
    // of 56 with gaps of 14 take 476 of its 480.
    grid.constraint = tw::engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    list.allLevelsList = Ref(&panel);
    list.buttonParent = Ref(&buttons);
    // Handed over as a function, so the list can make as many buttons as the reply has questions.
    list.levelButton = BuildDeveloperButton;
    panel.SetActive(false);
}

// --- Stage map ------------------------------------------------------------------------------

// The mission entries' places along a page's route, left to right.
constexpr Vec2 kEntryPlaces[PartnerMapScenes::EntriesPerPage] = {
    {-420, -40}, {-140, 60}, {140, -40}, {420, 60}};

// `index` must lie between 0 and EntriesPerPage - 1, as it picks the place from kEntryPlaces. The
// object's name counts from one: index 0 becomes "Entry1".
LevelStageObject& BuildEntry(GameObject& parent, int index, LevelMapManager& map) {
    GameObject& object =
        PlacedRect("Entry" + std::to_string(index + 1), parent, {140, 200}, kEntryPlaces[index]).Owner();
    auto& entry = object.AddComponent<LevelStageObject>();
    entry.levelMap = Ref<LevelMapManager>(&map);
    // The first picture is also the one the circle starts with below, so a playable look is the
    // default until a status is set.
    entry.stageStatusSprites = {Picture("Mission_Playable"), Picture("Mission_Waiting"),
                                Picture("Mission_Locked")};
    // Button and picture go on this child and not on the entry, so the stars above and the rocket
    // below are outside the tapped object. Its path ends in "/StageImage".
    GameObject& circle = PlacedRect("StageImage", object, {120, 120}, {0, 0}).Owner();
    Image& image = circle.AddComponent<Image>(entry.stageStatusSprites[0], theme::Untinted);
    auto& button = circle.AddComponent<tw::engine::Button>();
    // The tap needs two objects, the entry and the map, and either may be gone when it comes.
    // Handles captured by value turn null with their object, and the tap is then dropped; captured
    // references would dangle once this function returned.
    Ref<LevelStageObject> handle(&entry);
    Ref<LevelMapManager> mapHandle(&map);
    button.onClick.AddListener([handle, mapHandle] {
        LevelStageObject* live = handle.Get();
        LevelMapManager* manager = mapHandle.Get();
        if (live && manager) manager->OnEntryTapped(*live);
    });
    entry.stageImage = Ref(&image);
    entry.stageButton = Ref(&button);
    tw::ui::TextLabel& number = Label("StageNumberText", circle, {100, 80}, {0, 0}, 48);
    entry.stageNumberText = Ref(&number);
    Image& lock = PictureBox("Lock", circle, Picture("Lock"), {48, 48}, {44, -44});
    lock.Owner().SetActive(false);
    entry.lockImage = Ref(&lock.Owner());
    for (int star = 0; star < 3; ++star) {
        // The stars stand 38 units apart around the entry's middle: star 0 at x -38, star 1 at 0,
        // star 2 at 38.
        Image& picture = PictureBox("Star" + std::to_string(star + 1), object, Picture("Star_On"), {36, 36},
                                    {static_cast<float>(star - 1) * 38, 84});
        picture.Owner().SetActive(false);
        entry.stars.emplace_back(&picture.Owner());
    }
    Image& rocket = PictureBox("RocketShip", object, Picture("Rocket"), {60, 80}, {0, -110});
    rocket.Owner().SetActive(false);
    entry.rocketShip = Ref(&rocket.Owner());
    // Entries start hidden because a stage may have fewer missions than the page has places; those
    // without a mission simply stay that way.
    object.SetActive(false);
    return entry;
}

// Builds one stage's page with its full set of entries, whatever the stage will hold. The data
// arrives later and fills what is already there.
void BuildPage(GameObject& container, int index, LevelMapManager& map) {
    tw::engine::RectTransform& rect =
        tw::engine::RectTransform::Create("Page" + std::to_string(index + 1), container);
    // Pages hang on the content's left edge, each one design width further right: index 0 at x 0,
    // index 2 at x 2560.
    rect.Place({0, 0.5f}, {0, 0.5f}, {kDesign.x, 440}, {static_cast<float>(index) * kDesign.x, 0});
    GameObject& object = rect.Owner();
    auto& page = object.AddComponent<EntireStageObject>();
    page.levelMap = Ref<LevelMapManager>(&map);
    page.routeProgressImages = {Picture("Route_Open"), Picture("Route_Locked")};
    page.routeProgress = Ref(&PictureBox("Route", object, page.routeProgressImages[0], {1000, 40}, {0, 10}));
    // The entries get a parent to themselves, so its children are exactly the missions in route
    // order, without the route picture or the arrows.
    GameObject& entries = PlacedRect("Entries", object, {kDesign.x, 440}, {0, 0}).Owner();
    for (int i = 0; i < PartnerMapScenes::EntriesPerPage; ++i) BuildEntry(entries, i, map);
    page.stageObjectsParent = Ref(&entries);
    // These two are plain pictures that take no tap; turning the page by a button is done with the
    // header's arrows.
    page.leftArrow =
        Ref(&PictureBox("LeftArrow", object, Picture("Arrow_Left"), {56, 56}, {-600, 0}).Owner());
    page.RightArrow =
        Ref(&PictureBox("RightArrow", object, Picture("Arrow_Right"), {56, 56}, {600, 0}).Owner());
    auto& startButton = PlainButton("StartButton", object, {220, 70}, {0, -180}, theme::ButtonFace);
    startButton.onClick.AddListener(WeakCallback(page, &EntireStageObject::StartGame));
    // Takes no taps at first, since no mission has been chosen when the page is built.
    startButton.SetInteractable(false);
    Label("Label", startButton.Owner(), {220, 70}, {0, 0}, 26).SetText(Word("START"));
    page.startButton = Ref(&startButton);
}

// One level's paged scroll view: `pages` pages of the design's width side by side.
tw::engine::ScrollRect& BuildPagedView(const std::string& name, const std::string& containerName,
                                       GameObject& root, int pages, LevelMapManager& map,
                                       Ref<tw::engine::GameObject>& container) {
    // The view is one page wide and masks the rest. With six pages the content is 7680 units wide,
    // which leaves 6400 units to scroll from the first page to the last.
    tw::engine::RectTransform& view = PlacedRect(name, root, {kDesign.x, 440}, {0, -40});
    view.Owner().AddComponent<Image>("", theme::Clear);
    view.Owner().AddComponent<tw::engine::Mask>();
    auto& scroll = view.Owner().AddComponent<tw::engine::ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = tw::engine::ScrollRect::MovementType::Clamped;
    tw::engine::RectTransform& content = tw::engine::RectTransform::Create(containerName, view);
    content.Place({0, 0.5f}, {0, 0.5f}, {kDesign.x * static_cast<float>(pages), 440}, {0, 0});
    for (int i = 0; i < pages; ++i) BuildPage(content.Owner(), i, map);
    scroll.content = Ref(&content);
    // Written through the reference parameter, so the caller's field in the map is set when this
    // returns.
    container = Ref(&content.Owner());
    return scroll;
}

// Fills fields of both components: the titles and arrows go to the paging, the pilot's picture,
// name and way back to the map. Both must already be on the root.
void BuildHeader(GameObject& root, LevelMapManager& map, LevelMapPaging& paging) {
    paging.stageNumText = Ref(&Label("StageNumText", root, {600, 50}, {0, 300}, 38, theme::LightInk));
    paging.stageNameText = Ref(&Label("StageNameText", root, {800, 40}, {0, 255}, 26, theme::LightInk));
    // One pass for each side; name, x position, picture, handler argument and the field that
    // receives the arrow all follow from isLeft, so the two sides can't drift apart.
    for (const bool isLeft : {true, false}) {
        ButtonParts arrow = TintedButton(
            isLeft ? "PagingLeftArrow" : "PagingRightArrow", root, {64, 64}, {isLeft ? -380.0f : 380.0f, 280},
            theme::Untinted,
            tw::engine::IfAlive(Ref(&paging), [isLeft](LevelMapPaging& live) { live.ArrowClicked(isLeft); }));
        // The button comes with a plain face, so the arrow picture is put on its image afterwards;
        // the untinted colour above lets it show as drawn.
        arrow.object.GetComponent<Image>()->sprite = Picture(isLeft ? "Arrow_Left" : "Arrow_Right");
        (isLeft ? paging.leftArrow : paging.rightArrow) = Ref(&arrow.object);
    }
    // The boy is the starting picture. The map receives only the other sprite and swaps it in for
    // a female pilot.
    Image& astronaut = PictureBox("UserGenderImage", root, Picture("Astronaut_Boy"), {110, 110}, {-560, 280});
    map.userGenderImage = Ref(&astronaut);
    map.femaleAstronautSprite = Picture("Astronaut_Girl");
    tw::ui::TextLabel& name = Label("UsernameText", root, {260, 40}, {-560, 205}, 24, theme::LightInk);
    map.usernameText = Ref(&name);
    WordButton("BackButton", root, "BACK", {180, 64}, {540, 300},
               WeakCallback(map, &LevelMapManager::BackButton));
}

// Three panels, each on a touch blocker, so the map beneath takes no taps while one is open. All
// are hidden after being filled and handed to the map, which decides when they show.
void BuildDialogs(GameObject& root, LevelMapManager& map) {
    GameObject& locked = TouchBlocker("LockedDialog", root, theme::Dim);
    GameObject& lockedBoard = ColourPanel("Board", locked, {640, 320}, {0, 0}, theme::Board);
    PictureBox("Lock", lockedBoard, Picture("Lock"), {72, 72}, {0, 100});
    // No text is set here: the label is put into the map's list of localized labels, and the map
    // supplies the wording.
    map.localizedLabels.emplace_back(&Label("LockedText", lockedBoard, {580, 100}, {0, 0}, 30));
    WordButton("CloseButton", lockedBoard, "CLOSE", {240, 72}, {0, -110},
               WeakCallback(map, &LevelMapManager::CloseLockedDialog));
    locked.SetActive(false);
    map.lockedDialog = Ref(&locked);

    // The larger description has room for a picture, whose path is empty until a mission supplies
    // one. The smaller panel further down serves missions that have a caption only.
    GameObject& large = TouchBlocker("StageDescriptionPanel", root, theme::Dim);
    GameObject& largeBoard = ColourPanel("Board", large, {900, 560}, {0, 0}, theme::Board);
    map.descriptionObjective = Ref(&Label("Objective", largeBoard, {820, 100}, {0, 190}, 32));
    map.descriptionImage = Ref(&PictureBox("Picture", largeBoard, "", {360, 200}, {0, 40}));
    map.descriptionText = Ref(&Label("Text", largeBoard, {820, 80}, {0, -110}, 26));
    WordButton("PlayButton", largeBoard, "PLAY", {260, 80}, {0, -215},
               WeakCallback(map, &LevelMapManager::GoToGame));
    tw::ui::ShowPicture(TintedButton("CloseButton", largeBoard, {64, 64}, {410, 250}, theme::ButtonFace,
                                     WeakCallback(map, &LevelMapManager::CloseDescriptionPanel))
                            .label,
                        tw::ui::icon::Close);
    large.SetActive(false);
    map.stageDescriptionPanel = Ref(&large);

    // Its buttons call the same two methods as the larger panel's, so playing and closing don't
    // depend on which of them is open.
    GameObject& small = TouchBlocker("StageDescriptionPanelSmall", root, theme::Dim);
    GameObject& smallBoard = ColourPanel("Board", small, {760, 400}, {0, 0}, theme::Board);
    map.descriptionObjectiveSmall = Ref(&Label("Objective", smallBoard, {680, 100}, {0, 110}, 32));
    map.descriptionTextSmall = Ref(&Label("Text", smallBoard, {680, 100}, {0, 0}, 26));
    WordButton("PlayButton", smallBoard, "PLAY", {260, 80}, {0, -130},
               WeakCallback(map, &LevelMapManager::GoToGame));
    tw::ui::ShowPicture(TintedButton("CloseButton", smallBoard, {64, 64}, {340, 170}, theme::ButtonFace,
                                     WeakCallback(map, &LevelMapManager::CloseDescriptionPanel))
                            .label,
                        tw::ui::icon::Close);
    small.SetActive(false);
    map.stageDescriptionPanelSmall = Ref(&small);
}

// Makes the bands of both levels whichever was chosen; the generator gets the key along with both
// sets. On level 1 the clouds appear in "TopClouds1" and "BottomClouds1".
void BuildClouds(GameObject& root, int levelKey) {
    auto& clouds = root.AddComponent<StageMapCloudGenerator>();
    clouds.levelKey = levelKey;
    const std::string key = levelKey == 1 ? "1" : "2";
    auto band = [&root](const std::string& name, float y) {
        return Ref(&PlacedRect(name, root, {kDesign.x, 120}, {0, y}).Owner());
    };
    clouds.levelOneContainers = {band("TopClouds1", 190), band("BottomClouds1", -300)};
    clouds.levelTwoContainers = {band("TopClouds2", 190), band("BottomClouds2", -300)};
    clouds.levelOneSprites = {Picture("Cloud_1"), Picture("Cloud_2"), Picture("Cloud_3"), Picture("Cloud_4")};
    // The same four pictures as for level one, in reverse order.
    clouds.levelTwoSprites = {Picture("Cloud_4"), Picture("Cloud_3"), Picture("Cloud_2"), Picture("Cloud_1")};
    // A cloud starts with its centre at x 760, which is half the band's 1280 plus half its own
    // 240. Its left edge is then at 640, the band's right edge, so it enters from just outside.
    // The function captures nothing and can be kept by the generator after this one has returned.
    clouds.cloudTemplate = [](GameObject& container, const std::string& sprite) -> StageMapClouds& {
        Image& picture = PictureBox("Cloud", container, sprite, {240, 120}, {kDesign.x / 2 + 120, 0});
        return picture.Owner().AddComponent<StageMapClouds>();
    };
}

// The introduction's ring and arrow on the first page's first mission, and the arrow at the Start
// button that opens a mission's description; hidden, and letting touches through.
void BuildTutorialHints(GameObject& root, LevelMapManager& map) {
    // Tutorial pictures come from their own folder, so the path is joined here and not by
    // Picture().
    const auto hint = [&root](const std::string& name, const std::string& picture, Vec2 size, Vec2 position) {
        GameObject& object = PictureBox(name, root, "Images/Tutorial/" + picture, size, position).Owner();
        object.SetActive(false);
        return Ref(&object);
    };
    // The hints are children of the root and don't scroll with the pages, so their places are
    // worked out in root units: the view's y of -40 plus the first entry's -40 gives about -80, at
    // x -420. Moving the view or the first entry means moving the ring and arrow too.
    map.tutorialHints.circle = hint("TutorialCircle", "Ring", {170, 170}, {-421, -83});
    map.tutorialHints.arrow = hint("TutorialArrow", "Arrow", {70, 90}, {-421, 50});
    // The Start button's centre lies at -220 (view -40, button -180) and its top edge at -185; an
    // arrow 90 high centred at -140 ends exactly there.
    map.tutorialHints.descriptionArrow = hint("StageDescriptionArrow", "Arrow", {70, 90}, {0, -140});
}

}  // namespace

// Only stores the builders; nothing is created until a scene is loaded, and each load builds a
// fresh tree.
void PartnerMapScenes::Register(tw::engine::SceneManager& scenes) {
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::LevelMap),
                    [](tw::engine::Engine&) { BuildLevelMap(); });
    scenes.Register(SceneMapping::GetSceneName(SceneMapping::Scene::StageMap),
                    [](tw::engine::Engine&) { BuildStageMap(); });
}

ChooseLevelManager& PartnerMapScenes::BuildLevelMap() {
    tw::engine::Canvas& canvas = FittedCanvas(LevelMapRootName, kMapSortingOrder, kDesign);
    GameObject& root = canvas.Owner();
    TouchBlocker("Background", root, theme::hue::Space);
    auto& manager = root.AddComponent<ChooseLevelManager>();
    GameObject& levels = PlacedRect("ChooseLevelCanvas", root, {1200, 560}, {0, -20}).Owner();
    Label("Title", levels, {900, 70}, {0, 240}, 48, theme::LightInk).SetText(Word("APP_NAME_DUNRA"));
    GameObject& parent = PlacedRect("LevelsParent", levels, {1200, 420}, {0, -30}).Owner();
    auto& row = parent.AddComponent<tw::engine::HorizontalLayoutGroup>();
    row.spacing = 80;
    row.childAlignment = tw::engine::TextAnchor::MiddleCentre;
    // With control and expansion off, the row leaves the planets at the 300 x 420 they were built
    // with and only spaces them. Three of them with two gaps of 80 take 1060 of the 1200 units.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // Hidden until the manager has levels to show, so the title doesn't appear over an empty row.
    levels.SetActive(false);
    manager.levelsParent = Ref(&parent);
    manager.levelEntryTemplate = BuildLevelEntry;
    manager.chooseLevelCanvas = Ref(&levels);
    // Read once, while building: outside the development environment the button and the list don't
    // exist at all, rather than being hidden.
    if (GameConfig::Environment() == GameConfigEnum::Environment::Dev) BuildDeveloperList(root);
    manager.generalErrorMessage =
        Ref(&GeneralErrorMessage(WeakCallback(manager, &ChooseLevelManager::TryAgainButton)));
    SettingsPanelScreens::BuildLCSettingsPanel({-570, 300});
    tw::screens::TeacherInvitation::Build(root);
    return manager;
}

// The chosen level key must be set before this scene loads. It is read while building, for the
// clouds and for the view that gets the snapping, and a later change has no effect on the finished
// scene.
LevelMapManager& PartnerMapScenes::BuildStageMap() {
    tw::engine::Canvas& canvas = FittedCanvas(StageMapRootName, kMapSortingOrder, kDesign);
    GameObject& root = canvas.Owner();
    TouchBlocker("Background", root, theme::hue::Royal);
    auto& map = root.AddComponent<LevelMapManager>();
    BuildClouds(root, AccountStore::ChosenLevelKey());
    auto& paging = root.AddComponent<LevelMapPaging>();
    // Map and paging refer to each other, so both are created before either link is set.
    paging.levelMapManager = Ref(&map);
    map.levelMapPaging = Ref(&paging);
    // The page counts belong together with the paging's table of scroll positions: its last page
    // is index 5 for level 1 and index 6 for level 2. Change one and the other has to follow.
    tw::engine::ScrollRect& one = BuildPagedView("LevelOneScrollView", "LevelOneStageContainer", root, 6, map,
                                                 map.levelOneStageContainer);
    tw::engine::ScrollRect& two = BuildPagedView("LevelTwoScrollView", "LevelTwoStageContainer", root, 7, map,
                                                 map.levelTwoStageContainer);
    map.levelScrollRect = {Ref(&one), Ref(&two)};
    paging.gameStageOneScrollRect = Ref(&one);
    paging.gameStageTwoScrollRect = Ref(&two);
    // Both views exist, but only the chosen one gets the snapping and the page dots. A key other
    // than 1 takes the second view.
    tw::engine::ScrollRect& chosen = AccountStore::ChosenLevelKey() == 1 ? one : two;
    auto& snap = chosen.Owner().AddComponent<ScrollRectSnap>();
    GameObject& dots = PlacedRect("PageDots", root, {400, 30}, {0, -320}).Owner();
    auto& pageDots = dots.AddComponent<PageDots>();
    // The dots are created in the same object that holds their component.
    pageDots.pagePanelContainer = Ref(&dots);
    snap.pageController = Ref<PageController>(&pageDots);
    snap.snapInV = false;
    map.scrollRectSnap = Ref(&snap);
    BuildHeader(root, map, paging);
    BuildDialogs(root, map);
    // Stays active, unlike the dialogs, and covers the half-filled map until its stages have come.
    map.loadingImage = Ref(&TouchBlocker("LoadingImage", root, theme::hue::Royal));
    map.generalErrorMessage = Ref(&GeneralErrorMessage(WeakCallback(map, &LevelMapManager::TryAgainButton)));
    // The top corners hold the pilot and the way back; the lower right is free.
    SettingsPanelScreens::BuildLCSettingsPanel({590, -300});
    tw::screens::TeacherInvitation::Build(root);
    BuildTutorialHints(root, map);
    return map;
}

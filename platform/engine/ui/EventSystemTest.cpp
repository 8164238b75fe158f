/*
 * Drives the event system through a simulated finger and checks what widgets hear and what polling
 * reports. The fixture builds image-backed panels on one canvas; buttons add their names to one
 * log and triggers add "Name:event" lines to another, so a test compares whole sequences, order
 * included. Driver calls advance frames as well as feeding input, which is why several checks hold
 * only right after the call before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {
namespace {

class EventSystemTest : public testing::EngineFixture {
protected:
    EventSystemTest() : canvas(Canvas::Create("Canvas")) {}

    // An image-backed widget centred at `centre` (screen pixels) under `parent`.
    RectTransform& AddPanel(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        RectTransform& rect = RectTransform::Create(name, &parent);
        // Canvas children are given in screen pixels and placed from the canvas centre at (640,
        // 360), so a panel at (700, 300) gets the offset (60, -60). Under other parents the centre
        // is already an offset from the parent's own centre.
        Vec2 parentOrigin = parent.GetComponent<Canvas>() ? Vec2{640, 360} : Vec2{};
        rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, centre - parentOrigin);
        rect.Owner().AddComponent<Image>();
        return rect;
    }
    Button& AddButton(const std::string& name, GameObject& parent, Vec2 centre) {
        Button& button = AddPanel(name, parent, centre, {200, 80}).Owner().AddComponent<Button>();
        // The name is captured by copy, since the listener outlives this call.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Records every pointer event the object's trigger hears, as "Name:event".
    EventTrigger& Record(GameObject& object) {
        auto& trigger = object.AddComponent<EventTrigger>();
        std::string name = object.Name();
        // Makes one listener per event. It keeps a copy of the name but only a pointer to the
        // event word, so that has to be a string literal.
        auto note = [this, name](const char* what) {
            return [this, name, what](PointerEventData&) { events.push_back(name + ":" + what); };
        };
        trigger.onPointerDown.AddListener(note("down"));
        trigger.onPointerUp.AddListener(note("up"));
        trigger.onPointerClick.AddListener(note("click"));
        trigger.onBeginDrag.AddListener(note("begin"));
        trigger.onDrag.AddListener(note("drag"));
        trigger.onEndDrag.AddListener(note("end"));
        trigger.onDrop.AddListener(note("drop"));
        trigger.onLongPress.AddListener(note("long"));
        return trigger;
    }

    Canvas& canvas;
    testing::PointerDriver finger{*engine};
    std::vector<std::string> clicks;
    std::vector<std::string> events;
};

TEST_F(EventSystemTest, ButtonClicksOnlyWhenNothingBlocksItAndItsGroupsAllowIt) {
    Button& play = AddButton("Play", canvas.Owner(), {640, 360});
    ASSERT_TRUE(finger.Click("Play"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // A curtain drawn over the button whose group blocks rays takes the press.
    RectTransform& curtain = AddPanel("Curtain", canvas.Owner(), {640, 360}, {1280, 720});
    auto& curtainGroup = curtain.Owner().AddComponent<CanvasGroup>(1.0f, true, true);
    finger.ClickAt({640, 360});
    // The curtain has no button, so a press it takes leaves the log as it was.
    EXPECT_EQ(clicks.size(), 1u);

    // A group that lets rays through makes the curtain transparent to the pointer.
    curtainGroup.blocksRaycasts = false;
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.size(), 2u);

    // The button's own group: not interactable, or letting rays through, means no click.
    auto& own = play.Owner().AddComponent<CanvasGroup>();
    own.interactable = false;
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.size(), 2u);
    // The group's setting shows in the button's own state, not only in the missing click.
    EXPECT_EQ(play.CurrentState(), Selectable::State::Disabled);
    own.interactable = true;
    own.blocksRaycasts = false;
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.size(), 2u);
    own.blocksRaycasts = true;

    // Inactive objects and disabled buttons hear nothing.
    play.SetEnabled(false);
    finger.ClickAt({640, 360});
    play.SetEnabled(true);
    play.Owner().SetActive(false);
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.size(), 2u);
    play.Owner().SetActive(true);
    finger.ClickAt({640, 360});
    // The three are the first click, the one through the curtain and this one, which shows that
    // enabling and activating the button again restores it.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, RaysHitTheTopmostWidgetOfTheHighestCanvasAndPassThroughOthers) {
    AddButton("Back", canvas.Owner(), {640, 360});
    Canvas& popup = Canvas::Create("Popup", 10);
    AddButton("Ok", popup.Owner(), {640, 360});
    // A sibling drawn later covers an earlier one; the popup canvas covers the main one.
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    // Now sorts below the main canvas, so the same point reaches the button behind.
    popup.sortingOrder = -1;
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.back(), "Back");
    // A graphic that is not a raycast target is looked through.
    popup.sortingOrder = 10;
    engine->Find("Ok")->GetComponent<Image>()->raycastTarget = false;
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks.back(), "Back");
    finger.ClickAt({100, 100});  // nothing there
    // Ok, Back and Back again; the press on the empty spot adds nothing.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, MaskClipsRaysToItsRect) {
    RectTransform& window = AddPanel("Window", canvas.Owner(), {640, 360}, {200, 200});
    window.Owner().AddComponent<Mask>(false);
    // The button is 600 wide around x = 640 and so spans 340 to 940, while the mask's window spans
    // only 540 to 740. A press at 850 is on the button's rect but outside the window.
    AddButton("Wide", window.Owner(), {0, 0}).Owner().GetComponent<RectTransform>()->SetSizeDelta({600, 80});
    finger.ClickAt({640, 360});
    finger.ClickAt({850, 360});  // on the button, outside the mask
    EXPECT_EQ(clicks, std::vector<std::string>{"Wide"});
}

TEST_F(EventSystemTest, ClickAndTheDragFollowTheObjectsThatTookThem) {
    RectTransform& block = AddPanel("Block", canvas.Owner(), {300, 300}, {100, 100});
    RectTransform& slot = AddPanel("Slot", canvas.Owner(), {700, 300}, {100, 100});
    Record(block.Owner());
    Record(slot.Owner());

    finger.Click("Block");
    EXPECT_EQ(events, (std::vector<std::string>{"Block:down", "Block:up", "Block:click"}));
    events.clear();

    // A move inside the drag threshold is still a click.
    finger.PressAt({300, 300});
    // 5 pixels from the press, under the default threshold of 10.
    finger.MoveTo({305, 300});
    finger.Release();
    EXPECT_EQ(events.back(), "Block:click");
    events.clear();

    // A drag goes to the pressed object wherever the pointer is; the drop to what lies under it.
    finger.PressAt({300, 300});
    // The 400 pixels are covered in four moves of 100. The first already passes the threshold, so
    // it brings both begin and drag, and the other three one drag each.
    finger.MoveTo({700, 300}, 4);
    finger.Release();
    // There is no click, because the release is over Slot and not over the pressed Block. Drop
    // comes before end, so the receiver hears of the drag while it is still running.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Block:down", "Block:begin", "Block:drag", "Block:drag", "Block:drag",
                                        "Block:drag", "Block:up", "Slot:drop", "Block:end"}));
}

TEST_F(EventSystemTest, LongPressFiresOnceAfterTheHoldTimeAndCancelsTheClick) {
    RectTransform& block = AddPanel("Block", canvas.Owner(), {300, 300}, {100, 100});
    Record(block.Owner());
    EventSystem::Get().longPressTime = 0.5;
    finger.Press("Block");
    // Short of the 0.5 seconds; the next hold brings the total to 0.6 and fires the event. The
    // further second shows that it does not repeat.
    finger.Hold(0.4);
    EXPECT_EQ(events, std::vector<std::string>{"Block:down"});
    finger.Hold(0.2);
    finger.Hold(1.0);
    finger.Release();
    // The up still arrives after a long press; only the click is withheld.
    EXPECT_EQ(events, (std::vector<std::string>{"Block:down", "Block:long", "Block:up"}));
}

TEST_F(EventSystemTest, TouchesAndThePrimaryPointerAreReadableEachFrame) {
    EventSystem& input = EventSystem::Get();
    finger.PressAt({100, 100});
    EXPECT_TRUE(input.PrimaryDown());
    EXPECT_TRUE(input.PrimaryHeld());
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, EventSystem::Touch::Phase::Began);
    finger.MoveTo({130, 90});
    EXPECT_FALSE(input.PrimaryDown());
    EXPECT_EQ(input.GetTouch(0).phase, EventSystem::Touch::Phase::Moved);
    // The movement from (100, 100) to (130, 90).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{30, -10}));
    // A frame without input leaves the touch in place but standing still.
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, EventSystem::Touch::Phase::Stationary);
    finger.Release();
    EXPECT_TRUE(input.PrimaryUp());
    EXPECT_EQ(input.GetTouch(0).phase, EventSystem::Touch::Phase::Ended);
    // The ended touch was readable for its one frame and is gone in the next.
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PrimaryHeld());

    // Two fingers: both are touches, the first pressed is the primary.
    std::vector<float> distances;
    struct Pincher : Component {
        std::vector<float>* distances = nullptr;
        void Update() override {
            EventSystem& events = EventSystem::Get();
            // Samples in Update, after the frame's input has been delivered, and only while both
            // fingers are listed.
            if (events.TouchCount() == 2)
                distances->push_back((events.GetTouch(0).position - events.GetTouch(1).position).Length());
        }
    };
    GameObject::Create("Pinch").AddComponent<Pincher>().distances = &distances;
    testing::PointerDriver::Pinch(*engine, {640, 360}, 100, 140, 2);
    // Two steps from 100 to 140 give 120 and 140. Lifted touches are still counted in the frame of
    // their release, so the last distance is seen twice.
    EXPECT_EQ(distances, (std::vector<float>{100, 120, 140, 140}));
}

TEST_F(EventSystemTest, HandlersSeeTheTouchesOfTheirFrameWithTheLandingAndTheLiftingFinger) {
    RectTransform& pad = AddPanel("Pad", canvas.Owner(), {640, 360}, {600, 400});
    std::vector<std::string> seen;
    auto& trigger = pad.Owner().AddComponent<EventTrigger>();
    auto note = [&seen](const char* what) {
        return [&seen, what](PointerEventData& data) {
            // Writes the event, the pointer's id and the touch count at that moment, so "down1=2"
            // means that finger 1 landed and its own handler counted two touches.
            seen.push_back(std::string(what) + std::to_string(data.pointerId) + "=" +
                           std::to_string(EventSystem::Get().TouchCount()));
        };
    };
    trigger.onPointerDown.AddListener(note("down"));
    trigger.onPointerUp.AddListener(note("up"));
    trigger.onDrag.AddListener(note("drag"));
    testing::PointerDriver second{*engine, 1};
    finger.PressAt({500, 360});
    second.PressAt({700, 360});
    // 60 pixels, enough to start a drag in one move.
    second.MoveTo({760, 360});
    second.Release();
    finger.Release();
    // The landing finger is listed before its down handler runs, and the lifting one is still
    // listed during its up. By the time finger 0 lifts, a new frame has dropped finger 1, so the
    // count is one.
    EXPECT_EQ(seen, (std::vector<std::string>{"down0=1", "down1=2", "drag1=2", "up1=2", "up0=1"}));
}

TEST_F(EventSystemTest, BackIsSeenForOneFrameWhateverIsSelected) {
    // A popup polls back in Update, as screens do; nothing is selected to take the key.
    struct BackListener : Component {
        int closes = 0;
        void Update() override {
            if (EventSystem::Get().BackPressedThisFrame()) ++closes;
        }
    };
    auto& popup = GameObject::Create("Popup").AddComponent<BackListener>();
    EventSystem& input = EventSystem::Get();
    Frames(1);
    EXPECT_FALSE(input.BackPressedThisFrame());

    // Other keys must not count as back.
    input.PressKey(KeyboardHandler::Key::Return);
    Frames(1);
    EXPECT_FALSE(input.BackPressedThisFrame());

    finger.PressBack();
    EXPECT_TRUE(input.BackPressedThisFrame());
    // The listener's Update runs after the input phase of the same frame, so it sees the press
    // without a frame's delay.
    EXPECT_EQ(popup.closes, 1);
    Frames(1);
    EXPECT_FALSE(input.BackPressedThisFrame());
    EXPECT_EQ(popup.closes, 1);

    // Two presses in one frame are one back for that frame.
    input.PressKey(KeyboardHandler::Key::Escape);
    input.PressKey(KeyboardHandler::Key::Escape);
    // Both presses note the same frame number, so the first frame adds one close, from 1 to 2, and
    // the second frame adds none.
    Frames(2);
    EXPECT_EQ(popup.closes, 2);
}

}  // namespace
}  // namespace tw::engine

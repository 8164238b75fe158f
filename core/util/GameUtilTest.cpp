#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/testing/StorageFixture.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/device/Activity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"

namespace Tamblewood::Core {
namespace {

using tw::device::DeviceRecorder;
using tw::device::DeviceSettings;
using tw::engine::GameObject;

// Keeps the last values it was given. The two fields start at the opposite of what the first test
// expects, so its checks fail if a setter is never called.
class RecordingOverlay : public LoadingCanvas {
public:
    void SetCanvasEnabled(bool enabled) override { shown = enabled; }
    void SetCatchesTouches(bool catches) override { catchesTouches = catches; }
    bool shown = false;
    bool catchesTouches = true;
};

// Copies what it needs out of Init, so tests can check the details after the popup is made.
// blocksBack starts false, so a true value can only have come from Init.
class RecordingPopup : public AlertPopupController {
public:
    void Init(const UI::AlertPopup::AlertPopupDetails& details, bool isBlockAndroidBackBtn) override {
        // Details may carry no title; that is recorded as an empty string, not dereferenced.
        title = details.title ? details.title->strKey : "";
        blocksBack = isBlockAndroidBackBtn;
    }
    void Show() override {}
    std::string title;
    bool blocksBack = false;
};

// Registers the templates before each test body. Tests that must not build an overlay, or must
// build just one, check overlaysMade, which the overlay factory raises on each run.
class GameUtilTest : public tw::testing::StorageFixture {
protected:
    GameUtilTest() {
        ScreenTemplates::Register("Prefabs/LCGeneralLoadingCanvas", [this] {
            ++overlaysMade;
            // The root deliberately has another name than the one the tests search for, so finding
            // "LCGeneralLoadingCanvas" shows that GameUtil named the copy. The overlay sits on a
            // child, so GameUtil has to search below the root for it.
            GameObject& root = GameObject::Create("Template(Clone)");
            GameObject::Create("Panel", &root).AddComponent<RecordingOverlay>();
            return &root;
        });
        ScreenTemplates::Register("Prefabs/LCGeneralPopupCanvas", [] {
            GameObject& root = GameObject::Create("LCGeneralPopupCanvas");
            root.AddComponent<RecordingPopup>();
            return &root;
        });
        // A template that builds an object but has no popup controller on it, for the fallback
        // case.
        ScreenTemplates::Register("Prefabs/NoController", [] { return &GameObject::Create("Plain"); });
    }

    GameUtil& Util() { return *GameUtil::Instance(); }
    int overlaysMade = 0;
};

// A null canvas stands for the default overlay. The second show must reuse the first copy, so the
// factory count stays at 1.
TEST_F(GameUtilTest, DefaultLoadingOverlayIsMadeOnceAndShownAndHidden) {
    Util().ShowLoadingCanvas(nullptr, false);
    Util().ShowLoadingCanvas(nullptr, false);

    EXPECT_EQ(overlaysMade, 1);
    GameObject* overlay = GetEngine().Find("LCGeneralLoadingCanvas");
    ASSERT_NE(overlay, nullptr);
    auto* canvas = overlay->GetComponentInChildren<RecordingOverlay>();
    EXPECT_TRUE(canvas->shown);
    EXPECT_FALSE(canvas->catchesTouches);

    Util().HideLoadingCanvas(nullptr);
    EXPECT_FALSE(canvas->shown);
    // Hiding an overlay that is already hidden must be harmless and must not build another.
    Util().HideLoadingCanvas(nullptr);
    EXPECT_EQ(overlaysMade, 1);

    // A canvas passed by the caller is driven directly, and the touch flag is passed on as given:
    // true here, false above.
    RecordingOverlay& own = GameObject::Create("Own").AddComponent<RecordingOverlay>();
    Util().ShowLoadingCanvas(&own, true);
    EXPECT_TRUE(own.shown);
    EXPECT_TRUE(own.catchesTouches);
}

TEST_F(GameUtilTest, HidingWithoutAnOverlayDoesNothing) {
    // The overlay is built by showing, not by hiding, so neither the factory count nor the object
    // tree may change here.
    Util().HideLoadingCanvas(nullptr);
    EXPECT_EQ(overlaysMade, 0);
    EXPECT_EQ(GetEngine().Find("LCGeneralLoadingCanvas"), nullptr);
}

TEST_F(GameUtilTest, PopupsComeInitialisedFromTheirTemplate) {
    const auto details =
        UI::AlertPopup::AlertPopupDetails::CreateLocalizedAlertPopupDetails("Network", "", {});

    // The cast succeeds only if the controller came from the registered template; a fallback
    // controller would give null here.
    auto* popup = dynamic_cast<RecordingPopup*>(GameUtil::CreateAlertPopupInstance(details));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title, "Network");
    // The call names no back-button choice, so this pins the default: the popup blocks the Android
    // back button.
    EXPECT_TRUE(popup->blocksBack);
    // A template without a controller falls back to the default one; a path naming nothing gives none.
    EXPECT_NE(GameUtil::CreateAlertPopupInstance(details, "Prefabs/NoController"), nullptr);
    EXPECT_EQ(GameUtil::CreateAlertPopupInstance(details, "Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(LoggedError("no popup template"));
}

// The default controller is cached: a second call returns the same pointer, and its object stays
// inactive so that it is not seen on screen.
TEST_F(GameUtilTest, DefaultPopupControllerIsTheDefaultTemplatesKeptInactive) {
    AlertPopupController* controller = GameUtil::GetDefaultAlertPopupViewController();
    ASSERT_NE(dynamic_cast<RecordingPopup*>(controller), nullptr);
    EXPECT_FALSE(controller->Owner().ActiveSelf());
    EXPECT_EQ(GameUtil::GetDefaultAlertPopupViewController(), controller);

    // Once the template copy is gone the next call builds it again; without a template, none.
    controller->Owner().Destroy();
    // Destruction is completed by running a frame; only then must GameUtil notice that its cached
    // copy is gone.
    Frames(1);
    EXPECT_NE(GameUtil::GetDefaultAlertPopupViewController(), nullptr);
    ScreenTemplates::Unregister("Prefabs/LCGeneralPopupCanvas");
    // The template is already unregistered, but the copy built two lines up is still cached, so
    // this call returns it and the pointer can be used. Only after it is destroyed does the
    // missing template matter.
    GameUtil::GetDefaultAlertPopupViewController()->Owner().Destroy();
    Frames(1);
    EXPECT_EQ(GameUtil::GetDefaultAlertPopupViewController(), nullptr);
    EXPECT_TRUE(LoggedError("default popup template cannot be made"));
}

// Adds an animator with the states Idle and Jump and records frame numbers for two events: the end
// of Jump as the animator reports it, and each completion callback from GameUtil. Comparing the
// two shows whether they fall on the same frame.
class SingleAnimTest : public GameUtilTest {
protected:
    SingleAnimTest() {
        auto controller = std::make_shared<tw::engine::AnimatorController>();
        controller->AddState("Idle", 1, true).AddState("Jump", 0.5F);
        animator = &GameObject::Create("Spaceman").AddComponent<tw::engine::Animator>(controller);
        animator->onStateEnd.AddListener([this](const std::string& state) {
            if (state == "Jump") jumpEndFrame = GetEngine().GetTime().FrameCount();
        });
        Frames(1);
    }
    std::function<void()> RecordFinish() {
        // Appends instead of overwriting, so a callback that runs twice shows up as a size of 2.
        return [this] { finishFrames.push_back(GetEngine().GetTime().FrameCount()); };
    }

    tw::engine::Animator* animator = nullptr;
    std::int64_t jumpEndFrame = -1;
    std::vector<std::int64_t> finishFrames;
};

TEST_F(SingleAnimTest, CallsBackOnTheFrameTheStateEnds) {
    Util().StartSingleAnim(*animator, "Jump", RecordFinish());
    EXPECT_TRUE(animator->IsInState("Jump"));
    // Jump lasts 0.5, so it must still be playing after 10 frames and be over after 30; the two
    // checks bracket its end.
    Frames(10);
    EXPECT_TRUE(finishFrames.empty());
    Frames(20);
    ASSERT_EQ(finishFrames.size(), 1U);
    // Must be compared before the second run below, because that run's end of Jump overwrites
    // jumpEndFrame.
    EXPECT_EQ(finishFrames[0], jumpEndFrame);

    // Run by the caller on its own object, with no completion given.
    auto& own = GameObject::Create("Own").AddComponent<RecordingOverlay>();
    // The empty completion must be skipped, not called. The count staying at 1 also shows that the
    // first callback is not run again by the second playing.
    own.StartRoutine(
        GameUtil::StartAnimCoroutine(tw::engine::Ref<tw::engine::Animator>(animator), "Jump", {}));
    EXPECT_TRUE(animator->IsInState("Jump"));
    Frames(30);
    EXPECT_EQ(finishFrames.size(), 1U);
}

// All three cases share finishFrames, so the single check at the end covers them together: a
// callback from any of them would leave an entry.
TEST_F(SingleAnimTest, NoCallbackWhenTheStateIsNotPlayedThrough) {
    // An unknown state, a state left for another before its end, and an animator switched off.
    Util().StartSingleAnim(*animator, "Fly", RecordFinish());
    Util().StartSingleAnim(*animator, "Jump", RecordFinish());
    // Five frames are well short of Jump's end, so Play takes the animator out of the state
    // midway. The 30 frames that follow would be enough for a full Jump, which gives a wrong
    // callback time to appear.
    Frames(5);
    animator->Play("Idle");
    Frames(30);
    animator->SetEnabled(false);
    Util().StartSingleAnim(*animator, "Jump", RecordFinish());
    // With the animator disabled the request must not even start Jump, so it remains in Idle.
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frames(30);
    EXPECT_TRUE(finishFrames.empty());
    EXPECT_TRUE(LoggedWarning("Fly"));
}

// Checks order, scale and position together. Only A is given a scale, and only B a position, so
// values found on B afterwards can be traced to the insert.
TEST_F(GameUtilTest, InsertedChildrenFollowInListOrderWithTheFirstChildsScale) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& existing = GameObject::Create("Existing", &parent);
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.GetTransform().SetLocalScale({2, 2, 2});
    b.GetTransform().SetLocalPosition({1, 2, 3});

    // An index equal to the child count appends.
    GameUtil::InsertChildrenListToParentTransform(parent, {&a, &b}, true, 1, false);

    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&existing, &a, &b}));
    // B takes the scale 2 from A, the first in the list. Its z goes from 3 to 0 while y stays 2,
    // so only the depth is reset.
    EXPECT_EQ(b.GetTransform().LocalScale().x, 2);
    EXPECT_EQ(b.GetTransform().LocalPosition().z, 0);
    EXPECT_EQ(b.GetTransform().LocalPosition().y, 2);

    // From index 1 of three children, the new ones take positions 1 and 2.
    GameObject& c = GameObject::Create("C");
    GameObject& d = GameObject::Create("D");
    GameUtil::InsertChildrenListToParentTransform(parent, {&c, &d}, false, 1, true);
    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&existing, &c, &d, &a, &b}));
    GameObject& e = GameObject::Create("E");
    // Index -1 also appends: E becomes the last of six children.
    GameUtil::InsertChildrenListToParentTransform(parent, {&e}, false, -1, false);
    EXPECT_EQ(parent.Children().back(), &e);

    // The parent's list is empty at once, but the objects are looked up by name only after a frame
    // has completed their destruction.
    GameUtil::DestroyChildren(parent);
    EXPECT_TRUE(parent.Children().empty());
    Frames(1);
    EXPECT_EQ(GetEngine().Find("A"), nullptr);
}

TEST_F(GameUtilTest, LoadSceneGoesByTheCatalogueName) {
    std::vector<std::string> built;
    // The builder is registered under the name that SceneMapping gives, so it runs only if
    // LoadScene translates the enum value to that same name.
    GetEngine().Scenes().Register(
        tw::core::SceneMapping::GetSceneName(tw::core::SceneMapping::Scene::VerifyAppData),
        [&](tw::engine::Engine&) { built.push_back("home"); });

    EXPECT_FALSE(Util().LoadScene(tw::core::SceneMapping::Scene::Undefined));
    EXPECT_TRUE(Util().LoadScene(tw::core::SceneMapping::Scene::VerifyAppData));
    // The scene is built while frames run, so the builder's record is read only after one.
    Frames(1);
    EXPECT_EQ(built, std::vector<std::string>{"home"});
    EXPECT_EQ(GameUtil::GetCurrentSceneMappingScene(), tw::core::SceneMapping::Scene::VerifyAppData);
    EXPECT_EQ(GameUtil::ConvertToSceneMappingScene("NoSuchScene"), tw::core::SceneMapping::Scene::Undefined);

    // With bundles on, a catalogue that lists no bundle scene still loads by name.
    tw::core::GameConfig::SetIsUseAssetBundle(true);
    EXPECT_TRUE(Util().LoadScene(tw::core::SceneMapping::Scene::VerifyAppData));
    tw::core::GameConfig::SetIsUseAssetBundle(false);
}

TEST_F(GameUtilTest, PermissionsFollowTheDeviceAndTheApiLevel) {
    struct Case {
        int sdk;
        bool cameraRefused;
        bool granted;
    };
    // Level 33 follows the device's setting both ways. The last two rows sit on either side of the
    // limit: at 22 a refusal is ignored, at 23, the first level with runtime permissions, it
    // counts.
    const Case cases[] = {{33, false, true}, {33, true, false}, {22, true, true}, {23, true, false}};
    for (const Case& c : cases) {
        DeviceSettings::SetSdkLevel(c.sdk);
        DeviceSettings::SetPermissionRefused("android.permission.CAMERA", c.cameraRefused);
        // Starts empty in each round, so a callback that never runs fails the comparison and
        // cannot pass for a false answer.
        std::optional<bool> answer;
        Util().CheckPermissionGranted(GameUtil::PermissionType::Camera, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, c.granted) << c.sdk << " " << c.cameraRefused;
    }
    std::optional<bool> microphone;
    Util().CheckPermission(GameUtil::PermissionType::Microphone, [&](bool ok) { microphone = ok; });
    EXPECT_EQ(microphone, true);
    // The list holds the microphone request alone, which also proves that the four camera checks
    // above made no request.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests(),
              std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    std::optional<bool> other;
    // The value 7 matches no permission type. The callback must still run, with false, so that a
    // waiting caller gets its answer.
    Util().CheckPermissionGranted(static_cast<GameUtil::PermissionType>(7), [&](bool ok) { other = ok; });
    EXPECT_EQ(other, false);
}

TEST_F(GameUtilTest, SettingsPageVersionsAndAddressesGoToTheDevice) {
    DeviceSettings::SetApplication("2.4.1", 57, "org.example.coding");
    GameUtil::AndroidOpenSettingsApp();
    auto intents = DeviceRecorder::StartedIntents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intents[0].data, "package:org.example.coding");
    EXPECT_EQ(intents[0].category, "android.intent.category.DEFAULT");
    EXPECT_EQ(intents[0].flags, tw::device::Intent::FlagActivityNewTask);

    EXPECT_EQ(GameUtil::GetVersionNumberString(false), "2.4.1");
    EXPECT_EQ(GameUtil::GetVersionNumberString(true), "2.4.1.57");
    EXPECT_EQ(GameUtil::GetRuntimeBundleId(), "org.example.coding");
    // The user agent carries the version without the build number, as
    // GetVersionNumberString(false) gives it.
    EXPECT_TRUE(FrameworkConstant::UserAgent().ends_with(" v2.4.1"));

    GameUtil::OpenURL("https://example.org/help");
    GameUtil::OpenURL("javascript:alert(1)");
    // Of the two addresses only the https one reaches the device; the javascript one is dropped.
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), std::vector<std::string>{"https://example.org/help"});
}

}  // namespace
}  // namespace Tamblewood::Core

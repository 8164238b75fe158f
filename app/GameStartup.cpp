#include "app/GameStartup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/AccountManager.h"
#include "account/AccountTracking.h"
#include "analytics/hosted/LogMessageManager.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackingServices.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "app/AccountSettingsBridge.h"
#include "app/LaunchOptions.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "classroom/rooms/LCGameSocket.h"
#include "classroom/textbook/TextbookMissionPlay.h"
#include "core/DeploymentSettings.h"
#include "core/GameSetting.h"
#include "core/SceneMapping.h"
#include "core/startup/StartupServices.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "screens/classroom/intranet/CollaborativeClassroomScene.h"
#include "screens/classroom/intranet/IntranetClassroomList.h"
#include "screens/classroom/menu/ClassroomLoginPanelController.h"
#include "screens/classroom/menu/ClassroomModeCommonUIObjectManager.h"
#include "screens/classroom/menu/ClassroomScene.h"
#include "screens/classroom/menu/ClassroomSelectLevelScene.h"
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "screens/classroom/shared/ClassroomCollabQuestionSelectionPanelManager.h"
#include "screens/classroom/shared/ClassroomGameSceneScreen.h"
#include "screens/creative/editor/CreativeSpaceScene.h"
#include "screens/creative/play/CSGameScene.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "screens/gates/AndroidPermissionManager.h"
#include "screens/gates/GateScreens.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeSceneLinks.h"
#include "screens/kit/LearningKitScene.h"
#include "screens/level/LearningCenterLevelScene.h"
#include "screens/login/LCLoginManager.h"
#include "screens/login/LoginScreens.h"
#include "screens/partner/login/LoginScene.h"
#include "screens/partner/maps/MapTutorialHooks.h"
#include "screens/partner/maps/PartnerMapScenes.h"
#include "screens/partner/maps/TeacherInvitation.h"
#include "screens/report/InAppReportScene.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "screens/start/GameConfigScene.h"
#include "screens/start/PlaceholderScene.h"
#include "screens/textbook/InteractiveLessons.h"
#include "screens/tutorial/InGameTutorialScreen.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "session/CodingGameManagerBase.h"
#include "session/SessionHooks.h"
#include "tutorial/FirstStepsScripts.h"
#include "tutorial/LoopsConditionsFunctionsScripts.h"
#include "tutorial/MovesSpeedCameraScripts.h"
#include "tutorial/PartnerStageScripts.h"
#include "tutorial/StageMapTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/SettingsLanguageHooks.h"
#include "ui/UiShell.h"

namespace tw::app {
namespace {

// The permission the no-permission panel speaks of; the desktop's stand-in device grants it unless
// a test refuses it.
constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

Tamblewood::Core::PermissionGate* AddPermissionGate(engine::GameObject& object) {
    screens::AndroidPermissionManager& gate = screens::GateScreens::BuildPermissionGate(object);
    for (auto* list : {&gate.googlePlayRequiredPermissions_LC, &gate.amazonRequiredPermissions_LC,
                       &gate.googlePlayRequiredPermissions_DUNRA, &gate.amazonRequiredPermissions_DUNRA}) {
        *list = {kWriteExternalStorage};
    }
    return &gate;
}

// A usage record of a settings click, written by the usage-record front.
std::function<void()> UsageRecord(void (analytics::MicroBehaviourManager::*add)()) {
    return [add] {
        if (auto* usage = analytics::MicroBehaviourManager::instance()) (usage->*add)();
    };
}

// A tracker event named by the settings panels, sent through the analytics front.
void Track(std::string_view tracker, std::optional<analytics::TrackerParameter> parameter) {
    using analytics::TrackerHelper;
    std::optional<TrackerHelper::Trackers> member = TrackerHelper::FindTracker(tracker);
    if (!member) {
        engine::Console::Warning("GameStartup.Track : no tracker named '" + std::string(tracker) + "'.");
        return;
    }
    analytics::TWLogManager* facade = analytics::TWLogManager::Instance();
    if (!facade) return;
    if (parameter) {
        facade->LogEvent(*member, std::move(*parameter));
    } else {
        facade->LogEvent(*member);
    }
}

void InstallSettingsPanelServices() {
    using Usage = analytics::MicroBehaviourManager;
    screens::SettingsAccountService::Install(std::make_shared<AccountSettingsBridge>());
    screens::SettingsPanelHooks& hooks = screens::SettingsPanelHooks::Hooks();
    hooks.addClickSettingLog = UsageRecord(&Usage::AddClickSettingLog);
    hooks.addClickSettingCrossBtnLog = UsageRecord(&Usage::AddClickSettingCrossBtnLog);
    hooks.addClickSettingMusicLog = UsageRecord(&Usage::AddClickSettingMusicLog);
    hooks.addClickSettingSoundLog = UsageRecord(&Usage::AddClickSettingSoundLog);
    hooks.addClickSettingLogoutLog = UsageRecord(&Usage::AddClickSettingLogoutLog);
    hooks.logEvent = [](std::string_view tracker) { Track(tracker, std::nullopt); };
    ui::SettingsClickReporting& clicks = ui::SettingsClickReporting::Hooks();
    clicks.addClickSettingLanguageLog = UsageRecord(&Usage::AddClickSettingLanguageLog);
    clicks.logEvent = [](std::string_view tracker, std::string_view parameter, std::string_view value) {
        Track(tracker, analytics::TrackerParameter(std::string(parameter), std::string(value)));
    };
    // The login panel's usage records.
    account::AccountTracking::Hooks().addUsageRecord = [](account::AccountTracking::UsageRecord record) {
        auto* usage = analytics::MicroBehaviourManager::instance();
        if (!usage) return;
        switch (record) {
            case account::AccountTracking::UsageRecord::ClickLogin:
                usage->AddClickLoginLog();
                return;
            case account::AccountTracking::UsageRecord::ClickLoginGoBtn:
                usage->AddClickLoginGoBtnLog();
                return;
            case account::AccountTracking::UsageRecord::ClickLoginCrossBtn:
                usage->AddClickLoginCrossBtnLog();
                return;
            case account::AccountTracking::UsageRecord::ViewLoginError:
                usage->AddViewLoginErrorLog();
                return;
        }
    };
}

// The account layer's logins, logouts and intranet switch reach the room socket service.
void AddRoomSocketPeers(account::AccountManager::Peers& peers) {
    using classroom::LCGameSocket;
    peers.startSocketAndLogin = [] {
        if (LCGameSocket* socket = LCGameSocket::Instance()) socket->StartSocketAndLogin();
    };
    peers.logoutSocketUser = [] {
        if (LCGameSocket* socket = LCGameSocket::Instance()) socket->LogoutUser();
    };
    peers.closeSocket = [] {
        if (LCGameSocket* socket = LCGameSocket::Instance()) socket->CloseSocket();
    };
}

// The screens the room socket service drives, found in each scene it loads. The room HUD, the
// collaboration game and the classroom sign-in panel join with their scenes.
void InstallRoomScreens() {
    classroom::RoomScreenLinks& links = classroom::LCGameSocket::Links();
    links.findTeacherInvitation = []() -> classroom::ITeacherInvitation* {
        return screens::TeacherInvitation::Instance();
    };
    // The classroom menu's sign-in panel, through the menu's account corner (the panel wakes only
    // when first opened).
    links.findClassroomSignInPanel = []() -> classroom::IClassroomSignInPanel* {
        auto* common = screens::ClassroomModeCommonUIObjectManager::Instance();
        return common ? common->loginPanelCtrl.Get() : nullptr;
    };
    links.findRoomHud = []() -> classroom::IRoomHud* { return screens::LCMultiplayerManager::Instance(); };
    links.findCollaborationGame = []() -> classroom::ICollaborationGame* {
        return dynamic_cast<classroom::CollaborationCodingGameManager*>(
            session::CodingGameManagerBase::Instance());
    };
    // The game's result panels drop the saved room game and leave the room through the room socket.
    session::SessionHooks& hooks = session::SessionHooks::Get();
    hooks.resetSavedGameJson = [] {
        if (classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance()) rooms->ResetSavedGameJson();
    };
    hooks.leaveRoom = [] {
        if (classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance()) rooms->LeaveRoom();
    };
}

// The analytics front is made once the configuration scene has written the build's analytics
// switch: at the first scene after it, which therefore gets no screen view of its own. From then
// on the account layer reports the login method to it and sends its screens' tracker events;
// its session flows sign out of Google through the platform's client.
void CreateAnalyticsFrontAfterConfiguration(engine::Engine& engine) {
    auto listener = std::make_shared<int>(0);
    *listener = engine.Scenes().AddLoadedListener([listener](const std::string& scene) {
        if (scene == core::SceneMapping::GetSceneName(core::SceneMapping::Scene::GameConfig)) return;
        engine::Engine::Current().Scenes().RemoveLoadedListener(*listener);
        account::AccountManager* accounts = account::AccountManager::Instance();
        if (!accounts) return;
        account::AccountManager::Peers peers;
        peers.googleSignOut = [] { device::GoogleSignIn::Client().SignOut(); };
        AddRoomSocketPeers(peers);
        if (analytics::TWLogManager::Instance()) {
            peers.updateUserLoginType = [](account::AccountManager::LoginMethodType method) {
                if (auto* facade = analytics::TWLogManager::Instance()) facade->UpdateUserLoginType(method);
            };
            account::AccountTracking::Hooks().logEvent = [](std::string_view tracker) {
                Track(tracker, std::nullopt);
            };
            account::AccountTracking::Hooks().logEventWithParameter =
                [](std::string_view tracker, std::string_view parameter, std::string_view value) {
                    Track(tracker, analytics::TrackerParameter(std::string(parameter), std::string(value)));
                };
        }
        accounts->SetPeers(std::move(peers));
    });
}

// The hosted service starts with the configuration scene, and its console-error forwarding with
// it, so that every error from then on can be reported.
void StartTrackingServices() {
    analytics::TrackingServices::StartServices();
    engine::GameObject& holder = engine::GameObject::Create("LogMessageManager");
    holder.DontDestroyOnLoad();  // before its own Start: the first scene may be left in this frame
    holder.AddComponent<analytics::LogMessageManager>();
}

// The home scene's login panel: built into every home scene, the home's log-in button opening
// it, the home's guest and silent Google sign-ins through it, and its success event forwarded.
void InstallHomeLoginPanel() {
    screens::HomeSceneLinks::Hooks().buildLoginPanel = [] {
        engine::Ref<screens::LCLoginManager> panel(&screens::LoginScreens::BuildLoginPanel());
        screens::HomeSceneLinks& links = screens::HomeSceneLinks::Hooks();
        links.openLoginPanel =
            engine::WeakCallback(panel, &screens::LCLoginManager::OnOpenLoginPanelBtnClick);
        links.guestLogin = [panel](account::AccountManager::JsonCallback onSuccess,
                                   account::AccountManager::ErrorCallback onFailure) {
            if (screens::LCLoginManager* login = panel.Get()) {
                login->GuestLogin(std::move(onSuccess), std::move(onFailure));
            } else if (onFailure) {
                onFailure(account::AccountManager::ErrorType::GeneralError);
            }
        };
        links.googleLoginSilently = [panel](screens::HomeSceneLinks::Action then) {
            if (screens::LCLoginManager* login = panel.Get()) {
                login->GoogleLoginSilently(std::move(then));
            } else if (then) {
                then();
            }
        };
    };
    screens::LCLoginManager::LoginSuccessEvent().AddListener(
        [] { screens::HomeSceneLinks::Hooks().loginSuccessEvent.Invoke(); });
}

// The partner maps' welcome and stage-map hint, in a speech panel the map gets on first use.
void InstallMapTutorials() {
    using tutorial::StageMapTutorial;
    using tutorial::TutorialManager;
    const auto panel = [] {
        TutorialManager* shown = TutorialManager::Instance();
        return shown != nullptr ? shown : &screens::TutorialPanelScreen::Build();
    };
    screens::MapTutorialHooks& hooks = screens::MapTutorialHooks::Hooks();
    hooks.openTutorialPanel = [panel](const std::string& text) { panel()->ShowTutorialText(text); };
    hooks.startStageMapTutorial = [panel](const screens::MapTutorialHooks::StageMapHints& hints) {
        StageMapTutorial* hint = StageMapTutorial::Instance();
        if (hint == nullptr) {
            TutorialManager* speech = panel();
            hint = &speech->Owner().AddComponent<StageMapTutorial>();
            hint->tutorialPanel = engine::Ref<TutorialManager>(speech);
        }
        hint->tutorialCircle = hints.circle;
        hint->tutorialArrow = hints.arrow;
        hint->stageDescriptionArrow = hints.descriptionArrow;
        hint->StartTutorial();
    };
    hooks.setTutorialArrowActive = [](bool isActive) {
        if (StageMapTutorial* hint = StageMapTutorial::Instance()) hint->SetTutorialArrowActive(isActive);
    };
}

}  // namespace

void GameStartup::InstallServices(engine::Engine& engine, const LaunchOptions& options) {
    if (&engine != engine::Engine::TryCurrent()) {
        engine::Console::Error(
            "GameStartup.InstallServices: the engine given is not the current one; nothing installed.");
        return;
    }
    // Every step below writes into the current engine's extensions; the order matters only where
    // noted.
    Tamblewood::Core::DeploymentSettings::SetServerOverride(options.server);
    auto& hooks = Tamblewood::Core::StartupServices::Hooks();
    // Its creation loads the tables and the stored language and installs the core's code source.
    hooks.obtainLocalization = [] { ui::LanguageManager::Instance(); };
    hooks.startTrackingServices = StartTrackingServices;
    hooks.wakeUpAudio = [] {
        if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->WakeUp();
    };
    hooks.settleFirstUseLanguage = [](core::GameConfigEnum::GameMode mode) {
        if (const std::optional<core::LangType> first = core::GameSetting::SettleFirstUseLanguage(mode)) {
            if (ui::LanguageManager* language = ui::LanguageManager::Instance()) language->SetLang(*first);
        }
    };
    hooks.initAPICallHandler = [](core::GameConfigEnum::GameMode mode) {
        if (auto* requests = Tamblewood::Networking::APICallHandler::Instance()) requests->Init(mode);
    };
    // Before the account manager wakes: it takes the catalogue, and the server layer its level-details
    // reader.
    learning::LCLevelManager::InstallHooks();
    // The popup, overlay and loading-screen templates, and the texts the core's popups show.
    ui::UiShell::Install();
    // The parental gate template that links and the settings panel open, and the settings panel's
    // terms panel.
    screens::GateScreens::Install();
    InstallSettingsPanelServices();
    InstallHomeLoginPanel();
    InstallRoomScreens();
    // The games opened from a textbook mission play its cached map and report under its id.
    classroom::InstallTextbookMissionGameHooks();
    screens::IntranetClassroomList::InstallIntoHome();
    // The game scene gets its tutorial when it is built; the maps their speech panel.
    screens::InGameTutorialScreen::Install();
    tutorial::RegisterFirstStepsScripts();
    tutorial::RegisterPartnerStageScripts();
    tutorial::RegisterMovesSpeedCameraScripts();
    tutorial::RegisterLoopsConditionsFunctionsScripts();
    InstallMapTutorials();
    CreateAnalyticsFrontAfterConfiguration(engine);
}

void GameStartup::RegisterScenes(engine::Engine& engine, const LaunchOptions& options) {
    screens::GameConfigScene::Settings settings;
    settings.isDebugBuild = options.configChooser;
    settings.configSet = options.configSet;
    settings.addPermissionGate = AddPermissionGate;
    screens::GameConfigScene::Register(engine.Scenes(), std::move(settings));
    screens::InAppReportScene::Register(engine.Scenes());
    screens::HomeScene::Register(engine.Scenes());
    screens::LoginScene::Register(engine.Scenes());
    screens::PartnerMapScenes::Register(engine.Scenes());
    screens::CreativeSpaceScene::Register(engine.Scenes());
    screens::SingleModeGameSceneScreen::Register(engine.Scenes());
    screens::CollaborationGameSceneScreen::Register(engine.Scenes());
    screens::CSGameScene::Register(engine.Scenes());
    screens::LearningCenterLevelScene::Register(engine.Scenes());
    screens::LearningKitScene::Register(engine.Scenes());
    screens::CollaborativeClassroomScene::Register(engine.Scenes());
    screens::ClassroomScene::Register(engine.Scenes());
    screens::ClassroomSelectLevelScene::Register(engine.Scenes());
    // The shared-device game: its question selection in the menu, and its scene.
    screens::ClassroomSceneLinks::Hooks().buildCollabQuestionSelectPanel =
        [](engine::GameObject& screen) -> engine::GameObject& {
        return screens::ClassroomCollabQuestionSelectionPanelManager::Build(screen);
    };
    screens::ClassroomGameSceneScreen::Register(engine.Scenes());
    screens::InteractiveLessonsScene::Register(engine.Scenes());
    screens::PlaceholderScene::RegisterMissing(engine.Scenes());
}

}  // namespace tw::app

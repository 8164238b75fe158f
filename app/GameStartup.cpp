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
#include "classroom/rooms/LCGameSocket.h"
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
#include "screens/tutorial/InGameTutorialScreen.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "tutorial/FirstStepsScripts.h"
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
    AndroidPermissionManager& gate = GateScreens::BuildPermissionGate(object);
    for (auto* list : {&gate.googlePlayRequiredPermissions_LC, &gate.amazonRequiredPermissions_LC,
                       &gate.googlePlayRequiredPermissions_DUNRA, &gate.amazonRequiredPermissions_DUNRA}) {
        *list = {kWriteExternalStorage};
    }
    return &gate;
}

// A usage record of a settings click, written by the usage-record front.
std::function<void()> UsageRecord(void (tw::analytics::MicroBehaviourManager::*add)()) {
    return [add] {
        if (auto* usage = tw::analytics::MicroBehaviourManager::instance()) (usage->*add)();
    };
}

// A tracker event named by the settings panels, sent through the analytics front.
void Track(std::string_view tracker, std::optional<tw::analytics::TrackerParameter> parameter) {
    using tw::analytics::TrackerHelper;
    std::optional<TrackerHelper::Trackers> member = TrackerHelper::FindTracker(tracker);
    if (!member) {
        engine::Console::Warning("GameStartup.Track : no tracker named '" + std::string(tracker) + "'.");
        return;
    }
    tw::analytics::TWLogManager* facade = tw::analytics::TWLogManager::Instance();
    if (!facade) return;
    if (parameter) {
        facade->LogEvent(*member, std::move(*parameter));
    } else {
        facade->LogEvent(*member);
    }
}

void InstallSettingsPanelServices() {
    using Usage = tw::analytics::MicroBehaviourManager;
    SettingsAccountService::Install(std::make_shared<AccountSettingsBridge>());
    SettingsPanelHooks& hooks = SettingsPanelHooks::Hooks();
    hooks.addClickSettingLog = UsageRecord(&Usage::AddClickSettingLog);
    hooks.addClickSettingCrossBtnLog = UsageRecord(&Usage::AddClickSettingCrossBtnLog);
    hooks.addClickSettingMusicLog = UsageRecord(&Usage::AddClickSettingMusicLog);
    hooks.addClickSettingSoundLog = UsageRecord(&Usage::AddClickSettingSoundLog);
    hooks.addClickSettingLogoutLog = UsageRecord(&Usage::AddClickSettingLogoutLog);
    hooks.logEvent = [](std::string_view tracker) { Track(tracker, std::nullopt); };
    SettingsClickReporting& clicks = SettingsClickReporting::Hooks();
    clicks.addClickSettingLanguageLog = UsageRecord(&Usage::AddClickSettingLanguageLog);
    clicks.logEvent = [](std::string_view tracker, std::string_view parameter, std::string_view value) {
        Track(tracker, tw::analytics::TrackerParameter(std::string(parameter), std::string(value)));
    };
    // The login panel's usage records.
    AccountTracking::Hooks().addUsageRecord = [](AccountTracking::UsageRecord record) {
        auto* usage = tw::analytics::MicroBehaviourManager::instance();
        if (!usage) return;
        switch (record) {
            case AccountTracking::UsageRecord::ClickLogin:
                usage->AddClickLoginLog();
                return;
            case AccountTracking::UsageRecord::ClickLoginGoBtn:
                usage->AddClickLoginGoBtnLog();
                return;
            case AccountTracking::UsageRecord::ClickLoginCrossBtn:
                usage->AddClickLoginCrossBtnLog();
                return;
            case AccountTracking::UsageRecord::ViewLoginError:
                usage->AddViewLoginErrorLog();
                return;
        }
    };
}

// The account layer's logins, logouts and intranet switch reach the room socket service.
void AddRoomSocketPeers(AccountManager::Peers& peers) {
    using tw::classroom::LCGameSocket;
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
    tw::classroom::RoomScreenLinks& links = tw::classroom::LCGameSocket::Links();
    links.findTeacherInvitation = []() -> tw::classroom::ITeacherInvitation* {
        return tw::screens::TeacherInvitation::Instance();
    };
}

// The analytics front is made once the configuration scene has written the build's analytics
// switch: at the first scene after it, which therefore gets no screen view of its own. From then
// on the account layer reports the login method to it and sends its screens' tracker events;
// its session flows sign out of Google through the platform's client.
void CreateAnalyticsFrontAfterConfiguration(engine::Engine& engine) {
    auto listener = std::make_shared<int>(0);
    *listener = engine.Scenes().AddLoadedListener([listener](const std::string& scene) {
        if (scene == SceneMapping::GetSceneName(SceneMapping::Scene::GameConfig)) return;
        engine::Engine::Current().Scenes().RemoveLoadedListener(*listener);
        AccountManager* accounts = AccountManager::Instance();
        if (!accounts) return;
        AccountManager::Peers peers;
        peers.googleSignOut = [] { tw::device::GoogleSignIn::Client().SignOut(); };
        AddRoomSocketPeers(peers);
        if (tw::analytics::TWLogManager::Instance()) {
            peers.updateUserLoginType = [](AccountManager::LoginMethodType method) {
                if (auto* facade = tw::analytics::TWLogManager::Instance())
                    facade->UpdateUserLoginType(method);
            };
            AccountTracking::Hooks().logEvent = [](std::string_view tracker) {
                Track(tracker, std::nullopt);
            };
            AccountTracking::Hooks().logEventWithParameter = [](std::string_view tracker,
                                                                std::string_view parameter,
                                                                std::string_view value) {
                Track(tracker, tw::analytics::TrackerParameter(std::string(parameter), std::string(value)));
            };
        }
        accounts->SetPeers(std::move(peers));
    });
}

// The hosted service starts with the configuration scene, and its console-error forwarding with
// it, so that every error from then on can be reported.
void StartTrackingServices() {
    tw::analytics::TrackingServices::StartServices();
    engine::GameObject& holder = engine::GameObject::Create("LogMessageManager");
    holder.DontDestroyOnLoad();  // before its own Start: the first scene may be left in this frame
    holder.AddComponent<tw::analytics::LogMessageManager>();
}

// The home scene's login panel: built into every home scene, the home's log-in button opening
// it, the home's guest and silent Google sign-ins through it, and its success event forwarded.
void InstallHomeLoginPanel() {
    HomeSceneLinks::Hooks().buildLoginPanel = [] {
        engine::Ref<LCLoginManager> panel(&LoginScreens::BuildLoginPanel());
        HomeSceneLinks& links = HomeSceneLinks::Hooks();
        links.openLoginPanel = engine::WeakCallback(panel, &LCLoginManager::OnOpenLoginPanelBtnClick);
        links.guestLogin = [panel](AccountManager::JsonCallback onSuccess,
                                   AccountManager::ErrorCallback onFailure) {
            if (LCLoginManager* login = panel.Get()) {
                login->GuestLogin(std::move(onSuccess), std::move(onFailure));
            } else if (onFailure) {
                onFailure(AccountManager::ErrorType::GeneralError);
            }
        };
        links.googleLoginSilently = [panel](HomeSceneLinks::Action then) {
            if (LCLoginManager* login = panel.Get()) {
                login->GoogleLoginSilently(std::move(then));
            } else if (then) {
                then();
            }
        };
    };
    LCLoginManager::LoginSuccessEvent().AddListener(
        [] { HomeSceneLinks::Hooks().loginSuccessEvent.Invoke(); });
}

// The partner maps' welcome and stage-map hint, in a speech panel the map gets on first use.
void InstallMapTutorials() {
    using tw::tutorial::StageMapTutorial;
    using tw::tutorial::TutorialManager;
    const auto panel = [] {
        TutorialManager* shown = TutorialManager::Instance();
        return shown != nullptr ? shown : &tw::screens::TutorialPanelScreen::Build();
    };
    MapTutorialHooks& hooks = MapTutorialHooks::Hooks();
    hooks.openTutorialPanel = [panel](const std::string& text) { panel()->ShowTutorialText(text); };
    hooks.startStageMapTutorial = [panel](const MapTutorialHooks::StageMapHints& hints) {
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
    hooks.obtainLocalization = [] { LanguageManager::Instance(); };
    hooks.startTrackingServices = StartTrackingServices;
    hooks.wakeUpAudio = [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->WakeUp();
    };
    hooks.settleFirstUseLanguage = [](GameConfigEnum::GameMode mode) {
        if (const std::optional<LangType> first = GameSetting::SettleFirstUseLanguage(mode)) {
            if (LanguageManager* language = LanguageManager::Instance()) language->SetLang(*first);
        }
    };
    hooks.initAPICallHandler = [](GameConfigEnum::GameMode mode) {
        if (auto* requests = Tamblewood::Networking::APICallHandler::Instance()) requests->Init(mode);
    };
    // Before the account manager wakes: it takes the catalogue, and the server layer its level-details
    // reader.
    LCLevelManager::InstallHooks();
    // The popup, overlay and loading-screen templates, and the texts the core's popups show.
    tw::ui::UiShell::Install();
    // The parental gate template that links and the settings panel open, and the settings panel's
    // terms panel.
    GateScreens::Install();
    InstallSettingsPanelServices();
    InstallHomeLoginPanel();
    InstallRoomScreens();
    // The game scene gets its tutorial when it is built; the maps their speech panel.
    tw::screens::InGameTutorialScreen::Install();
    tw::tutorial::RegisterFirstStepsScripts();
    InstallMapTutorials();
    CreateAnalyticsFrontAfterConfiguration(engine);
}

void GameStartup::RegisterScenes(engine::Engine& engine, const LaunchOptions& options) {
    GameConfigScene::Settings settings;
    settings.isDebugBuild = options.configChooser;
    settings.configSet = options.configSet;
    settings.addPermissionGate = AddPermissionGate;
    GameConfigScene::Register(engine.Scenes(), std::move(settings));
    tw::analytics::InAppReportScene::Register(engine.Scenes());
    HomeScene::Register(engine.Scenes());
    LoginScene::Register(engine.Scenes());
    PartnerMapScenes::Register(engine.Scenes());
    tw::world::CreativeSpaceScene::Register(engine.Scenes());
    tw::session::SingleModeGameSceneScreen::Register(engine.Scenes());
    tw::session::CSGameScene::Register(engine.Scenes());
    LearningCenterLevelScene::Register(engine.Scenes());
    LearningKitScene::Register(engine.Scenes());
    Tamblewood::Core::PlaceholderScene::RegisterMissing(engine.Scenes());
}

}  // namespace tw::app

/*
 * Passes game events, scene names and user properties to the hosted analytics service while the
 * analytics switch selects it. Awake starts the service and sends the first login and language
 * properties; OnEnable then subscribes to scene loads and language changes, and OnDisable ends
 * both subscriptions. The tracker overloads of LogEvent all meet in the one taking a TrackerInfo,
 * where the switch is tested.
 */
#include "analytics/hosted/TWLogManager.h"

#include <utility>

#include "account/AccountStore.h"
#include "analytics/hosted/TrackingAnalyticsUtil.h"
#include "analytics/hosted/TrackingServices.h"
#include "core/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WeakCallback.h"
#include "ui/LanguageManager.h"

namespace tw::analytics {

// Read afresh on every call and not stored, so a change of the switch takes effect with the next
// request.
bool TWLogManager::IsHostedTracking() {
    return core::GameConfig::AnalyticsType() == core::GameConfigEnum::AnalyticsType::HostedTracking;
}

void TWLogManager::Awake() {
    if (IsHostedTracking()) InitHostedTracking();
    // Called whatever the switch says, because the two update methods test it themselves.
    InitUserProperties();
}

void TWLogManager::OnEnable() {
    engine::Ref<TWLogManager> self(this);
    sceneLoadedListener = engine::Engine::Current().Scenes().AddLoadedListener(
        engine::WeakCallback(self, &TWLogManager::OnLevelFinishedLoading));
    langChangeListener.Listen(*this, &TWLogManager::OnLangChanged);
}

void TWLogManager::OnDisable() {
    // A zero id means nothing was registered, so the engine is not asked to remove anything.
    // Clearing the id below makes a repeated call harmless.
    if (sceneLoadedListener != 0)
        engine::Engine::Current().Scenes().RemoveLoadedListener(sceneLoadedListener);
    langChangeListener.Stop();
    sceneLoadedListener = 0;
}

void TWLogManager::InitHostedTracking() { TrackingServices::StartServices(); }

void TWLogManager::LogEvent(TrackerHelper::Trackers tracker) { LogEvent(TrackerInfo(tracker)); }

void TWLogManager::LogEvent(TrackerHelper::Trackers tracker, TrackerParameter parameter) {
    LogEvent(TrackerInfo(tracker, std::move(parameter)));
}

void TWLogManager::LogEvent(TrackerHelper::Trackers tracker, std::vector<TrackerParameter> parameters) {
    LogEvent(TrackerInfo(tracker, std::move(parameters)));
}

void TWLogManager::LogEvent(const TrackerInfo& trackerInfo) {
    if (IsHostedTracking()) TrackingAnalyticsUtil::HostedLogEvent(trackerInfo);
}

void TWLogManager::LogEvent(const std::string& /*Event*/, TWLog::TouchEventType /*touchEvent*/,
                            const std::string& /*category*/, const std::string& /*label*/,
                            std::int64_t /*value*/) {}

void TWLogManager::initWithUserInfo(const std::string& /*appID*/, const std::string& /*AppVer*/,
                                    const std::string& /*devID*/, const std::string& /*userID*/,
                                    int /*frequency*/) {}

void TWLogManager::UpdateUserLoginType(account::AccountStore::LoginMethodType loginMethodType) {
    if (!IsHostedTracking()) return;
    const auto& names = account::AccountStore::LoginMethodTypeNameDict();
    auto name = names.find(loginMethodType);
    // A login method missing from the name table still sends the property, with nullopt as its
    // value, so the request is not skipped.
    TrackingAnalyticsUtil::HostedLogUserProperty(
        std::string(TrackerHelper::LOGIN_TYPE),
        name == names.end() ? std::nullopt : std::optional<std::string>(name->second));
}

void TWLogManager::UpdateUserLanguage(core::LangType langType) {
    if (!IsHostedTracking()) return;
    // The true argument asks for the root language's code when the language has none: Portuguese
    // is sent as "en".
    TrackingAnalyticsUtil::HostedLogUserProperty(std::string(TrackerHelper::USER_LANGUEAGE),
                                                 ui::LanguageManager::GetShortLangCode(langType, true));
}

void TWLogManager::InitUserProperties() {
    UpdateUserLoginType(account::AccountStore::UserLoginMethod());
    ui::LanguageManager* languages = ui::LanguageManager::Instance();
    // The language manager may not exist yet when Awake runs; English is then reported until a
    // language change corrects it.
    UpdateUserLanguage(languages ? languages->Lang() : core::LangType::English);
}

void TWLogManager::OnLevelFinishedLoading(const std::string& sceneName) {
    if (IsHostedTracking()) TrackingAnalyticsUtil::HostedSetCurrentScreen(sceneName);
}

void TWLogManager::OnLangChanged() {
    // Without a language manager nothing is sent and the last reported language stands, unlike the
    // first report, which assumes English.
    if (ui::LanguageManager* languages = ui::LanguageManager::Instance())
        UpdateUserLanguage(languages->Lang());
}

}  // namespace tw::analytics

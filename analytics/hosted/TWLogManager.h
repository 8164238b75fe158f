// The analytics front for tracker events, screen views and user properties: each call checks the
// build's analytics switch at that moment and, when it is HostedTracking, hands the request to the
// hosted service (which holds it until it has started). While enabled it sends one screen view per
// scene loaded and updates the "language" property on every language change. The process-wide
// service (Singleton), living for the whole run; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "analytics/hosted/TrackerInfo.h"
#include "core/LangType.h"
#include "core/Singleton.h"
#include "ui/LanguageListener.h"

namespace tw::analytics {

// The older screens' event kinds; their events are accepted and have no effect.
struct TWLog {
    enum class TouchEventType {
        TouchEventTypeTouchUp = 0,
        TouchEventTypeTouchDown = 1,
        TouchEventTypeDragBegin = 2,
        TouchEventTypeDragEnd = 3,
        TouchEventTypeUnknown = 4,
    };
};

class TWLogManager : public Tamblewood::Core::Singleton<TWLogManager> {
public:
    void LogEvent(TrackerHelper::Trackers tracker);
    void LogEvent(TrackerHelper::Trackers tracker, TrackerParameter parameter);
    void LogEvent(TrackerHelper::Trackers tracker, std::vector<TrackerParameter> parameters);
    // The common path of the three above.
    void LogEvent(const TrackerInfo& trackerInfo);
    // The older screens' forms: accepted, no effect.
    void LogEvent(const std::string& Event, TWLog::TouchEventType touchEvent, const std::string& category,
                  const std::string& label, std::int64_t value);
    void initWithUserInfo(const std::string& appID, const std::string& AppVer, const std::string& devID,
                          const std::string& userID, int frequency);

    // "login_type": the method's name ("none", "guest", "zeb", "google", "edmodo").
    void UpdateUserLoginType(account::AccountStore::LoginMethodType loginMethodType);
    // "language": the language's short code, with the root language's as fallback.
    void UpdateUserLanguage(core::LangType langType);
    // Both properties from the account store and the current language.
    void InitUserProperties();
    static void InitHostedTracking();

    // Scene-loaded and language-change handlers.
    void OnLevelFinishedLoading(const std::string& sceneName);
    void OnLangChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsHostedTracking();

    int sceneLoadedListener = 0;  // ids of the two listeners while enabled; 0 when not listening
    ui::LanguageListener langChangeListener;
};

}  // namespace tw::analytics

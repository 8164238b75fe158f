// The game-wide service: routing rules (the first scene of each edition, the game scene of each
// in-game mode), web addresses built from the runtime configuration and the current language, the
// ready-made popups (network error, version update, camera permission), opening web pages behind
// the parental gate and through the click-tracking redirect, the downloaded terms pages, feature
// switches by edition and region, the e-mail syntax test, and the shared timed operations (fades,
// slides, one-second counters, "minutes / hours / days ago" texts). Process-wide singleton; its
// counters run on its own object. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/GameDataCtx.h"
#include "core/LangType.h"
#include "core/SceneMapping.h"
#include "core/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Tamblewood::Core {
class AlertPopupController;
class InAppWebView;
}  // namespace Tamblewood::Core

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine

namespace tw::core {

class GameManager : public Tamblewood::Core::Singleton<GameManager> {
public:
    enum class CounterType { ResendEmail = 0 };
    enum class DateTimeDisplayUnit { Minute = 1, Hour = 2, Day = 3 };

    using Popup = Tamblewood::Core::AlertPopupController;
    using Action = std::function<void()>;
    using GateCallback = std::function<void(bool isAllowed)>;
    using DateTime = Tamblewood::Core::DateTime;

    // --- Routing and addresses ---------------------------------------------------------------
    // DUNRA: Login; Classroom: Classroom; any other edition: VerifyAppData.
    static SceneMapping::Scene GetFirstScene();
    // The game scene of the mode; Undefined, after the warning "In Game Game Mode not yet set game
    // scene name", for a mode without one.
    static SceneMapping::Scene GetGameScene(GameDataCtx::InGameGameMode inGameGameMode);
    // Records the mode as the running game's and loads its game scene; false, loading nothing and
    // leaving the mode as it was, for a mode without a scene.
    static bool LoadGameScene(GameDataCtx::InGameGameMode inGameGameMode);
    // Whether the engine's active scene is one of the game scenes.
    static bool CheckIsCurrentSceneGameScene();
    // True unless the active scene is GameConfig.
    static bool GetIsExplicitInitLevelDetails();

    // The web site root, then the current language's web code when asked, then the suffix when
    // non-empty, each joined with one "/".
    static std::string ConstructOrbwickWebURL(std::string_view urlSuffix, bool isNeedToAddLocale);
    // The classroom platform root, the forgot-password code of the current language, the suffix.
    static std::string GetForgetPasswordWebURL();

    // Puts exactly one "/" between the parts: none when the first is empty or ends in "/"; a second
    // part that begins with "/" replaces the first.
    static std::string JoinUrl(std::string_view first, std::string_view second);

    // --- Ready-made popups (each made from the default template and shown) ---------------------
    // No title; the content key, or "SERVER_CONNECTION_FAILED" when empty; "CLOSE" when canClose or
    // when neither button is asked for, "TRY_AGAIN" when canRetry. None when no popup can be made.
    static Popup* PopupGeneralNetworkErrorPanel(bool canClose, bool canRetry,
                                                const std::string& contentStrKey, Action closeAction,
                                                Action retryAction);
    static Popup* PopupGeneralNetworkErrorPanel(bool canClose, bool canRetry, Action retryAction);
    // "SKIP" (when asked) closes; "UPDATE" runs its action and leaves the popup open.
    static void PopupVersionUpdatePanel(bool isShowSkipButton, Action onUpdateBtnClick,
                                        Action onSkipBtnClick);
    static void ShowNoPermissionAlertPopup(Action onConfirmBtnClick, Action onCancelBtnClick);

    // --- Web links ---------------------------------------------------------------------------
    // Makes the gate from "Prefabs/ParentalGateCanvas" and shows it; onFinishedChecking hears its
    // one report. Without a gate template the link stays closed: an error, and a report of false.
    static void GenerateAndShowParentalGate(bool isShowDimBackground, GateCallback onFinishedChecking);
    // Opens the page in the system browser, behind the gate when asked (onFinishedParentalGate then
    // hears the gate's answer), through the click-tracking redirect when needTracking.
    static void OpenURL(const std::string& targetURL, bool isNeedParentalGate,
                        bool isParentalGateShowDimBackground, GateCallback onFinishedParentalGate,
                        bool needTracking, const std::string& trackingActionString);
    // The scene's in-app web view shows the page (and is returned); without one, OpenURL with
    // isNeedParentalGateIfFallback as the gate switch, and none.
    static Tamblewood::Core::InAppWebView* TryOpenURLWithWebView(
        const std::string& targetURL, bool isNeedParentalGateIfFallback, bool isParentalGateShowDimBackground,
        GateCallback onFinishedParentalGate, bool needTracking, const std::string& trackingActionString);
    static void ShowURLWithWebView(Tamblewood::Core::InAppWebView& controller, const std::string& targetURL,
                                   bool needTracking, const std::string& trackingActionString);
    // The gate first when asked; the controller is returned only when no gate was asked.
    static Tamblewood::Core::InAppWebView* TryOpenURLWithWebViewWithParentalGate(
        const std::string& targetURL, bool isNeedParentalGate, bool isParentalGateShowDimBG,
        GateCallback onFinishedParentalGate, bool needTracking, const std::string& trackingActionString);
    // The click-tracking wrap; the address unchanged in editions without a web base or source tag.
    static std::string GetLogAndRedirectExternalURL(const std::string& targetUrl,
                                                    const std::string& actionString);
    static bool GetIsSupportInAppBrowser() { return true; }

    // --- Terms-and-privacy pages ---------------------------------------------------------------
    static std::string GetTNCPPFilePath_TXT(LangType langType);
    static std::string GetTNCPPFilePath(LangType langType);
    // Undefined stands for the edition's root language.
    static bool CheckIsTNCPPFileExist(LangType langType);
    // The current language's page when its ".txt" file exists, else the root language's.
    static std::string GetTNCPPFilePathForDisplay();
    static std::string GetTNCPPURLForDisplay();

    // --- Feature switches and device texts -----------------------------------------------------
    static bool GetIsSupportExternalLogin();
    // Outside China, and only when the deployment settings name the Google client id.
    static bool GetIsSupportGoogleLogin();
    static bool GetIsSupportEdmodoLogin() { return false; }
    static std::string GetOSAndVersionString();
    static std::string GetBundleIdByCurrentGameMode();
    // True for an empty text or an e-mail address (see GameManagerLinks.cpp for the rule).
    bool CheckIfEmailInputValid(std::string_view textInput) const;

    // --- Fades and slides: routines the caller starts on its own object ------------------------
    // Steps the alpha of every active image and text under fadeObject (less those on the
    // exceptional objects) by step a frame, from startAlpha until it passes targetAlpah; then one
    // frame later onFinished. Equal alphas end at once without onFinished.
    static engine::Routine FadeInOutCoroutine(
        float startAlpha, float targetAlpah, float step, engine::Ref<engine::GameObject> fadeObject,
        Action onFinished, std::vector<engine::Ref<engine::GameObject>> exceptionalObjs = {});
    // Moves the anchored position from start to end by step units a frame; onFinished on the frame
    // after it arrives.
    static engine::Routine SlideInOutCoroutine(engine::Vec2 startAnchoredPos, engine::Vec2 endAnchoredPos,
                                               float step, engine::Ref<engine::RectTransform> slideObject,
                                               Action onFinished);

    // --- One-second counters -------------------------------------------------------------------
    // Raises (type, value) for each value from start to end, one second apart, then end +/- 1. A
    // counter of the same type already running is stopped first.
    void StartCounterCoroutine(int start, int end, CounterType counterType);
    void StopCounterCoroutine(CounterType counterType);
    // The countdown values of every counter and the running counter of each type; both belong to
    // the current engine.
    static engine::Event<CounterType, int>& CounterCountdownEvent();
    static std::map<CounterType, engine::RoutineHandle>& CounterTypeCoroutineDict();

    // --- Comparative times ---------------------------------------------------------------------
    // True with a "<n> minutes / hours / days" text when the difference fits the allowed units,
    // false with the target's localized date otherwise. maxComparativeDateTimeInDayUnit -1 takes
    // the default limit of days.
    static bool TryConvertToLocalizedComparativeDateTimeDisplay(
        std::int64_t targetTimestamp, bool isForwardCompare, std::optional<DateTime> compareDateTime,
        DateTimeDisplayUnit minDisplayUnit, bool isSingularUnitOnly, const std::string& numberCustomColorCode,
        int maxComparativeDateTimeInDayUnit, std::string& text);
    static bool TryConvertToLocalizedComparativeDateTimeDisplay(
        const DateTime& targetDateTime, bool isForwardCompare, std::optional<DateTime> compareDateTime,
        DateTimeDisplayUnit minDisplayUnit, bool isSingularUnitOnly, const std::string& numberCustomColorCode,
        int maxComparativeDateTimeInDayUnit, std::string& text);
    // timeSpanDifferenceSeconds: the signed difference already taken.
    static bool TryConvertToLocalizedComparativeDateTimeDisplay(
        const DateTime& targetDateTime, double timeSpanDifferenceSeconds, DateTimeDisplayUnit minDisplayUnit,
        bool isSingularUnitOnly, const std::string& numberCustomColorCode,
        int maxComparativeDateTimeInDayUnit, std::string& text);

protected:
    void OnDestroy() override;

private:
    static engine::Routine CounterRoutine(int start, int end, CounterType counterType);
};

}  // namespace tw::core

// GameManager: fades, slides, one-second counters and comparative times.
#include <algorithm>
#include <cmath>

#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/GameUtilConversions.h"
#include "core/LocalizedTextSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::core {
namespace {

using engine::GameObject;
using engine::Graphic;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Vec2;
using Tamblewood::Core::GameUtilConversions;
using Tamblewood::Core::LocalizedTextSource;

constexpr double kSecondsPerMinute = 60;
constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;

// Appends the enabled, active graphics of one type below the root to the output. An exception
// covers the listed object alone, since only the direct owner is compared: graphics on its
// children are still collected. References rather than pointers are stored because a fade outlives
// the frame in which it collects them.
template <class T>
void CollectActive(GameObject& root, const std::vector<Ref<GameObject>>& exceptionalObjs,
                   std::vector<Ref<Graphic>>& out) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, false);
    for (T* graphic : found) {
        if (!graphic->IsActiveAndEnabled()) continue;
        const bool excepted =
            std::any_of(exceptionalObjs.begin(), exceptionalObjs.end(),
                        [&](const Ref<GameObject>& object) { return object.Get() == &graphic->Owner(); });
        if (!excepted) out.emplace_back(graphic);
    }
}

}  // namespace

// Sets all collected graphics to the start alpha and then moves them by the same step once per
// frame until the target is reached or passed. The step is a positive amount whose sign follows
// from the direction; with zero the alpha would never get there. From 0 to 1 by 0.4 the values are
// 0.4, 0.8 and 1.2, without clamping.
Routine GameManager::FadeInOutCoroutine(float startAlpha, float targetAlpah, float step,
                                        Ref<GameObject> fadeObject, Action onFinished,
                                        std::vector<Ref<GameObject>> exceptionalObjs) {
    // The callback is not called on this path, so a caller must not rely on it to continue after a
    // fade that has nothing to do.
    if (startAlpha == targetAlpah || !fadeObject) co_return;
    const bool isFadeIn = startAlpha < targetAlpah;
    const float signedStep = isFadeIn ? step : -step;
    std::vector<Ref<Graphic>> images;
    std::vector<Ref<Graphic>> texts;
    CollectActive<engine::Image>(*fadeObject.Get(), exceptionalObjs, images);
    CollectActive<engine::Text>(*fadeObject.Get(), exceptionalObjs, texts);
    // No frame has passed since the graphics were collected, so the references need no check here,
    // unlike in the loop below. The start alpha itself is not drawn, because the first step
    // follows before the first wait.
    for (auto* list : {&images, &texts})
        for (Ref<Graphic>& graphic : *list) graphic.Get()->colour.a = startAlpha;
    // The element whose alpha decides the end: the last image, or the last text without images.
    Ref<Graphic> probe = !images.empty() ? images.back() : (!texts.empty() ? texts.back() : Ref<Graphic>());
    while (true) {
        // Objects can be destroyed between frames, so every reference is resolved again and dead
        // ones are skipped.
        for (auto* list : {&images, &texts})
            for (Ref<Graphic>& graphic : *list)
                if (Graphic* live = graphic.Get()) live->colour.a += signedStep;
        Graphic* decider = probe.Get();
        // Also the way out when no graphic was collected at all, as the probe is then empty. The
        // callback is skipped in both cases.
        if (!decider) co_return;  // the faded object went away
        const float alpha = decider->colour.a;
        // Decided before the wait and acted on after it, so the last alpha stays on screen for one
        // frame before the callback runs.
        const bool goesOn = isFadeIn ? alpha < targetAlpah : alpha > targetAlpah;
        co_await NextFrame{};
        if (!goesOn) break;
    }
    if (onFinished) onFinished();
}

// Moves the object along a straight line, with the step given in distance per frame and turned
// into a fraction of the path. A path of 100 with a step of 40 gives the fractions 0, 0.4, 0.8 and
// 1. The callback comes one frame after the arrival, and not at all if the object is destroyed on
// the way.
Routine GameManager::SlideInOutCoroutine(Vec2 startAnchoredPos, Vec2 endAnchoredPos, float step,
                                         Ref<engine::RectTransform> slideObject, Action onFinished) {
    const Vec2 path = endAnchoredPos - startAnchoredPos;
    const float distance = std::sqrt(path.x * path.x + path.y * path.y);
    // A slide of no distance arrives in one step instead of dividing by zero.
    const float eachStep = distance > 0 ? step / distance : 1.0f;
    float progress = 0;
    for (bool isFirstFrame = true;; isFirstFrame = false) {
        engine::RectTransform* rect = slideObject.Get();
        if (!rect) co_return;
        const Vec2 offset = rect->AnchoredPosition() - endAnchoredPos;
        // The first frame skips this test because the object may already stand at the end, for
        // instance after an earlier slide, and has to be put at the start first. The limit applies
        // to the squared distance, so it means 0.00001 units.
        if (!isFirstFrame && offset.x * offset.x + offset.y * offset.y < 1e-10f) break;
        // Without the clamp the last step could overshoot: a progress of 1.2 would put the object
        // beyond the end, and the arrival test would not succeed.
        const float t = std::clamp(progress, 0.0f, 1.0f);
        rect->SetAnchoredPosition(startAnchoredPos + path * t);
        progress += eachStep;
        co_await NextFrame{};
    }
    if (onFinished) onFinished();
}

namespace {

// The event and the running routines belong together and live once per engine, so a new engine
// starts with no listeners and no counters. An empty handle means that no routine is recorded for
// that type.
struct Counters {
    engine::Event<GameManager::CounterType, int> countdown;
    std::map<GameManager::CounterType, engine::RoutineHandle> routines{
        {GameManager::CounterType::ResendEmail, {}}};
};

Counters& CurrentCounters() { return engine::PerEngine<Counters>::Get("GameManager counters"); }

}  // namespace

engine::Event<GameManager::CounterType, int>& GameManager::CounterCountdownEvent() {
    return CurrentCounters().countdown;
}

std::map<GameManager::CounterType, engine::RoutineHandle>& GameManager::CounterTypeCoroutineDict() {
    return CurrentCounters().routines;
}

void GameManager::StartCounterCoroutine(int start, int end, CounterType counterType) {
    // Two counters of one kind would interleave their values on the same event.
    StopCounterCoroutine(counterType);
    // The first value is raised inside StartRoutine, before this method returns, so listeners must
    // be registered beforehand to hear it.
    CounterTypeCoroutineDict()[counterType] = StartRoutine(CounterRoutine(start, end, counterType));
}

// Does nothing for an unknown type or an empty slot, so it may be called at any time, as each
// start does. A counter that reaches its end does not clear its slot, so a filled handle does not
// prove that one is still running.
void GameManager::StopCounterCoroutine(CounterType counterType) {
    auto& routines = CounterTypeCoroutineDict();
    auto slot = routines.find(counterType);
    if (slot == routines.end() || slot->second.IsNone()) return;
    StopRoutine(slot->second);
    slot->second = {};
}

// Raises each value from start to end, one second apart, and then one value past the end as the
// sign that the count is over. From 1 to 3 the listeners hear 1, 2, 3 and 4. Equal ends skip the
// waits and raise only end + 1. The end must leave room for that extra value within an int.
Routine GameManager::CounterRoutine(int start, int end, CounterType counterType) {
    const int factor = start > end ? -1 : 1;
    if (start != end) {
        for (int value = start; value != end + factor; value += factor) {
            CounterCountdownEvent().Invoke(counterType, value);
            // Real seconds, so that a paused game does not hold a countdown the player waits on.
            engine::WaitSecondsUnscaled wait{1.0};
            co_await wait;
        }
    }
    CounterCountdownEvent().Invoke(counterType, end + factor);
}

void GameManager::OnDestroy() {
    // The routines die with this object; the handles would name nothing.
    for (auto& [type, handle] : CounterTypeCoroutineDict()) handle = {};
    Singleton::OnDestroy();
}

bool GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
    std::int64_t targetTimestamp, bool isForwardCompare, std::optional<DateTime> compareDateTime,
    DateTimeDisplayUnit minDisplayUnit, bool isSingularUnitOnly, const std::string& numberCustomColorCode,
    int maxComparativeDateTimeInDayUnit, std::string& text) {
    return TryConvertToLocalizedComparativeDateTimeDisplay(
        GameUtilConversions::ConvertTimestampLongToDateTime(targetTimestamp), isForwardCompare,
        compareDateTime, minDisplayUnit, isSingularUnitOnly, numberCustomColorCode,
        maxComparativeDateTimeInDayUnit, text);
}

// Forward comparison measures the time until the target, backward comparison the time since it; a
// moment on the other side gives a negative difference. Without a comparison moment the current
// time is used.
bool GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
    const DateTime& targetDateTime, bool isForwardCompare, std::optional<DateTime> compareDateTime,
    DateTimeDisplayUnit minDisplayUnit, bool isSingularUnitOnly, const std::string& numberCustomColorCode,
    int maxComparativeDateTimeInDayUnit, std::string& text) {
    const DateTime reference = compareDateTime.value_or(GameUtilConversions::Now());
    const std::int64_t targetMs =
        GameUtilConversions::ConvertDateTimeToTimestampMillisecondLong(targetDateTime);
    const std::int64_t referenceMs =
        GameUtilConversions::ConvertDateTimeToTimestampMillisecondLong(reference);
    // The subtraction is done on whole milliseconds and only the result becomes a double, so large
    // timestamps lose no precision. 7,210,000 ms becomes 7210.0 seconds.
    const double differenceSeconds =
        static_cast<double>(isForwardCompare ? targetMs - referenceMs : referenceMs - targetMs) / 1000.0;
    return TryConvertToLocalizedComparativeDateTimeDisplay(targetDateTime, differenceSeconds, minDisplayUnit,
                                                           isSingularUnitOnly, numberCustomColorCode,
                                                           maxComparativeDateTimeInDayUnit, text);
}

// The other two overloads end here. Picks the smallest unit that is allowed and still large enough
// for the difference, or falls back to the date. The text is set in both cases; the return value
// only tells whether it is relative.
bool GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
    const DateTime& targetDateTime, double timeSpanDifferenceSeconds, DateTimeDisplayUnit minDisplayUnit,
    bool isSingularUnitOnly, const std::string& numberCustomColorCode, int maxComparativeDateTimeInDayUnit,
    std::string& text) {
    const double difference = timeSpanDifferenceSeconds;
    // Stays empty when the difference is beyond the day limit, which selects the date below. The
    // chosen value is later cast to LocalizedTextSource::Unit, so both enumerations must number
    // their units alike.
    std::optional<DateTimeDisplayUnit> unit;
    int value = 0;
    // The comparisons rely on the units being ordered from minute to day. A negative difference
    // passes the first limit whose unit is allowed, so it ends up in the smallest permitted unit.
    if (minDisplayUnit <= DateTimeDisplayUnit::Minute && difference < kSecondsPerHour) {
        unit = DateTimeDisplayUnit::Minute;
        value = static_cast<int>(std::floor(difference / kSecondsPerMinute));
    } else if (minDisplayUnit <= DateTimeDisplayUnit::Hour && difference < kSecondsPerDay) {
        unit = DateTimeDisplayUnit::Hour;
        value = static_cast<int>(std::floor(difference / kSecondsPerHour));
    } else if (minDisplayUnit <= DateTimeDisplayUnit::Day) {
        const int dayLimit = maxComparativeDateTimeInDayUnit == -1
                                 ? GameDataConstant::DefaultMaxComparativeDateTimeInDayUnit
                                 : maxComparativeDateTimeInDayUnit;
        // One is added so that the limit includes its whole last day: with a limit of 2,
        // everything under three days is relative.
        if (difference < (dayLimit + 1) * kSecondsPerDay) {
            unit = DateTimeDisplayUnit::Day;
            value = static_cast<int>(std::floor(difference / kSecondsPerDay));
        }
    }
    if (!unit) {
        text = LocalizedTextSource::GetLocalizedDateString(targetDateTime);
        return false;
    }
    // Under two (a few seconds, or a moment on the wrong side) reads as one of the unit.
    text = LocalizedTextSource::GetLocalizedDateTimeInUnit(static_cast<LocalizedTextSource::Unit>(*unit),
                                                           value < 2 ? 1 : value, isSingularUnitOnly,
                                                           numberCustomColorCode);
    return true;
}

}  // namespace tw::core

// The tracker events and usage records the level scene's screens send: thin calls on the analytics
// front and the usage-record front, each doing nothing while its front is absent. Static; main
// thread only.
#pragma once

#include <string>

#include "analytics/hosted/TrackerHelper.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/LCEnum.h"

namespace tw::screens {

class LevelSceneRecords {
public:
    using Trackers = analytics::TrackerHelper::Trackers;

    LevelSceneRecords() = delete;

    static void Track(Trackers tracker);
    // The event with its "qid" parameter.
    static void TrackQuestion(Trackers tracker, int questionId);
    static void TrackText(Trackers tracker, std::string_view parameter, const std::string& value);
    static void TrackNumber(Trackers tracker, std::string_view parameter, int value);
    // The usage-record front; none while analytics is off or quitting.
    static analytics::MicroBehaviourManager* Usage();
};

}  // namespace tw::screens

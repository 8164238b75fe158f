/*
 * Turns the level screens' calls into log events. The front is looked up again on each call, so an
 * event sent while there is none is dropped and not kept for later.
 */
#include "screens/level/LevelSceneRecords.h"

#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerInfo.h"

namespace tw::screens {

void LevelSceneRecords::Track(Trackers tracker) {
    if (analytics::TWLogManager* front = analytics::TWLogManager::Instance()) front->LogEvent(tracker);
}

void LevelSceneRecords::TrackQuestion(Trackers tracker, int questionId) {
    // The check for a missing front is made in TrackNumber.
    TrackNumber(tracker, analytics::TrackerHelper::QUESTION_ID, questionId);
}

void LevelSceneRecords::TrackNumber(Trackers tracker, std::string_view parameter, int value) {
    // The name is copied into an owning string for the parameter.
    if (analytics::TWLogManager* front = analytics::TWLogManager::Instance())
        front->LogEvent(tracker, analytics::TrackerParameter(std::string(parameter), value));
}

void LevelSceneRecords::TrackText(Trackers tracker, std::string_view parameter, const std::string& value) {
    if (analytics::TWLogManager* front = analytics::TWLogManager::Instance()) {
        front->LogEvent(tracker, analytics::TrackerParameter(std::string(parameter), value));
    }
}

analytics::MicroBehaviourManager* LevelSceneRecords::Usage() {
    // Returned unchecked, so a caller must test for null before using it.
    return analytics::MicroBehaviourManager::instance();
}

}  // namespace tw::screens

#include "screens/level/LevelSceneRecords.h"

#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerInfo.h"

void LevelSceneRecords::Track(Trackers tracker) {
    if (tw::analytics::TWLogManager* front = tw::analytics::TWLogManager::Instance())
        front->LogEvent(tracker);
}

void LevelSceneRecords::TrackQuestion(Trackers tracker, int questionId) {
    TrackNumber(tracker, tw::analytics::TrackerHelper::QUESTION_ID, questionId);
}

void LevelSceneRecords::TrackNumber(Trackers tracker, std::string_view parameter, int value) {
    if (tw::analytics::TWLogManager* front = tw::analytics::TWLogManager::Instance())
        front->LogEvent(tracker, tw::analytics::TrackerParameter(std::string(parameter), value));
}

void LevelSceneRecords::TrackText(Trackers tracker, std::string_view parameter, const std::string& value) {
    if (tw::analytics::TWLogManager* front = tw::analytics::TWLogManager::Instance()) {
        front->LogEvent(tracker, tw::analytics::TrackerParameter(std::string(parameter), value));
    }
}

tw::analytics::MicroBehaviourManager* LevelSceneRecords::Usage() {
    return tw::analytics::MicroBehaviourManager::instance();
}

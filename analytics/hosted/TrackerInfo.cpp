/*
 * Each constructor looks the event's name up from its tracker; only the first leaves Parameters
 * unset, which is later passed on as no list rather than an empty one.
 */
#include "analytics/hosted/TrackerInfo.h"

namespace tw::analytics {

TrackerInfo::TrackerInfo(TrackerHelper::Trackers tracker) : Name(TrackerHelper::GetTrackerName(tracker)) {}

TrackerInfo::TrackerInfo(TrackerHelper::Trackers tracker, TrackerParameter parameter)
    : Name(TrackerHelper::GetTrackerName(tracker)),
      Parameters(std::vector<TrackerParameter>{std::move(parameter)}) {}

TrackerInfo::TrackerInfo(TrackerHelper::Trackers tracker, std::vector<TrackerParameter> parameterList)
    : Name(TrackerHelper::GetTrackerName(tracker)), Parameters(std::move(parameterList)) {}

}  // namespace tw::analytics

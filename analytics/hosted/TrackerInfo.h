// One tracker event on its way to the hosted analytics service, and its typed parameters. When the
// event is sent, a parameter's value is the first present of its text, integer and real values;
// a parameter with none is left out. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/hosted/TrackerHelper.h"

namespace tw::analytics {

struct TrackerParameter {
    TrackerParameter(std::string parameterName, std::optional<std::string> parameterValue)
        : name(std::move(parameterName)), stringValue(std::move(parameterValue)) {}
    TrackerParameter(std::string parameterName, const char* parameterValue)
        : name(std::move(parameterName)),
          stringValue(parameterValue ? std::optional<std::string>(parameterValue) : std::nullopt) {}
    TrackerParameter(std::string parameterName, int64_t parameterValue)
        : name(std::move(parameterName)), longValue(parameterValue) {}
    TrackerParameter(std::string parameterName, int parameterValue)
        : name(std::move(parameterName)), longValue(parameterValue) {}
    TrackerParameter(std::string parameterName, double parameterValue)
        : name(std::move(parameterName)), doubleValue(parameterValue) {}

    std::string name;
    std::optional<std::string> stringValue;
    std::optional<int64_t> longValue;
    std::optional<double> doubleValue;
};

struct TrackerInfo {
    // The event alone, without parameters.
    explicit TrackerInfo(TrackerHelper::Trackers tracker);
    TrackerInfo(TrackerHelper::Trackers tracker, TrackerParameter parameter);
    // An empty list still sends an (empty) parameter list.
    TrackerInfo(TrackerHelper::Trackers tracker, std::vector<TrackerParameter> parameterList);

    std::string Name;
    std::optional<std::vector<TrackerParameter>> Parameters;  // none for an event without parameters
};

}  // namespace tw::analytics

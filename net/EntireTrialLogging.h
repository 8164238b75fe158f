// The tags of the local trial log: which table a row goes to, and the extra data a row of the
// special-event table carries. Plain types; any thread.
#pragma once

#include <string>
#include <utility>

namespace Tamblewood::Networking {

class EntireTrialLogging {
public:
    enum class LogType { Normal = 0, SpecialEvent = 1 };

    // Extra data passed with a row; none for Normal rows.
    class AdditionalInfo {
    public:
        virtual ~AdditionalInfo() = default;
    };

    class SPEventAdditionalInfo : public AdditionalInfo {
    public:
        explicit SPEventAdditionalInfo(std::string eventId) : eventId(std::move(eventId)) {}
        const std::string& GetEventId() const { return eventId; }

        std::string eventId;
    };

    EntireTrialLogging() = delete;
};

}  // namespace Tamblewood::Networking

// The request converter of the Rirudadi Zoriva and Classroom editions. Its requests are built in
// the following change; until then each operation is refused by the interface's default.
// A component on the facade's object; main thread only.
#pragma once

#include "net/APICallRequestConverterBase.h"

namespace Tamblewood::Networking {

class LCAPICallRequestConverter : public APICallRequestConverterBase {
public:
    std::string_view Name() const override { return "LCAPICallRequestConverter"; }

    // The shared-device classroom's result; offered by this converter only, outside the interface.
    virtual void SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                   const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
};

}  // namespace Tamblewood::Networking

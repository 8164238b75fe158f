// What a test reads back from the hosted analytics stand-in is complete once the service has
// started and has sent every request that waited for the start. The start is reported from the
// service's own thread, so on a loaded machine it may come many frames after the first request:
// wait on this before reading. Test support only.
#pragma once

#include "analytics/hosted/TrackingServices.h"

namespace tw::analytics::testing {

inline bool AllHostedRequestsSent() {
    if (TrackingServices::CurrentStatus() != TrackingServices::Status::Started) return false;
    TrackingServices* services = TrackingServices::Instance();
    return services && services->WaitingRequestCount() == 0;
}

}  // namespace tw::analytics::testing

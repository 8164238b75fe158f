// What a finished request hands to its completion: the status, headers and body of the
// response, or why none arrived. A plain value.
#pragma once

#include <string>

#include "platform/http/HttpHeaders.h"

namespace tw::http {

struct HttpResponse {
    enum class Outcome {
        Completed,  // a response arrived, whatever its status code
        Failed,     // no response: connection refused or dropped, bad address, refused request
        TimedOut,   // the connect or total time-out ran out
    };

    bool Completed() const { return outcome == Outcome::Completed; }

    Outcome outcome = Outcome::Failed;
    int statusCode = 0;   // 0 unless Completed
    HttpHeaders headers;  // empty unless Completed
    std::string body;     // empty unless Completed, and for downloads to a file
    std::string error;    // why it failed; empty when Completed
};

}  // namespace tw::http

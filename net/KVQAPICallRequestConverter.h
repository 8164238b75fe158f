// The request converter of the partner publisher's edition: the account, version, profile,
// catalogue, developer and result requests as the Rirudadi Zoriva converter sends them (written
// once in SharedRequestConverter), with the partner trial body (no question-group id, "en" for
// Korean) for the records it carries and its own level-details file names. It offers no
// classroom, Zizozuro Dedaz, report, sign-up or e-mail request: those are refused by the
// interface's default through the failure callback on the next frame, so every call still ends
// in exactly one callback. Keeps no state between requests. A component on the facade's object;
// main thread only.
#pragma once

#include <optional>

#include "net/JsonBody.h"
#include "net/SharedRequestConverter.h"

namespace Tamblewood::Networking {

class KVQAPICallRequestConverter : public SharedRequestConverter<EntireTrialBody::Dialect::Partner> {
public:
    std::string_view Name() const override { return "KVQAPICallRequestConverter"; }

    // The partner trial body of one record; none when its attempts are not a JSON object.
    static std::optional<JsonBody> ConstructEntireTrialJSONNode(const EntireTrial& entireTrial,
                                                                bool isSavedData);
};

}  // namespace Tamblewood::Networking

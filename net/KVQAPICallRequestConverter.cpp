/*
 * Builds a record's trial body in the partner dialect, with the created-mission form off and no
 * player name.
 */
#include "net/KVQAPICallRequestConverter.h"

namespace Tamblewood::Networking {

std::optional<JsonBody> KVQAPICallRequestConverter::ConstructEntireTrialJSONNode(
    const EntireTrial& entireTrial, bool isSavedData) {
    return EntireTrialBody::Build(entireTrial, {EntireTrialBody::Dialect::Partner, isSavedData, false, {}});
}

}  // namespace Tamblewood::Networking

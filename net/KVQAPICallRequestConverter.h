// The request converter of the partner publisher's edition. Its requests are built in the
// following change; until then each operation is refused by the interface's default.
// A component on the facade's object; main thread only.
#pragma once

#include "net/APICallRequestConverterBase.h"

namespace Tamblewood::Networking {

class KVQAPICallRequestConverter : public APICallRequestConverterBase {
public:
    std::string_view Name() const override { return "KVQAPICallRequestConverter"; }
};

}  // namespace Tamblewood::Networking

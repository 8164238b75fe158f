// The migration scripts of the usage-log database "TWLog.db", oldest first: entry k takes the
// file from version k to k + 1. Constants only.
#pragma once

#include <string>
#include <vector>

namespace Tamblewood::VextelLog {

class VextelLogDBUpdateDetails {
public:
    static const std::vector<std::string>& TWLogDBUpdateSQLFileNameList() {
        static const std::vector<std::string> names = {"update_from_0_to_1.sql"};
        return names;
    }
};

}  // namespace Tamblewood::VextelLog

// The two local database files and the state of their preparation at start-up. Plain values.
#pragma once

namespace Tamblewood::Database {

class DBEnum {
public:
    enum class DBType { TWLog = 0, GameDB = 1 };
    enum class DBStatus { NotReady = 0, Ready = 1, Failed = 2 };
};

}  // namespace Tamblewood::Database

// The two local database files and the state of their preparation at start-up. Plain values.
#pragma once

namespace Tamblewood::Database {

class DBEnum {
public:
    enum class DBType { TWLog = 0, GameDB = 1 };
    // Outdated: a readable file could not be updated; it is kept as it is, and the game cannot
    // run on it (DBCommonManager::GetPreparationFailure says which and where it stopped).
    enum class DBStatus { NotReady = 0, Ready = 1, Failed = 2, Outdated = 3 };
};

}  // namespace Tamblewood::Database

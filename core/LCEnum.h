// Enumerations of the Rirudadi Zoriva edition that the core reads. Plain types; any thread.
#pragma once

namespace tw::core {

class LCEnum {
public:
    // The Rirudadi Zoriva program entered from the home scene; stored as its integer value.
    enum class ProgramType {
        Undefined = 0,
        FullVersion = 1,
        Explorer = 2,
        HourOfCode = 3,
        LearningKit = 4,
        Tinkerweek = 5,
        Pebblerun = 6,
    };
    // The signed-in account's role; stored as its integer value.
    enum class UserRole {
        Undefined = 0,
        Teacher = 1,
        Student = 2,
    };
};

}  // namespace tw::core

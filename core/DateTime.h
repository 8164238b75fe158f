// A calendar date and time to the millisecond, marked as UTC, local or unspecified (which counts
// as local), as the conversions to and from Unix timestamps take it. Plain value; any thread.
#pragma once

namespace Tamblewood::Core {

struct DateTime {
    enum class Kind { Unspecified, Utc, Local };

    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    Kind kind = Kind::Unspecified;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace Tamblewood::Core

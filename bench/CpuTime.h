// CPU time of the whole process, every thread together (the game's and the software renderer's
// workers), so costs read from it hold on a loaded machine where wall time swings. Benchmarks only.
#pragma once

#include <sys/resource.h>

namespace tw::bench {

// User and system time of every thread of the process so far.
inline double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace tw::bench

// The delays between reconnection attempts: the first delay doubles with each failed attempt
// up to the maximum, and each delay is spread at random by the randomisation factor, so that
// many clients dropped together do not come back at the same moment. Seeded, so tests can
// predict the delays. Owned by the socket client; main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace tw::socketio {

class ReconnectBackoff {
public:
    ReconnectBackoff(std::chrono::milliseconds first, std::chrono::milliseconds max,
                     double randomizationFactor, uint64_t seed);

    // The delay before the next attempt; counts the attempt. Always within
    // [d * (1 - factor), min(max, d * (1 + factor))] for d = min(max, first * 2^attempts).
    std::chrono::milliseconds Next();
    // After a successful connection the next delay starts from the first again.
    void Reset() { attempts = 0; }
    int Attempts() const { return attempts; }

private:
    std::chrono::milliseconds first;
    std::chrono::milliseconds max;
    double factor;  // in [0, 1]
    std::mt19937_64 random;
    int attempts = 0;  // delays handed out since the last Reset
};

}  // namespace tw::socketio

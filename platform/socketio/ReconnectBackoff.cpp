/*
 * Computes exponentially growing, randomly spread retry delays, with inputs brought into range on
 * construction.
 */
#include "platform/socketio/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>

namespace tw::socketio {

ReconnectBackoff::ReconnectBackoff(std::chrono::milliseconds first, std::chrono::milliseconds max,
                                   double randomizationFactor, uint64_t seed)
    : first(std::max(first, std::chrono::milliseconds(0))),
      max(std::max(max, this->first)),
      factor(std::clamp(randomizationFactor, 0.0, 1.0)),
      random(seed) {}

std::chrono::milliseconds ReconnectBackoff::Next() {
    // Past 2^30 the doubling has long passed any sensible maximum.
    const double grown = static_cast<double>(first.count()) * std::ldexp(1.0, std::min(attempts, 30));
    const double base = std::min(grown, static_cast<double>(max.count()));
    ++attempts;
    const double spread = std::uniform_real_distribution<double>(-factor, factor)(random);
    // Capped again after the spread: with 1000, 5000 and 0.5, the third call spreads 4000 over
    // 2000 to 6000, cut to 5000.
    const double delay = std::min(base * (1.0 + spread), static_cast<double>(max.count()));
    return std::chrono::milliseconds(static_cast<int64_t>(std::floor(std::max(delay, 0.0))));
}

}  // namespace tw::socketio

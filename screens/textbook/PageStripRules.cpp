/*
 * Works out the strip's pages, positions and speeds from the arguments alone, without state;
 * PageWindow gives the pages a strip starts with and NeighbourPageToLoad the one to add on a move,
 * so both must agree at the book's ends.
 */
#include "screens/textbook/PageStripRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw::screens {

PageSpan PageWindow(int focus, int pageCount) {
    if (pageCount < 1) return {};
    int first = focus - 1;
    int last = focus + 1;
    if (focus <= 1) {
        first = 1;
        last = 3;
    } else if (focus >= pageCount) {
        first = pageCount - 2;
        last = pageCount;
    }
    // In a book of 2 pages, focus 2 gives 0..2 before the clamp and 1..2 after it.
    return {std::max(first, 1), std::min(last, pageCount)};
}

float XPosOfPage(int page, float step) { return step * static_cast<float>(1 - page); }

float SnapSpeed(float distance, float step, float start, float end) {
    // With a step of 2000 and 300 left, t is 0.85, so speeds 5 to 7 give 6.7; a step of 0 or less
    // gives end.
    const float t = step > 0 ? std::clamp(std::abs(1 - distance / step), 0.0f, 1.0f) : 1.0f;
    return start + (end - start) * t;
}

float GlideStep(float x, float target, float threshold, float speed, float deltaTime) {
    if (std::abs(x - target) <= threshold) return target;
    return x + (target - x) * std::min(deltaTime * speed, 1.0f);
}

std::optional<std::size_t> NearestPageIndex(std::span<const float> viewXs, float centre) {
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < viewXs.size(); ++i) {
        const float distance = std::abs(viewXs[i] - centre);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::optional<PageToLoad> NeighbourPageToLoad(int focus, int prev, int pageCount) {
    if (focus < prev && focus >= 2 && focus < pageCount - 1) return PageToLoad{focus - 1, true};
    if (focus > prev && focus >= 3 && focus < pageCount) return PageToLoad{focus + 1, false};
    return std::nullopt;
}

}  // namespace tw::screens

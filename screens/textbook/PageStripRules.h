// The page strip's plain rules: which pages have views around the page on screen, where a page
// sits, how fast the strip glides onto its page, and which page a released strip settles on.
#pragma once

#include <optional>
#include <span>

namespace tw::screens {

struct PageSpan {
    int first = 0;  // both 1-based and inside the book; first > last when the book has no pages
    int last = -1;
    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};

// The three pages around focus (1, 2, 3 on the first page, N-2..N on the last), within 1..N.
PageSpan PageWindow(int focus, int pageCount);

// The strip content's x that puts page on screen; step is a page's width plus the gap.
float XPosOfPage(int page, float step);

// The snap speed for a strip distance away from its target: start a page away, rising to end on
// arrival (and end again two or more pages away).
float SnapSpeed(float distance, float step, float start, float end);

// One glide step from x towards target: onto it within threshold, else by the fraction
// deltaTime * speed of the way, at most all of it.
float GlideStep(float x, float target, float threshold, float speed, float deltaTime);

// The index of the view nearest to centre; of equally near views the later wins. None when empty.
std::optional<std::size_t> NearestPageIndex(std::span<const float> viewXs, float centre);

// The page that enters the window on a move from page prev to page focus, and whether it goes
// first among the views (moving backwards); none when the window is already complete.
struct PageToLoad {
    int page = 0;
    bool placeFirst = false;
    friend bool operator==(const PageToLoad&, const PageToLoad&) = default;
};
std::optional<PageToLoad> NeighbourPageToLoad(int focus, int prev, int pageCount);

}  // namespace tw::screens

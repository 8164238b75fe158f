// The result panel's widgets made in code, on a canvas of their own over the game: a dimmed layer
// with the board ("ResultPanel"), the mission title, three stars, the crystal and step counts, the
// difficulty slider with its word, the highlight, and the main-menu, restart and next buttons,
// wired to a ResultPanel on the board's canvas. Main thread only.
#pragma once

namespace tw::screens {

class ResultPanel;

struct ResultPanelScreen {
    static constexpr int kSortingOrder = 200;  // over the game's canvas, under the popups

    // Makes the canvas and the widgets in the current scene; the panel starts hidden.
    static ResultPanel& Build();
};

}  // namespace tw::screens

// Breaks texts into lines as the fonts will draw them: at "\n", and when a wrap width is given, at
// spaces and between Chinese, Japanese or Korean characters, or inside a word wider than the line;
// measured with the same shaping the line will be drawn with. Layouts are cached per text and style
// and freed when not asked for lately. Owned by the desktop host; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop/FontLibrary.h"

namespace tw::desktop {

class TextLayout {
public:
    struct Style {
        std::string font;
        int size = 14;             // pixels
        float lineSpacing = 1;     // multiple of the line height (1.25 x the size)
        float wrapWidth = 0;       // pixels; 0 breaks lines only at "\n"
        bool visualOrder = false;  // already in drawing order (see TextScript::Detect)
    };
    struct Line {
        std::string text;
        int width = 0;  // pixels
    };
    struct Block {
        std::vector<Line> lines;
        float lineAdvance = 0;  // pixels from the top of one line to the top of the next
        float width = 0;        // the widest line
        float height = 0;       // lines x advance
    };

    // `fonts` outlives the layout (both belong to the desktop host).
    explicit TextLayout(FontLibrary& fonts) : fonts(fonts) {}

    const Block& Layout(std::string_view text, const Style& style);
    // Called once a frame: frees layouts not asked for lately.
    void EndFrame();

private:
    struct Entry {
        Block block;
        long lastUsed = 0;
    };
    Block Compute(std::string_view text, const Style& style);
    void BreakParagraph(const std::u32string& paragraph, const Style& style, std::vector<Line>& out);
    int Width(const std::u32string& line, const Style& style);

    FontLibrary& fonts;  // the host's, outlives this
    std::unordered_map<std::string, Entry> entries;
    long frame = 0;
};

}  // namespace tw::desktop

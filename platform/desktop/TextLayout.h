// Lays texts out as the fonts will draw them. Rich-text tags are taken out first; each paragraph
// (text between "\n") gets its bidirectional levels; it is broken into lines in logical order, at
// spaces and between Chinese, Japanese or Korean characters, or inside a word wider than the line;
// and each line is then put into visual order as runs of one direction and one style, measured
// with the same shaping they are drawn with. This is the one place where right-to-left text is
// ordered for display, after every number, unit and placeholder is in. Layouts are cached per text
// and style and freed when not asked for lately. Owned by the desktop host; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop/FontLibrary.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/BidiParagraph.h"
#include "platform/text/RichText.h"

namespace tw::desktop {

class TextLayout {
public:
    struct Style {
        std::string font;
        int size = 14;             // pixels
        float lineSpacing = 1;     // multiple of the line height (1.25 x the size)
        float wrapWidth = 0;       // pixels; 0 breaks lines only at "\n"
        bool rightToLeft = false;  // right-to-left paragraphs; else each takes its first letter's
        bool richText = true;      // tags style the text instead of showing
    };
    // A stretch of one direction and style, in logical order; drawn right to left when so marked.
    struct Run {
        std::string text;
        bool rightToLeft = false;
        text::TextStyle style;
        int x = 0;      // pixels from the line's left end
        int width = 0;  // pixels
    };
    struct Line {
        std::string text;       // the line's characters in logical order, without tags
        int width = 0;          // pixels
        std::vector<Run> runs;  // left to right as drawn
    };
    struct Block {
        std::vector<Line> lines;
        float lineAdvance = 0;  // pixels from the top of one line to the top of the next
        float width = 0;        // the widest line
        float height = 0;       // lines x advance
    };

    // `fonts` outlives the layout (both belong to the desktop host).
    explicit TextLayout(FontLibrary& fonts) : fonts(fonts) {}

    // How a label is laid out when drawn at `pixelSize` into a rect `width` pixels wide.
    static Style StyleOf(const engine::Text& text, int pixelSize, float width);

    const Block& Layout(std::string_view text, const Style& style);
    // Called once a frame: frees layouts not asked for lately.
    void EndFrame();

private:
    struct Entry {
        Block block;
        long lastUsed = 0;
    };
    // One paragraph with its levels and per-character styles, as the line breaker sees it.
    struct Paragraph {
        std::u32string_view text;
        const std::vector<std::uint16_t>& styleOf;  // per character of `text`
        const std::vector<text::TextStyle>& styles;
        text::BidiParagraph bidi;
    };

    Block Compute(std::string_view text, const Style& style);
    void BreakParagraph(const Paragraph& paragraph, const Style& style, std::vector<Line>& out);
    Line MakeLine(const Paragraph& paragraph, std::size_t start, std::size_t end, const Style& style);
    int Width(const Paragraph& paragraph, std::size_t start, std::size_t end, const Style& style);
    int RunWidth(const std::string& utf8, bool rightToLeft, const text::TextStyle& runStyle,
                 const Style& style);
    // A run cut where the face its script picks lacks glyphs, so each piece is drawn by a face that
    // has them; the pieces in the order they are drawn, left to right.
    std::vector<std::string> Pieces(const std::string& utf8, bool rightToLeft, const Style& style);

    FontLibrary& fonts;  // the host's, outlives this
    std::unordered_map<std::string, Entry> entries;
    long frame = 0;
};

}  // namespace tw::desktop

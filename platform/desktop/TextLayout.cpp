/*
 * Turns a text and its style into positioned lines of runs, and keeps the result for as long as it
 * is asked for. Layout looks the block up and has Compute make it when missing; Compute splits the
 * text into paragraphs, BreakParagraph chooses where lines end, and MakeLine orders and places
 * each line's runs. Measuring and placing share Pieces and RunWidth, so a line is laid out at the
 * width it was fitted with. EndFrame advances the frame counter by which unused blocks age.
 */
#include "platform/desktop/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/text/Utf8.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;
constexpr float kLineHeight = 1.25f;  // of the font size

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Characters between which a line may break without a space.
bool IsIdeographic(char32_t c) {
    // The ranges also take in kana and Hangul syllables, so Japanese and Korean text can break
    // between those characters too.
    return InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0xF900, 0xFAFF) ||
           InRange(c, 0xFF00, 0xFFEF) || InRange(c, 0x20000, 0x2FFFF);
}

// Marks that belong to the letter before them; a line never starts with one.
bool IsCombining(char32_t c) {
    // U+200D, the zero-width joiner, is included so that a joined sequence is not cut just before
    // it.
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x064B, 0x065F) || c == 0x0670 || c == 0x0E31 ||
           InRange(c, 0x0E34, 0x0E3A) || InRange(c, 0x0E47, 0x0E4E) || c == 0x200D;
}

// Where each word starts: a word keeps its trailing spaces, and each ideograph is a word of its own.
std::vector<std::size_t> WordStarts(std::u32string_view paragraph) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = paragraph[i];
        // "ab  cd" gives starts 0 and 4: the second space does not start a word, the c after it
        // does. A mark or space after an ideograph stays with that ideograph.
        const bool startsNew = i == 0 || IsIdeographic(c) || (paragraph[i - 1] == U' ' && c != U' ') ||
                               (IsIdeographic(paragraph[i - 1]) && !IsCombining(c) && c != U' ');
        if (startsNew) starts.push_back(i);
    }
    return starts;
}

// Stops at `start`, so a range of nothing but spaces becomes empty.
std::size_t TrimEnd(std::u32string_view paragraph, std::size_t start, std::size_t end) {
    while (end > start && paragraph[end - 1] == U' ') --end;
    return end;
}

}  // namespace

TextLayout::Style TextLayout::StyleOf(const engine::Text& text, int pixelSize, float width) {
    Style style;
    style.font = text.font;
    style.size = std::max(1, pixelSize);
    style.lineSpacing = text.lineSpacing;
    style.rightToLeft = text.rightToLeft;
    style.richText = text.richText;
    // Zero means no wrapping, so a wrapped text in a box of no width gets 1 instead and still
    // wraps.
    style.wrapWidth =
        text.horizontalOverflow == engine::Text::HorizontalOverflow::Wrap ? std::max(1.0f, width) : 0;
    return style;
}

// Everything that affects the result is part of the key; a style field added later must join it,
// or texts would share a wrong block. The reference points into the cache and lasts no longer than
// its entry, which EndFrame may erase.
const TextLayout::Block& TextLayout::Layout(std::string_view text, const Style& style) {
    std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' +
                      std::to_string(style.lineSpacing) + '\x1f' + std::to_string(style.wrapWidth) + '\x1f' +
                      (style.rightToLeft ? 'r' : 'l') + (style.richText ? 't' : 'p') + std::string(text);
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::move(key), Entry{Compute(text, style)}).first;
    it->second.lastUsed = frame;
    return it->second.block;
}

void TextLayout::EndFrame() {
    ++frame;
    // A block last used in frame 10 is kept through frame 310 and erased when the counter reaches
    // 311.
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

TextLayout::Block TextLayout::Compute(std::string_view text, const Style& style) {
    Block block;
    // Lines are spaced by the font size, not by the face's own metrics: the Noto faces that stand in
    // for the game's fonts differ widely there (Arabic's is twice its size), and labels are sized
    // for the designed fonts.
    block.lineAdvance = static_cast<float>(style.size) * kLineHeight * style.lineSpacing;
    // An empty text has no lines and no height, but still reports its line advance.
    if (text.empty()) return block;
    text::StyledText styled;
    if (style.richText) {
        styled = text::ParseRichText(text);
    } else {
        styled.text = text::DecodeUtf8(text);
        // Plain text takes the same path as rich text: every character points at one default
        // style, index 0.
        styled.styleOf.assign(styled.text.size(), 0);
        styled.styles.push_back({});
    }
    const auto direction = style.rightToLeft ? text::BidiParagraph::Direction::RightToLeft
                                             : text::BidiParagraph::Direction::FromText;
    const std::u32string_view all = styled.text;
    std::size_t start = 0;
    // With `<=`, a text ending in a newline gets a last empty paragraph: "a\n" makes two lines.
    // When no newline is left, the npos from find is clamped to the size.
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find(U'\n', start), all.size());
        const std::u32string_view characters = all.substr(start, end - start);
        // Cut to the paragraph, so that its indices match those of `characters`.
        const std::vector<std::uint16_t> styleOf(styled.styleOf.begin() + static_cast<long>(start),
                                                 styled.styleOf.begin() + static_cast<long>(end));
        const Paragraph paragraph{characters, styleOf, styled.styles,
                                  text::BidiParagraph(characters, direction)};
        BreakParagraph(paragraph, style, block.lines);
        start = end + 1;
    }
    for (const Line& line : block.lines) block.width = std::max(block.width, static_cast<float>(line.width));
    block.height = block.lineAdvance * static_cast<float>(block.lines.size());
    return block;
}

// Fills lines greedily: words are added while they fit, and the first that doesn't starts the next
// line.
void TextLayout::BreakParagraph(const Paragraph& paragraph, const Style& style, std::vector<Line>& out) {
    const std::u32string_view text = paragraph.text;
    auto emit = [&](std::size_t start, std::size_t end) {
        out.push_back(MakeLine(paragraph, start, TrimEnd(text, start, end), style));
    };
    // An empty paragraph still emits a line, which keeps blank lines in the block's height.
    if (style.wrapWidth <= 0 || text.empty()) {
        emit(0, text.size());
        return;
    }
    // Trailing spaces are left out of the measure, as emit leaves them out of the line, so they
    // never push a word to the next line.
    auto fits = [&](std::size_t start, std::size_t end) {
        return Width(paragraph, start, TrimEnd(text, start, end), style) <= style.wrapWidth;
    };
    std::vector<std::size_t> words = WordStarts(text);
    // The end of the text closes the last word, so words[w + 1] is valid for each word.
    words.push_back(text.size());
    std::size_t lineStart = 0, lineEnd = 0;  // the line being filled; empty while equal
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        const std::size_t wordStart = words[w], wordEnd = words[w + 1];
        if (lineEnd > lineStart && fits(lineStart, wordEnd)) {
            lineEnd = wordEnd;
            continue;
        }
        if (lineEnd > lineStart) emit(lineStart, lineEnd);
        lineStart = wordStart;
        lineEnd = wordEnd;
        // A word wider than the line is cut at the last character that still fits.
        while (!fits(lineStart, lineEnd) && lineEnd - lineStart > 1) {
            // At least one character is cut off each time, even if it is too wide itself, so the
            // loop always ends. With characters 10 wide and a wrap width of 35, a word of 8 gives
            // lines of 3 and 3; the last 2 stay open for the next word to join.
            std::size_t cut = lineEnd - 1;
            while (cut > lineStart + 1 && (!fits(lineStart, cut) || IsCombining(text[cut]))) --cut;
            emit(lineStart, cut);
            lineStart = cut;
        }
    }
    if (lineEnd > lineStart) emit(lineStart, lineEnd);
}

// The line's text stays in logical order, while its runs are placed from left to right in the
// order OrderLine returns them. Each run starts where the widths before it end.
TextLayout::Line TextLayout::MakeLine(const Paragraph& paragraph, std::size_t start, std::size_t end,
                                      const Style& style) {
    Line line;
    line.text = text::EncodeUtf8(paragraph.text.substr(start, end - start));
    for (const text::BidiParagraph::Run& order : paragraph.bidi.OrderLine(start, end, &paragraph.styleOf)) {
        const std::string characters = text::EncodeUtf8(paragraph.text.substr(order.start, order.length));
        for (std::string& piece : Pieces(characters, order.rightToLeft, style)) {
            Run run;
            run.text = std::move(piece);
            run.rightToLeft = order.rightToLeft;
            run.style = paragraph.styles[order.style];
            run.x = line.width;
            run.width = RunWidth(run.text, run.rightToLeft, run.style, style);
            line.width += run.width;
            line.runs.push_back(std::move(run));
        }
    }
    return line;
}

// Splits and measures exactly as MakeLine does; a change to one must be made in the other, or
// lines that passed the fit test could come out wider than the wrap width.
int TextLayout::Width(const Paragraph& paragraph, std::size_t start, std::size_t end, const Style& style) {
    int width = 0;
    for (const text::BidiParagraph::Run& run : paragraph.bidi.OrderLine(start, end, &paragraph.styleOf)) {
        const std::string characters = text::EncodeUtf8(paragraph.text.substr(run.start, run.length));
        for (const std::string& piece : Pieces(characters, run.rightToLeft, style))
            width += RunWidth(piece, run.rightToLeft, paragraph.styles[run.style], style);
    }
    return width;
}

// Cuts a run wherever the opened font starts or stops having the glyphs, so that each piece can be
// given a font of its own. If the font has a, b and d but not the two ideographs between b and d,
// the pieces are "ab", the ideographs and "d".
std::vector<std::string> TextLayout::Pieces(const std::string& utf8, bool rightToLeft, const Style& style) {
    const TextScript script = TextScript::Detect(
        utf8, rightToLeft ? TextScript::Direction::RightToLeft : TextScript::Direction::LeftToRight);
    TTF_Font* font = fonts.Open(style.font, style.size, script);
    if (!font) return {utf8};
    const std::u32string characters = text::DecodeUtf8(utf8);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    bool covered = true;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        // Spaces and marks go with what they follow, so words and their marks stay whole.
        const bool has = c == U' ' || IsCombining(c) ? covered : TTF_GlyphIsProvided32(font, c) != 0;
        // The `i > start` test prevents an empty first piece when the font lacks the very first
        // character.
        if (i > start && has != covered) {
            pieces.push_back(text::EncodeUtf8(std::u32string_view(characters).substr(start, i - start)));
            start = i;
        }
        covered = has;
    }
    pieces.push_back(text::EncodeUtf8(std::u32string_view(characters).substr(start)));
    // MakeLine places pieces from the left, so in a right-to-left run the piece read first must
    // come last.
    if (rightToLeft) std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

int TextLayout::RunWidth(const std::string& utf8, bool rightToLeft, const text::TextStyle& runStyle,
                         const Style& style) {
    if (utf8.empty()) return 0;
    const TextScript script = TextScript::Detect(
        utf8, rightToLeft ? TextScript::Direction::RightToLeft : TextScript::Direction::LeftToRight);
    TTF_Font* font = fonts.OpenFor(style.font, style.size, script, {runStyle.bold, runStyle.italic});
    int width = 0;
    // Without a font or a measurement, each character counts as half the font size, rounded up in
    // total: 5 characters at size 15 give 37.5, so 38. The text still gets a plausible width to
    // wrap by.
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr) != 0) {
        const auto characters = static_cast<float>(text::DecodeUtf8(utf8).size());
        return static_cast<int>(std::ceil(characters * static_cast<float>(style.size) * 0.5f));
    }
    return width;
}

}  // namespace tw::desktop

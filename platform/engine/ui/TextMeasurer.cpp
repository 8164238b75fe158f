/*
 * Estimates text size from character counts alone. Measure strips the tags, WrapLines splits at
 * newlines and passes each paragraph to WrapParagraph when a wrap width is set, and the widest
 * line and the line count give the result.
 */
#include "platform/engine/ui/TextMeasurer.h"

#include <algorithm>

#include "platform/text/RichText.h"

namespace tw::engine {

namespace {
constexpr float kCharacterWidth = 0.5f;  // of the font size

float WidthOf(std::string_view text, int size) {
    return static_cast<float>(ApproximateTextMeasurer::CodePointCount(text)) * static_cast<float>(size) *
           kCharacterWidth;
}

// Byte length of the first `count` code points.
std::size_t PrefixBytes(std::string_view text, int count) {
    std::size_t at = 0;
    int seen = 0;
    while (at < text.size()) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Stopping at a byte of another form
        // keeps a cut from splitting a character.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
        ++at;
    }
    return at;
}

void WrapParagraph(std::string_view paragraph, const TextMeasurer::Style& style,
                   std::vector<std::string>& lines) {
    float limit = style.wrapWidth;
    // Size 20 makes a character 10 wide, so a width of 50 holds 5. The minimum of 1 lets the
    // cutting loop below advance when not even one character fits.
    int perLine = std::max(1, static_cast<int>(limit / (static_cast<float>(style.size) * kCharacterWidth)));
    std::string line;
    std::size_t at = 0;
    // After a trailing space the position equals the size, which substr accepts, giving an empty
    // last word.
    while (at <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        std::string_view word =
            paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // At size 10 and width 25, "ab cde" needs 30, so "ab" is finished and "cde" starts the
        // next line.
        if (WidthOf(candidate, style.size) <= limit || (line.empty() && word.empty())) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the line is cut where the width runs out.
            while (WidthOf(word, style.size) > limit) {
                std::size_t cut = PrefixBytes(word, perLine);
                lines.emplace_back(word.substr(0, cut));
                word = word.substr(cut);
            }
            // The rest of a cut word stays open, so the next word may join it.
            line = std::string(word);
        }
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    // Added even when empty, so a blank paragraph still takes up one line.
    lines.push_back(line);
}
}  // namespace

int ApproximateTextMeasurer::CodePointCount(std::string_view text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> ApproximateTextMeasurer::WrapLines(std::string_view text, const Style& style) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        std::size_t newline = text.find('\n', at);
        std::string_view paragraph =
            text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
        if (style.wrapWidth > 0) {
            WrapParagraph(paragraph, style, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        at = newline + 1;
    }
    return lines;
}

Vec2 ApproximateTextMeasurer::Measure(std::string_view text, const Style& style) const {
    // Without this, empty text would be one line high, as WrapLines returns one empty line for it.
    if (text.empty()) return {};
    const std::string plain = style.richText ? text::StripRichText(text) : std::string(text);
    std::vector<std::string> lines = WrapLines(plain, style);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, WidthOf(line, style.size));
    // Two lines at size 20 with a spacing of 1.5 are 60 high.
    return {widest, static_cast<float>(lines.size()) * static_cast<float>(style.size) * style.lineSpacing};
}

}  // namespace tw::engine

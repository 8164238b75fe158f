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
    return InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0xF900, 0xFAFF) ||
           InRange(c, 0xFF00, 0xFFEF) || InRange(c, 0x20000, 0x2FFFF);
}

// Marks that belong to the letter before them; a line never starts with one.
bool IsCombining(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x064B, 0x065F) || c == 0x0670 || c == 0x0E31 ||
           InRange(c, 0x0E34, 0x0E3A) || InRange(c, 0x0E47, 0x0E4E) || c == 0x200D;
}

std::u32string TrimEnd(std::u32string line) {
    while (!line.empty() && line.back() == U' ') line.pop_back();
    return line;
}

// Words with their trailing spaces; each ideograph is a word of its own.
std::vector<std::u32string> Words(const std::u32string& paragraph) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : paragraph) {
        bool startsNew = !word.empty() && (IsIdeographic(c) || (word.back() == U' ' && c != U' ') ||
                                           (IsIdeographic(word.back()) && !IsCombining(c) && c != U' '));
        if (startsNew) words.push_back(std::exchange(word, {}));
        word.push_back(c);
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

const TextLayout::Block& TextLayout::Layout(std::string_view text, const Style& style) {
    std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' +
                      std::to_string(style.lineSpacing) + '\x1f' + std::to_string(style.wrapWidth) + '\x1f' +
                      (style.visualOrder ? 'v' : 'l') + std::string(text);
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::move(key), Entry{Compute(text, style)}).first;
    it->second.lastUsed = frame;
    return it->second.block;
}

void TextLayout::EndFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

TextLayout::Block TextLayout::Compute(std::string_view text, const Style& style) {
    Block block;
    // Lines are spaced by the font size, not by the face's own metrics: the Noto faces that stand in
    // for the game's fonts differ widely there (Arabic's is twice its size), and labels are sized
    // for the designed fonts.
    block.lineAdvance = static_cast<float>(style.size) * kLineHeight * style.lineSpacing;
    if (text.empty()) return block;
    std::u32string all = text::DecodeUtf8(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = std::min(all.find(U'\n', start), all.size());
        BreakParagraph(all.substr(start, end - start), style, block.lines);
        start = end + 1;
    }
    for (const Line& line : block.lines) block.width = std::max(block.width, static_cast<float>(line.width));
    block.height = block.lineAdvance * static_cast<float>(block.lines.size());
    return block;
}

void TextLayout::BreakParagraph(const std::u32string& paragraph, const Style& style, std::vector<Line>& out) {
    auto emit = [&](const std::u32string& line) {
        std::u32string trimmed = TrimEnd(line);
        out.push_back({text::EncodeUtf8(trimmed), Width(trimmed, style)});
    };
    if (style.wrapWidth <= 0) {
        emit(paragraph);
        return;
    }
    auto fits = [&](const std::u32string& line) { return Width(TrimEnd(line), style) <= style.wrapWidth; };
    std::u32string line;
    for (const std::u32string& word : Words(paragraph)) {
        if (!line.empty() && fits(line + word)) {
            line += word;
            continue;
        }
        if (!line.empty()) emit(line);
        line = word;
        // A word wider than the line is cut at the last character that still fits.
        while (!fits(line) && line.size() > 1) {
            std::size_t cut = line.size() - 1;
            while (cut > 1 && (!fits(line.substr(0, cut)) || IsCombining(line[cut]))) --cut;
            emit(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    if (!line.empty() || paragraph.empty()) emit(line);
}

int TextLayout::Width(const std::u32string& line, const Style& style) {
    if (line.empty()) return 0;
    std::string utf8 = text::EncodeUtf8(line);
    TextScript script = TextScript::Detect(utf8, style.visualOrder);
    TTF_Font* font = fonts.OpenFor(style.font, style.size, script);
    int width = 0;
    if (!font || TTF_SizeUTF8(font, script.text.c_str(), &width, nullptr) != 0) {
        return static_cast<int>(
            std::ceil(static_cast<float>(line.size()) * static_cast<float>(style.size) * 0.5f));
    }
    return width;
}

}  // namespace tw::desktop

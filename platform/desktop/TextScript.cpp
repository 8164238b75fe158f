#include "platform/desktop/TextScript.h"

#include "platform/text/Utf8.h"

namespace tw::desktop {

namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsArabic(char32_t c) {
    return InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF) ||
           InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF);
}
// Basic Latin letters and the Latin-1 and Extended-A/B letters.
bool IsLatinLetter(char32_t c) {
    return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') ||
           (InRange(c, 0x00C0, 0x024F) && c != 0x00D7 && c != 0x00F7);
}
bool IsThai(char32_t c) { return InRange(c, 0x0E00, 0x0E7F); }
bool IsHangul(char32_t c) {
    return InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F);
}
bool IsHan(char32_t c) {
    return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x3000, 0x30FF) ||
           InRange(c, 0xFF00, 0xFFEF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0x20000, 0x2FFFF);
}

}  // namespace

TextScript TextScript::Detect(std::string_view utf8, Direction direction) {
    char32_t arabic = 0, thai = 0, hangul = 0, han = 0, latin = 0;
    for (char32_t c : text::DecodeUtf8(utf8)) {
        if (IsLatinLetter(c) && !latin) latin = c;
        if (IsArabic(c) && !arabic) arabic = c;
        if (IsThai(c) && !thai) thai = c;
        if (IsHangul(c) && !hangul) hangul = c;
        if (IsHan(c) && !han) han = c;
    }
    TextScript script;
    script.direction = direction;
    if (arabic) {
        script = {"Arab", direction, Family::Arabic, arabic};
    } else if (thai) {
        script = {"Thai", direction, Family::Thai, thai};
    } else if (hangul) {
        script = {"Hang", direction, Family::Korean, hangul};
    } else if (han) {
        script = {"Hani", direction, Family::Chinese, han};
    } else if (latin) {
        // Checked too: a label in the Arabic face shows a Latin name by the Latin face.
        script.firstSignificant = latin;
    } else if (direction == Direction::RightToLeft) {
        // Spaces and punctuation between right-to-left words: no script of their own.
        script.scriptTag = "Zyyy";
    }
    if (!script.firstSignificant) {
        // Punctuation alone is checked too: the Arabic face has no ASCII brackets or "?".
        for (char32_t c : text::DecodeUtf8(utf8)) {
            if (c != U' ') {
                script.firstSignificant = c;
                break;
            }
        }
    }
    return script;
}

}  // namespace tw::desktop

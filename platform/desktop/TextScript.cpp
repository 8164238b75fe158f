#include "platform/desktop/TextScript.h"

#include "platform/text/RightToLeftShaper.h"
#include "platform/text/Utf8.h"

namespace tw::desktop {

namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsLogicalArabic(char32_t c) {
    return InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF);
}
bool IsArabicPresentationForm(char32_t c) { return InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF); }
bool IsThai(char32_t c) { return InRange(c, 0x0E00, 0x0E7F); }
bool IsHangul(char32_t c) {
    return InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F);
}
bool IsHan(char32_t c) {
    return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x3000, 0x30FF) ||
           InRange(c, 0xFF00, 0xFFEF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0x20000, 0x2FFFF);
}
bool IsLeftToRightRun(char32_t c) {
    return InRange(c, '0', '9') || InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') || InRange(c, 0x00C0, 0x024F);
}

}  // namespace

TextScript TextScript::Detect(std::string_view utf8, bool visualOrder) {
    std::u32string text = text::DecodeUtf8(utf8);
    char32_t logicalArabic = 0, shapedArabic = 0, thai = 0, hangul = 0, han = 0;
    bool hasLeftToRightRun = false;
    for (char32_t c : text) {
        if (IsLogicalArabic(c) && !logicalArabic) logicalArabic = c;
        if (IsArabicPresentationForm(c) && !shapedArabic) shapedArabic = c;
        if (IsThai(c) && !thai) thai = c;
        if (IsHangul(c) && !hangul) hangul = c;
        if (IsHan(c) && !han) han = c;
        hasLeftToRightRun = hasLeftToRightRun || IsLeftToRightRun(c);
    }
    TextScript script;
    script.text = std::string(utf8);
    if (visualOrder && (logicalArabic || shapedArabic)) {
        script = {"Zyyy", Direction::LeftToRight, Family::Arabic, std::string(utf8),
                  logicalArabic ? logicalArabic : shapedArabic};
    } else if (logicalArabic && !hasLeftToRightRun) {
        script = {"Arab", Direction::RightToLeft, Family::Arabic, std::string(utf8), logicalArabic};
    } else if (logicalArabic) {
        // SDL_ttf shapes a line as one run, so mixed directions need the bidi algorithm first.
        std::string visual = text::RightToLeftShaper().Shape(utf8);
        script = {"Zyyy", Direction::LeftToRight, Family::Arabic, visual, logicalArabic};
    } else if (shapedArabic) {
        script = {"Zyyy", Direction::LeftToRight, Family::Arabic, std::string(utf8), shapedArabic};
    } else if (thai) {
        script = {"Thai", Direction::LeftToRight, Family::Thai, std::string(utf8), thai};
    } else if (hangul) {
        script = {"Hang", Direction::LeftToRight, Family::Korean, std::string(utf8), hangul};
    } else if (han) {
        script = {"Hani", Direction::LeftToRight, Family::Chinese, std::string(utf8), han};
    }
    return script;
}

}  // namespace tw::desktop

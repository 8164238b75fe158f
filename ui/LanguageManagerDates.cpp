// Localized dates and times in a unit, in the current language.
#include <array>

#include "core/GameUtilConversions.h"
#include "ui/LanguageManager.h"

namespace tw::ui {
namespace {

using MonthNames = std::array<const char*, 12>;

// The "MMM d, yyyy" pattern names the month in the game's language, whatever the device's is: the
// usual short forms of Mexican Spanish and of Thai, and Egypt's month names, which Arabic does not
// shorten. Any other language (English, and Portuguese, which has no table) names it in English.
constexpr MonthNames kEnglishMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The dots belong to the names, as the date pattern adds none of its own.
constexpr MonthNames kSpanishMonths = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.",
                                       "jul.", "ago.", "sep.", "oct.", "nov.", "dic."};
constexpr MonthNames kThaiMonths = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.",
                                    "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.",  "พ.ย.", "ธ.ค."};
constexpr MonthNames kArabicMonths = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                                      "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};

// Chinese and Korean do not get here from GetLocalizedDateString, which writes their dates with
// words instead of month names.
const MonthNames& MonthNamesOf(core::LangType lang) {
    switch (lang) {
        case core::LangType::Spanish:
            return kSpanishMonths;
        case core::LangType::Thai:
            return kThaiMonths;
        case core::LangType::Arab:
            return kArabicMonths;
        default:
            return kEnglishMonths;
    }
}

}  // namespace

// In Traditional Chinese, 5 March 2021 is built as "2021" + "年" + "3" + "月" + "5" + "日", without
// padding zeros or added spaces. Each word is looked up separately, so a table lacking one takes
// just that word from the root language.
std::string LanguageManager::GetLocalizedDateString(const Tamblewood::Core::DateTime& dateTime) {
    const int year = dateTime.year;
    const int month = dateTime.month;
    const int day = dateTime.day;
    if (curLang == core::LangType::TraditionalChinese || curLang == core::LangType::SimplifiedChinese ||
        curLang == core::LangType::Korean) {
        std::string text = std::to_string(year) + GetWord("YEAR");
        text += std::to_string(month) + GetWord("MONTH");
        text += std::to_string(day) + GetWord("DAY");
        return text;
    }
    // Months count from 1 and the array from 0, so month 3 reads index 2, "Mar". The range test
    // keeps the index inside the array; for month 0 the name is empty and the text starts with the
    // space.
    const char* monthName = (month >= 1 && month <= 12) ? MonthNamesOf(curLang)[month - 1] : "";
    return std::string(monthName) + " " + std::to_string(day) + ", " + std::to_string(year);
}

// Zero takes the plural key, as 1 is the only value that is singular by itself. The key "DAY" also
// serves as the day word in GetLocalizedDateString, so changing its text affects both.
std::string LanguageManager::GetLocalizedDateTimeInUnit(DateTimeDisplayUnit displayUnit,
                                                        int displayValueInUnit, bool isSingularUnitOnly,
                                                        std::string_view numberCustomColorCode) {
    const bool singular = isSingularUnitOnly || displayValueInUnit == 1;
    // Stays null for a value outside the enumeration, which is caught further down.
    const char* unitKey = nullptr;
    switch (displayUnit) {
        case DateTimeDisplayUnit::Minute:
            unitKey = singular ? "MIN" : "MINS";
            break;
        case DateTimeDisplayUnit::Hour:
            unitKey = singular ? "HOUR" : "HOURS";
            break;
        case DateTimeDisplayUnit::Day:
            unitKey = singular ? "DAY" : "DAYS";
            break;
    }
    std::string number = std::to_string(displayValueInUnit);
    if (!numberCustomColorCode.empty()) {
        // With "FED90C" and 3 this gives "<color='FED90C'>3</color>". The unit word is added later
        // and stays outside the tag.
        number = Tamblewood::Core::GameUtilConversions::TWStringReplace(
            "<color='{1}'>{2}</color>", {std::string(numberCustomColorCode), number});
    }
    if (unitKey == nullptr) {
        TWLOG_Critical("No displayUnitKey. Return fallback case. Please check.",
                       Tamblewood::VextelLog::Log::Category::General);
        // The number keeps its colour tag here and just lacks the unit word.
        return number;
    }
    return number + " " + GetWord(unitKey);
}

}  // namespace tw::ui

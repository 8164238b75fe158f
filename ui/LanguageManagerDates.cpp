// Localized dates and times in a unit, in the current language.
#include "core/GameUtilConversions.h"
#include "ui/LanguageManager.h"

namespace {

// The "MMM d, yyyy" pattern names months in a fixed English culture, whatever the device's is.
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string LanguageManager::GetLocalizedDateString(const Tamblewood::Core::DateTime& dateTime) {
    const int year = dateTime.year;
    const int month = dateTime.month;
    const int day = dateTime.day;
    if (curLang == LangType::TraditionalChinese || curLang == LangType::SimplifiedChinese ||
        curLang == LangType::Korean) {
        std::string text = std::to_string(year) + GetWord("YEAR");
        text += std::to_string(month) + GetWord("MONTH");
        text += std::to_string(day) + GetWord("DAY");
        return text;
    }
    const char* monthName = (month >= 1 && month <= 12) ? kMonthAbbreviations[month - 1] : "";
    return std::string(monthName) + " " + std::to_string(day) + ", " + std::to_string(year);
}

std::string LanguageManager::GetLocalizedDateTimeInUnit(DateTimeDisplayUnit displayUnit,
                                                        int displayValueInUnit, bool isSingularUnitOnly,
                                                        std::string_view numberCustomColorCode) {
    const bool singular = isSingularUnitOnly || displayValueInUnit == 1;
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
        number = Tamblewood::Core::GameUtilConversions::TWStringReplace(
            "<color='{1}'>{2}</color>", {std::string(numberCustomColorCode), number});
    }
    if (unitKey == nullptr) {
        TWLOG_Critical("No displayUnitKey. Return fallback case. Please check.",
                       Tamblewood::VextelLog::Log::Category::General);
        return number;
    }
    return number + " " + GetWord(unitKey);
}

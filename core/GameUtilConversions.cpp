/*
 * Each conversion works only on its arguments and, for times, the device's time zone. Timestamp
 * work is concentrated in the two millisecond functions: the second-based ones multiply or divide
 * by 1000 around them, and the current time goes through the same path. The two directions round
 * differently before 1970, because dates become seconds by truncation while milliseconds are split
 * by flooring.
 */
#include "core/GameUtilConversions.h"

#include <ctime>

namespace Tamblewood::Core {
namespace {

// C++ division truncates toward zero, so a negative value with a remainder is moved down one: -500
// by 1000 gives 0, then -1, while -2000 gives exactly -2. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::string GameUtilConversions::TWStringReplace(
    std::string_view baseString, const std::vector<std::optional<std::string>>& orderedStringsToReplace) {
    std::string text(baseString);
    for (std::size_t i = 0; i < orderedStringsToReplace.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i + 1) + "}";
        const std::string replacement = orderedStringsToReplace[i].value_or("");
        // The result grows in a second string and the search resumes behind the placeholder, so
        // inserted text is not scanned again in this pass. An item that contains its own
        // placeholder therefore cannot loop forever.
        std::string next;
        std::size_t from = 0;
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, from)) {
            next.append(text, from, at - from);
            next += replacement;
            from = at + placeholder.size();
        }
        // Copies the tail after the last match, or the whole text when the placeholder did not
        // occur and from is still 0.
        next.append(text, from, std::string::npos);
        text = std::move(next);
    }
    return text;
}

std::string GameUtilConversions::RemoveURLScheme(std::string_view url) {
    std::size_t scheme = url.find("://");
    return std::string(scheme == std::string_view::npos ? url : url.substr(scheme + 3));
}

GameUtilConversions::QueryCollection GameUtilConversions::ParseQueryString(std::string_view query) {
    QueryCollection pairs;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    if (query.empty()) return pairs;
    std::size_t start = 0;
    // A trailing "&" leaves start equal to the size, which is still a valid substr position and
    // yields an empty part that is dropped. After the last part, start is size + 1 and the loop
    // ends.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        std::string_view part = query.substr(start, end - start);
        std::size_t equals = part.find('=');
        // A second "=" disqualifies the part: "d=4=5" is dropped, while "=z" is kept with an empty
        // name.
        if (equals != std::string_view::npos && part.find('=', equals + 1) == std::string_view::npos) {
            pairs.emplace_back(std::string(part.substr(0, equals)), std::string(part.substr(equals + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

std::int64_t GameUtilConversions::ConvertDateTimeToTimestampMillisecondLong(const DateTime& dateTime) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2021 is stored as 121 and 2.
    fields.tm_year = dateTime.year - 1900;
    fields.tm_mon = dateTime.month - 1;
    fields.tm_mday = dateTime.day;
    fields.tm_hour = dateTime.hour;
    fields.tm_min = dateTime.minute;
    fields.tm_sec = dateTime.second;
    // A negative flag lets mktime work out whether summer time applies to the local date.
    fields.tm_isdst = -1;
    const std::time_t seconds =
        dateTime.kind == DateTime::Kind::Utc ? ::timegm(&fields) : std::mktime(&fields);
    // std::tm holds whole seconds, so the milliseconds are added afterwards. Half a second before
    // 1970 is second -1 plus 500 ms, which gives -500.
    return static_cast<std::int64_t>(seconds) * 1000 + dateTime.millisecond;
}

std::int64_t GameUtilConversions::ConvertDateTimeToTimestampLong(const DateTime& dateTime) {
    return ConvertDateTimeToTimestampMillisecondLong(dateTime) / 1000;
}

DateTime GameUtilConversions::ConvertTimestampMillisecondLongToDateTime(std::int64_t milliseconds) {
    // Flooring keeps the millisecond field within 0 to 999 before 1970 too: -500 becomes second -1
    // and 500 ms.
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(milliseconds, 1000));
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(milliseconds - FloorDiv(milliseconds, 1000) * 1000),
                    DateTime::Kind::Local};
}

DateTime GameUtilConversions::ConvertTimestampLongToDateTime(std::int64_t seconds) {
    return ConvertTimestampMillisecondLongToDateTime(seconds * 1000);
}

DateTime GameUtilConversions::Now() {
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return ConvertTimestampMillisecondLongToDateTime(milliseconds);
}

}  // namespace Tamblewood::Core

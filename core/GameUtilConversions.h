// The utility service's stateless conversions: numbered placeholders, URL and query splitting,
// Unix timestamps, records from JSON text and from database rows, and shuffling. GameUtil derives
// from this class, so callers write GameUtil::TWStringReplace. No state; any thread, except the
// shuffle, which draws from the game's random source on the main thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/RecordCodec.h"
#include "core/util/RandomSource.h"

namespace Tamblewood::Core {

class GameUtilConversions {
public:
    // Names and values of a query, in order; a name may occur more than once.
    using QueryCollection = std::vector<std::pair<std::string, std::string>>;

    // For i = 1..n in order, every "{i}" of the text so far becomes item i (none removes it), so a
    // placeholder an earlier item brings in is replaced by a later one. "{0}" and numbers above n stay.
    static std::string TWStringReplace(
        std::string_view baseString, const std::vector<std::optional<std::string>>& orderedStringsToReplace);
    // The text after the first "://"; the url unchanged when it has none.
    static std::string RemoveURLScheme(std::string_view url);
    // Drops one leading "?", splits at "&" and then at "="; keeps a part only when it gives exactly
    // two pieces. No percent-decoding.
    static QueryCollection ParseQueryString(std::string_view query);

    // Whole milliseconds (seconds) since 1970-01-01 00:00:00 UTC, rounding toward zero; a date-time not
    // marked UTC counts as the device's local time.
    static std::int64_t ConvertDateTimeToTimestampMillisecondLong(const DateTime& dateTime);
    static std::int64_t ConvertDateTimeToTimestampLong(const DateTime& dateTime);
    // The instant as the device's local time (marked Local).
    static DateTime ConvertTimestampMillisecondLongToDateTime(std::int64_t milliseconds);
    static DateTime ConvertTimestampLongToDateTime(std::int64_t seconds);
    // Now, local time (marked Local).
    static DateTime Now();

    // One new record per row, in row order (RecordCodec::BindRow); none for no rows. A row is any
    // range of (column name, DataValue) pairs: a DataRow, or a database row map.
    template <DescribedRecord T, class Row>
    static std::vector<T> ConvertToClass(const std::vector<Row>& rows) {
        std::vector<T> records;
        records.reserve(rows.size());
        for (const Row& row : rows) {
            T record{};
            RecordCodec::BindRow(row, RecordFields::Of(record));
            records.push_back(std::move(record));
        }
        return records;
    }
    template <DescribedRecord T, class Row>
    static void BindDataRowToObject(T& target, const Row& row) {
        RecordCodec::BindRow(row, RecordFields::Of(target));
    }

    // A shuffled copy (from the end: pick k below n, lower n, swap k and n), drawing from the game's
    // random source (RandomSource: main thread only).
    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& list) {
        std::vector<T> copy = list;
        for (std::size_t n = copy.size(); n > 1;) {
            const auto k = static_cast<std::size_t>(RandomSource::Range(0, static_cast<int>(n)));
            --n;
            std::swap(copy[k], copy[n]);
        }
        return copy;
    }

    // Success holding none for an empty text; a failure with the codec's message for text that is
    // not a JSON object.
    template <DescribedRecord T>
    static tw::Result<std::optional<T>> GetClassFromJSONString(std::string_view jsonString) {
        return RecordCodec::Decode<T>(jsonString);
    }
    template <DescribedRecord T>
    static std::string ConvertObjToJSONString(const T& record) {
        return RecordCodec::Encode(record);
    }
};

}  // namespace Tamblewood::Core

/*
 * Appends entries to one vector and answers lookups by scanning it from the front, so repeated
 * names stay separate and the earliest one wins in a single-value lookup.
 */
#include "platform/http/HttpHeaders.h"

#include <algorithm>

namespace tw::http {

bool HeaderNamesEqual(std::string_view a, std::string_view b) {
    // Folds just A to Z by hand, so the result does not depend on the C locale and bytes above 127
    // must match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

void HttpHeaders::Add(std::string name, std::string value) {
    entries.push_back({std::move(name), std::move(value)});
}

void HttpHeaders::Clear() { entries.clear(); }

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    for (const Entry& entry : entries) {
        if (HeaderNamesEqual(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::FindAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const Entry& entry : entries) {
        if (HeaderNamesEqual(entry.name, name)) {
            values.push_back(entry.value);
        }
    }
    return values;
}

// A header stored with an empty value still counts as present.
bool HttpHeaders::Has(std::string_view name) const { return Find(name).has_value(); }

}  // namespace tw::http

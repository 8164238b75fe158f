// Response headers in arrival order, looked up by name without regard to case (HTTP names are
// case-insensitive). A plain value owned by the response that carries it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::http {

class HttpHeaders {
public:
    struct Entry {
        std::string name;
        std::string value;
    };

    void Add(std::string name, std::string value);
    void Clear();

    // The first value of the header, or none when the header is absent.
    std::optional<std::string> Find(std::string_view name) const;
    // Every value of the header, in arrival order (a header may repeat, e.g. Set-Cookie).
    std::vector<std::string> FindAll(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<Entry> entries;
};

// HTTP header names compare without regard to ASCII case.
bool HeaderNamesEqual(std::string_view a, std::string_view b);

}  // namespace tw::http

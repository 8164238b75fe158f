// Pieces of web addresses as text: percent-encoding a value for a query, decoding one, splitting
// an address into its parts and a query into its name=value pairs (RFC 3986). Stateless; any
// thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::http {

class UrlText {
public:
    struct Parts {
        std::string scheme;     // lower-cased, without "://"
        std::string authority;  // lower-cased host, with ":port" when given; no user info
        std::string path;       // from the first "/" after the authority; may be empty
        std::string query;      // after "?", without it
        std::string fragment;   // after "#", without it
    };

    UrlText() = delete;

    // Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as "%XX".
    static std::string PercentEncode(std::string_view value);
    // "%XX" sequences decoded ("+" stays "+"); none for a "%" not followed by two hex digits.
    static std::optional<std::string> PercentDecode(std::string_view text);
    // None for text that is not "<scheme>://<authority>...", or whose authority holds user info
    // ("@"), which could make one host read as another.
    static std::optional<Parts> Split(std::string_view url);
    // The query's "name=value" pairs in order, still encoded; a part without "=" gives an empty
    // value, empty parts are skipped.
    static std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query);
};

}  // namespace tw::http

/*
 * Takes addresses apart and encodes or decodes their pieces, byte by byte. Split cuts from the far
 * end inwards, fragment, then query, then path, and leaves those pieces encoded. A query then goes
 * through QueryPairs, and its names and values through PercentDecode. Decoding has to come last,
 * because a decoded "&" or "=" would be taken for a separator.
 */
#include "platform/http/UrlText.h"

#include <cctype>

namespace tw::http {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which bytes above 127 become where char is signed.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

bool IsSchemeText(std::string_view scheme) {
    // The empty check must come first, since front() on an empty view is undefined.
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::string UrlText::PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // The high four bits give the first digit and the low four the second: "/" is 0x2F, so
            // 2 and 15 become "%2F". The byte is unsigned, which keeps the index within 0 to 15.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xf];
        }
    }
    return encoded;
}

std::optional<std::string> UrlText::PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A missing digit counts as -1, just like a bad one, so "%4" at the end is refused without
        // reading past the text. For "%2b" the digits are 2 and 11, giving 43, which is "+".
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the "%".
        i += 2;
    }
    return decoded;
}

std::optional<UrlText::Parts> UrlText::Split(std::string_view url) {
    const std::size_t mark = url.find("://");
    if (mark == std::string_view::npos || !IsSchemeText(url.substr(0, mark))) return std::nullopt;
    Parts parts;
    parts.scheme = Lowered(url.substr(0, mark));
    std::string_view rest = url.substr(mark + 3);
    // The fragment goes first because it may itself contain "?" or "/": "h#a?b" has the fragment
    // "a?b" and no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // Browsers read a backslash as "/", so an authority holding one could name a different host
    // there.
    if (authority.empty() || authority.find('@') != std::string_view::npos ||
        authority.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    parts.authority = Lowered(authority);
    if (slash != std::string_view::npos) parts.path = std::string(rest.substr(slash));
    return parts;
}

std::vector<std::pair<std::string, std::string>> UrlText::QueryPairs(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        if (!part.empty()) {
            const std::size_t equals = part.find('=');
            // Splits at the first "=", so "a=b=c" gives "a" and "b=c". Without one, substr(0,
            // npos) takes the whole part as the name.
            pairs.emplace_back(
                std::string(part.substr(0, equals)),
                equals == std::string_view::npos ? std::string() : std::string(part.substr(equals + 1)));
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return pairs;
}

}  // namespace tw::http

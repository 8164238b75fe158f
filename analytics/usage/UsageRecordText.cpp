/*
 * Writes JSON nodes as text with a fixed spacing that the library's own dump does not offer, and
 * parses such text back. Write walks the tree recursively into one shared output string, escaping
 * plain ASCII itself and leaving other strings and scalars to the library.
 */
#include "analytics/usage/UsageRecordText.h"

#include <nlohmann/json.hpp>

namespace tw::analytics {
namespace {

// Invalid UTF-8 in a value becomes U+FFFD instead of throwing: a record is never refused for it.
std::string Scalar(const nlohmann::ordered_json& node) {
    return node.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Plain ASCII is escaped here (the common case: codes, digits, names); anything else goes through
// the library, which also mends invalid UTF-8.
void AppendString(std::string_view text, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned char c : text) {
        // The scan comes before anything is appended because the library's text brings its own
        // quotes. One byte of 0x80 or more sends the whole string that way.
        if (c >= 0x80) {
            out += Scalar(nlohmann::ordered_json(text));
            return;
        }
    }
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xf];
                    out += hex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Empty objects and arrays come out as {} and [], since the separator is written only before the
// second and later members. The recursion goes as deep as the node is nested.
void Append(const nlohmann::ordered_json& node, std::string& out) {
    if (node.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, value] : node.items()) {
            if (!first) out += ", ";
            first = false;
            AppendString(name, out);
            out += ':';
            Append(value, out);
        }
        out += '}';
    } else if (node.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& element : node) {
            if (!first) out += ", ";
            first = false;
            Append(element, out);
        }
        out += ']';
    } else if (node.is_string()) {
        AppendString(node.get_ref<const std::string&>(), out);
    } else {
        out += Scalar(node);
    }
}

}  // namespace

std::string UsageRecordText::Write(const nlohmann::ordered_json& node) {
    std::string out;
    out.reserve(256);
    Append(node, out);
    return out;
}

std::optional<nlohmann::ordered_json> UsageRecordText::Parse(std::string_view text) {
    // The false argument turns exceptions off: a syntax error gives a discarded value, which
    // becomes nullopt here.
    nlohmann::ordered_json node = nlohmann::ordered_json::parse(text, nullptr, false);
    if (node.is_discarded()) return std::nullopt;
    return node;
}

}  // namespace tw::analytics
